/*
 * Builds the UI's pictures pixel by pixel and hands them to the sprite table under fixed names.
 * Icons are copied out of a rasterised glyph mask straight away, while panels and court cards are
 * functions of (u, v) given to PaintCached, which keeps the result under a key. Those functions
 * may run later and on several threads, so they capture copies and change nothing outside
 * themselves. Shapes are mostly tests on a distance, and later layers paint over earlier ones, so
 * the order of statements decides what stands in front. RegisterArtSprites drives it all, once per
 * run.
 */
#include "art/UiArt.h"

#include <cmath>
#include <vector>

#include "art/BallArt.h"
#include "art/CardArt.h"
#include "art/CourtArt.h"
#include "art/Painting.h"
#include "core/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

namespace swish::art {

namespace {

// Signed distance to a rounded rectangle of half-size `half` centred on the origin.
float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    // Negative inside, zero on the edge, positive outside, in the units of `p`. With half (10, 10)
    // and radius 2, the point (13, 0) gives q = (5, -8), so 5 + 0 - 2 = 3, and the centre gives 0
    // - 8 - 2 = -10.
    const glm::vec2 q = glm::abs(p) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

}  // namespace

// Colour components must lie in 0…1, since they are scaled by 255 and narrowed to bytes without a
// clamp. A size of zero or less never reaches the rasteriser and takes the same path as an
// unreadable font.
std::shared_ptr<Image> IconPicture(std::uint32_t codepoint, int size, glm::vec4 colour) {
    auto img = std::make_shared<Image>();
    const std::optional<GlyphMask> glyph =
        size > 0 ? RasteriseGlyph(FontStyle::Icon, codepoint, static_cast<float>(size) * 0.9f) : std::nullopt;
    if (!glyph) {
        Log("art: the icon font cannot be read");
        return img;
    }
    const int w = glyph->width, h = glyph->height;
    img->width = img->height = size;
    img->rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    // A glyph without ink still yields a transparent picture of the full size, unlike the failure
    // above, which has no size at all.
    if (w <= 0 || h <= 0) return img;
    const std::vector<unsigned char>& mask = glyph->coverage;
    const int ox = (size - w) / 2, oy = (size - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int tx = ox + x, ty = oy + y;
            // A glyph may come out larger than the square, making `ox` or `oy` negative; the
            // overhang is cut off here instead of being written outside the buffer.
            if (tx < 0 || ty < 0 || tx >= size || ty >= size) continue;
            std::uint8_t* p = img->rgba.data() + (static_cast<std::size_t>(ty) * size + tx) * 4;
            p[0] = static_cast<std::uint8_t>(colour.r * 255.0f);
            p[1] = static_cast<std::uint8_t>(colour.g * 255.0f);
            p[2] = static_cast<std::uint8_t>(colour.b * 255.0f);
            // Coverage goes into alpha alone and the colour stays at full strength, because the
            // picture holds straight alpha. Multiplying the colour too would darken the glyph's
            // soft edges.
            p[3] = static_cast<std::uint8_t>(mask[static_cast<std::size_t>(y) * w + x] * colour.a);
        }
    return img;
}

std::shared_ptr<Image> RoundedPanelPicture(int width, int height, float radius, glm::vec4 fill, glm::vec4 outline,
                                           float outlineWidth, float shadow) {
    const glm::vec2 size{static_cast<float>(width), static_cast<float>(height)};
    // The body gives up `shadow` pixels on each side to leave room for the blur: a 96 pixel panel
    // with shadow 8 has a body of 80.
    const glm::vec2 half = size * 0.5f - glm::vec2(shadow);
    // Whatever value changes a pixel has to be in this key, or two different panels would share
    // one cached picture. Width and height are left out because PaintCached adds them.
    const std::string key = CacheKey("panel", radius, fill, outline, outlineWidth, shadow);
    return PaintCached(key, width, height, [=](float u, float v) {
        const glm::vec2 p = glm::vec2(u, v) * size - size * 0.5f;
        const float d = RoundedBox(p, half, radius);
        glm::vec4 c(0.0f);
        if (shadow > 0.0f) {
            const float s = RoundedBox(p - glm::vec2(0.0f, -shadow * 0.35f), half, radius);
            c = glm::vec4(0.0f, 0.0f, 0.0f, 0.35f * glm::clamp(1.0f - s / shadow, 0.0f, 1.0f));
        }
        // A ramp one pixel wide smooths the edge: d = -0.5 is solid, 0 is half covered, 0.5 is
        // empty.
        const float inside = glm::clamp(0.5f - d, 0.0f, 1.0f);
        glm::vec4 body = fill;
        // The outline lies inside the edge. With width 2 it starts to blend in at d = -2.5 and is
        // pure outline colour from d = -1.5 outwards.
        if (outlineWidth > 0.0f) body = glm::mix(fill, outline, glm::clamp(d + outlineWidth + 0.5f, 0.0f, 1.0f));
        body.a *= inside;
        return Over(c, body);
    });
}

namespace {

// What stands behind the court above the horizon, by theme: (u, v) in the picture, v from the top,
// `horizon` where the floor starts; the sky's colour comes in as `c`.
glm::vec3 Backdrop(const CourtLook& look, float u, float v, float horizon, float aspect, glm::vec3 c) {
    // Called only for v below `horizon`, so h stays under 1. Horizontal distances are multiplied
    // by `aspect` to measure them in picture heights; otherwise shapes would stretch with the
    // card's width.
    const float h = v / horizon;  // 0 at the top, 1 at the horizon
    if (look.theme == "gym") {
        // Bleachers in rows up to the wall, a crowd of dots on them, banners hanging above.
        if (h > 0.45f) {
            const float row = std::floor((h - 0.45f) * 14.0f);
            c = glm::mix(Hex3(0x5A4030), Hex3(0x7A5A40), std::fmod(row, 2.0f));
            const glm::vec2 cell = glm::fract(glm::vec2(u * 34.0f, (h - 0.45f) * 14.0f));
            // The noise is sampled at the cell's whole-number corner, so all pixels of one seat
            // get the same value: up to 0.45 the seat is empty, up to 0.7 mostly yellow, above
            // that blue.
            const float seat = Noise(glm::vec2(std::floor(u * 34.0f), row), 5);
            if (seat > 0.45f && glm::length(cell - glm::vec2(0.5f, 0.45f)) < 0.3f)
                c = glm::mix(Hex3(0xE9C46A), Hex3(0x1D3557), seat > 0.7f ? 1.0f : 0.2f);
        } else {
            for (float x : {0.18f, 0.5f, 0.82f}) {
                const float dx = std::abs(u - x) * aspect;
                // The lower limit rises away from the middle, from 0.36 at dx = 0 to 0.30 at dx =
                // 0.05, which gives the banner its pointed end.
                if (dx < 0.05f && h > 0.08f && h < 0.36f - dx * 1.2f)
                    c = x == 0.5f ? Hex3(0xF28C28) : Hex3(0x1D3557);
            }
        }
    } else if (look.theme == "beach") {
        // The sun sinking into the sea, and two palms leaning in from the sides.
        const glm::vec2 sun((u - 0.7f) * aspect, h - 0.78f);
        if (glm::length(sun) < 0.16f) c = glm::mix(Hex3(0xFFE08A), Hex3(0xFF7A3C), glm::clamp(h - 0.62f, 0.0f, 1.0f) * 3.0f);
        // The sea is painted after the sun and hides its lower part, from h = 0.86 down.
        if (h > 0.86f) c = glm::mix(Hex3(0x3C6E9E), Hex3(0xF5A26E), 0.35f * Band(std::fmod(h * 60.0f, 1.0f) - 0.5f, 0.1f, 0.2f));
        for (float side : {-1.0f, 1.0f}) {
            const float x0 = side < 0 ? 0.06f : 0.94f;
            const float lean = (1.0f - h) * 0.12f * -side;
            const float trunk = std::abs(u - x0 - lean) * aspect;
            if (trunk < 0.022f && h > 0.22f) c = Hex3(0x3B2418);
            const glm::vec2 top((u - x0 - 0.12f * -side) * aspect, h - 0.22f);
            const float ang = std::atan2(top.y, top.x);
            // The absolute sine has six lobes in a full turn, so the crown's radius swings between
            // 0.09 and 0.2 and reads as separate fronds.
            const float frond = std::abs(std::sin(ang * 3.0f));
            if (glm::length(top) < 0.2f * (0.45f + 0.55f * frond) && top.y < 0.1f) c = Hex3(0x23301E);
        }
    } else if (look.theme == "rooftop") {
        // The city at night: a skyline of blocks with lit windows, a few stars above.
        const float column = std::floor(u * 18.0f);
        // h grows downwards, so a small `top` means a tall block. Each of the 18 blocks keeps one
        // height, and the 90 window columns put exactly five in each.
        const float top = 0.35f + 0.5f * Noise(glm::vec2(column, 3.0f), 9);
        if (h > top) {
            c = Hex3(0x141829);
            const glm::vec2 win = glm::fract(glm::vec2(u * 90.0f, h * 34.0f));
            const float lit = Noise(glm::vec2(std::floor(u * 90.0f), std::floor(h * 34.0f)), 13);
            if (win.x > 0.3f && win.x < 0.75f && win.y > 0.3f && win.y < 0.75f && lit > 0.62f) c = Hex3(0xF2C46A);
        } else if (Noise(glm::vec2(u * 160.0f, v * 160.0f), 21) > 0.93f) {
            c = glm::mix(c, glm::vec3(1.0f), 0.7f);
        }
    } else if (look.theme == "arena") {
        // Dark stands full of faces, gold trim, and spotlights falling from the roof.
        if (h > 0.3f) {
            c = Hex3(0x140E12);
            const float face = Noise(glm::vec2(u * 120.0f, h * 40.0f), 17);
            if (face > 0.6f) c = glm::mix(Hex3(0x7A1020), Hex3(0xFFC93C), face > 0.8f ? 0.8f : 0.1f);
            if (std::abs(h - 0.3f) < 0.02f) c = Hex3(0xFFC93C);
        }
        // Beams come after the stands so that their light falls on them. Each widens from 0.04 at
        // the top to 0.26 at the horizon.
        for (float x : {0.2f, 0.5f, 0.8f}) {
            const float spread = 0.04f + 0.22f * h;
            const float beam = glm::clamp(1.0f - std::abs(u - x) / spread, 0.0f, 1.0f);
            c = glm::mix(c, Hex3(0xFFF1D6), 0.35f * beam * beam);
        }
    } else {
        // The schoolyard: a chain-link fence with posts in front of the sky and a line of trees.
        if (h > 0.42f && h < 0.62f) c = glm::mix(c, Hex3(0x3E7A3A), 0.85f * Band(Fractal(glm::vec2(u * 9.0f, h * 3.0f), 2, 3) - 0.5f + (h - 0.52f) * 2.0f, 0.6f, 0.3f));
        if (h > 0.3f) {
            const glm::vec2 q(u * aspect * 26.0f, h * 26.0f);
            const float d1 = std::abs(glm::fract((q.x + q.y) * 0.5f) - 0.5f), d2 = std::abs(glm::fract((q.x - q.y) * 0.5f) - 0.5f);
            const float wire = std::max(Band(d1, 0.04f, 0.06f), Band(d2, 0.04f, 0.06f));
            c = glm::mix(c, Hex3(0x9AA4AE), 0.75f * wire);
            if (std::abs(glm::fract(u * 4.0f) - 0.5f) * aspect / 4.0f < 0.006f || std::abs(h - 0.31f) < 0.015f)
                c = Hex3(0x7A838C);
        }
    }
    return c;
}

}  // namespace

std::shared_ptr<Image> CourtPicture(const std::string& scene, int width, int height) {
    const CourtLook& look = LookFor(scene);
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    // `look` is a reference outside, but the capture copies the whole object, as late painting
    // requires. The key has only the scene's name, so a changed court colour needs a higher
    // k_ArtVersion to show in cached pictures.
    return PaintCached(CacheKey("court-picture-themed", scene), width, height, [look, width, height, aspect](float u, float v) {
        const float horizon = 0.58f;
        glm::vec3 c;
        if (v < horizon) {
            c = glm::mix(look.skyTop, look.skyBottom, v / horizon);
            c = Backdrop(look, u, v, horizon, aspect, c);
        } else {
            // The floor in perspective: the key and the three-point arc around the hoop.
            const float depth = (v - horizon) / (1.0f - horizon);
            // Dividing by the depth makes the perspective: a row spans about 53 court units at the
            // horizon and 12 at the bottom edge, so equal widths look larger near the viewer.
            const glm::vec2 p{(u - 0.5f) * 16.0f / (0.3f + depth), 1.5f - 9.0f * depth};
            c = look.floorColor * (0.8f + 0.25f * depth);
            if (std::abs(p.x) < 2.45f && p.y > -4.2f) c = glm::mix(c, look.paintColor, 0.7f);
            // The nearer of two lines counts: the arc of radius 6.75 and the free-throw line at y
            // = -4.2. Adding 9 beyond the key's sides pushes the second out of Band's reach,
            // ending it at the key.
            const float line = std::min(std::abs(glm::length(p) - 6.75f), std::abs(p.y + 4.2f) + (std::abs(p.x) > 2.45f ? 9.0f : 0.0f));
            c = glm::mix(c, look.lineColor, Band(line, 0.12f, 0.15f));
        }
        // The board and the ring, small and central, on a pole from the floor.
        const glm::vec2 q{(u - 0.5f) * width, (v - 0.36f) * height};
        if (std::abs(q.x) < width * 0.012f && q.y > height * 0.08f && q.y < height * 0.3f) c = glm::vec3(0.25f, 0.27f, 0.3f);
        const float board = RoundedBox(q, {width * 0.11f, height * 0.1f}, 2.0f);
        if (board < 0.0f) c = board > -2.5f ? look.boardFrame : glm::vec3(0.96f);
        // Tripling y before taking the length flattens the circle to a third of its height, a ring
        // seen at a slant. The order pole, board, ring matters, as each covers the one before.
        const float ring = std::abs(glm::length(glm::vec2(q.x, (q.y - height * 0.085f) * 3.0f)) - width * 0.03f);
        c = glm::mix(c, Hex3(0xF28C28), Band(ring, 1.0f, 1.0f));
        return glm::vec4(c, 1.0f);
    });
}

// The icon font must be readable by the first call: `done` is set before any work, so an icon that
// came out empty is not tried again.
void RegisterArtSprites() {
    static bool done = false;
    if (done) return;
    done = true;
    for (int id = 1; id <= 20; ++id) {
        const std::string name = "Sprite/Ball_" + std::to_string(id);
        // A name already in the table keeps its sprite, and testing first also spares painting a
        // picture that would be dropped.
        if (!Sprites::Has(name)) Sprites::Register(name, Sprite::Whole(BallPicture(id, 128)));
    }
    for (const char* s : {"S1", "S2", "S3", "S4", "S5"}) {
        const std::string name = std::string("Court_") + s;
        if (!Sprites::Has(name)) Sprites::Register(name, Sprite::Whole(CourtPicture(s)));
    }
    struct Icon {
        const char* name;
        std::uint32_t glyph;
        unsigned colour;
    };
    const Icon icons[] = {
        {"Icon/Coin", 0xF111, 0xFFC93C},  {"Icon/Cash", 0xF219, 0x3FDDFF},   {"Icon/Token", 0xF145, 0x9B6DFF},
        {"Icon/Energy", 0xF0E7, 0xB6F542}, {"Icon/Star", 0xF005, 0xFFC93C},  {"Icon/Lock", 0xF023, 0xFFFFFF},
        {"Icon/Trophy", 0xF091, 0xFFC93C}, {"Icon/Gift", 0xF06B, 0xF28C28},  {"Icon/Video", 0xF144, 0xFFFFFF},
    };
    for (const Icon& i : icons)
        if (!Sprites::Has(i.name)) Sprites::Register(i.name, Sprite::Whole(IconPicture(i.glyph, 64, Hex(i.colour))));
    RegisterCardSprites();
    if (!Sprites::Has("Panel/Rounded"))
        Sprites::Register("Panel/Rounded", Sprite::Whole(RoundedPanelPicture(96, 96, 24.0f, Hex(0x0B132B, 0.92f), glm::vec4(0.0f), 0.0f, 8.0f)));
}

}  // namespace swish::art

#include "art/UiArt.h"

#include <cmath>
#include <vector>

#include "art/BallArt.h"
#include "art/CourtArt.h"
#include "art/Painting.h"
#include "core/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

namespace swish::art {

namespace {

// Signed distance to a rounded rectangle of half-size `half` centred on the origin.
float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

}  // namespace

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
    if (w <= 0 || h <= 0) return img;
    const std::vector<unsigned char>& mask = glyph->coverage;
    const int ox = (size - w) / 2, oy = (size - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= size || ty >= size) continue;
            std::uint8_t* p = img->rgba.data() + (static_cast<std::size_t>(ty) * size + tx) * 4;
            p[0] = static_cast<std::uint8_t>(colour.r * 255.0f);
            p[1] = static_cast<std::uint8_t>(colour.g * 255.0f);
            p[2] = static_cast<std::uint8_t>(colour.b * 255.0f);
            p[3] = static_cast<std::uint8_t>(mask[static_cast<std::size_t>(y) * w + x] * colour.a);
        }
    return img;
}

std::shared_ptr<Image> RoundedPanelPicture(int width, int height, float radius, glm::vec4 fill, glm::vec4 outline,
                                           float outlineWidth, float shadow) {
    const glm::vec2 size{static_cast<float>(width), static_cast<float>(height)};
    const glm::vec2 half = size * 0.5f - glm::vec2(shadow);
    const std::string key = CacheKey("panel", radius, fill, outline, outlineWidth, shadow);
    return PaintCached(key, width, height, [&](float u, float v) {
        const glm::vec2 p = glm::vec2(u, v) * size - size * 0.5f;
        const float d = RoundedBox(p, half, radius);
        glm::vec4 c(0.0f);
        if (shadow > 0.0f) {
            const float s = RoundedBox(p - glm::vec2(0.0f, -shadow * 0.35f), half, radius);
            c = glm::vec4(0.0f, 0.0f, 0.0f, 0.35f * glm::clamp(1.0f - s / shadow, 0.0f, 1.0f));
        }
        const float inside = glm::clamp(0.5f - d, 0.0f, 1.0f);
        glm::vec4 body = fill;
        if (outlineWidth > 0.0f) body = glm::mix(fill, outline, glm::clamp(d + outlineWidth + 0.5f, 0.0f, 1.0f));
        body.a *= inside;
        return Over(c, body);
    });
}

std::shared_ptr<Image> CourtPicture(const std::string& scene, int width, int height) {
    const CourtLook& look = LookFor(scene);
    return PaintCached(CacheKey("court-picture", scene), width, height, [&](float u, float v) {
        const float horizon = 0.58f;
        glm::vec3 c;
        if (v < horizon) {
            c = glm::mix(look.skyTop, look.skyBottom, v / horizon);
        } else {
            // The floor in perspective: the key and the three-point arc around the hoop.
            const float depth = (v - horizon) / (1.0f - horizon);
            const glm::vec2 p{(u - 0.5f) * 16.0f / (0.3f + depth), 1.5f - 9.0f * depth};
            c = look.floorColor * (0.8f + 0.25f * depth);
            if (std::abs(p.x) < 2.45f && p.y > -4.2f) c = glm::mix(c, look.paintColor, 0.7f);
            const float line = std::min(std::abs(glm::length(p) - 6.75f), std::abs(p.y + 4.2f) + (std::abs(p.x) > 2.45f ? 9.0f : 0.0f));
            c = glm::mix(c, look.lineColor, Band(line, 0.12f, 0.15f));
        }
        // The board and the ring, small and central.
        const glm::vec2 q{(u - 0.5f) * width, (v - 0.36f) * height};
        const float board = RoundedBox(q, {width * 0.11f, height * 0.1f}, 2.0f);
        if (board < 0.0f) c = board > -2.5f ? look.boardFrame : glm::vec3(0.96f);
        const float ring = std::abs(glm::length(glm::vec2(q.x, (q.y - height * 0.085f) * 3.0f)) - width * 0.03f);
        c = glm::mix(c, Hex3(0xF28C28), Band(ring, 1.0f, 1.0f));
        return glm::vec4(c, 1.0f);
    });
}

void RegisterArtSprites() {
    static bool done = false;
    if (done) return;
    done = true;
    for (int id = 1; id <= 20; ++id) {
        const std::string name = "Sprite/Ball_" + std::to_string(id);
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
    if (!Sprites::Has("Panel/Rounded"))
        Sprites::Register("Panel/Rounded", Sprite::Whole(RoundedPanelPicture(96, 96, 24.0f, Hex(0x0B132B, 0.92f), glm::vec4(0.0f), 0.0f, 8.0f)));
}

}  // namespace swish::art

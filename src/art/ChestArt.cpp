#include "art/ChestArt.h"

#include <algorithm>
#include <cmath>

#include "art/Painting.h"
#include "platform/ui/Sprite.h"

namespace swish::art {

namespace {

const glm::vec3 k_Wood = Hex3(0x8B4A1C);
const glm::vec3 k_WoodDark = Hex3(0x5A2C0E);
const glm::vec3 k_Gold = Hex3(0xFFC93C);
const glm::vec3 k_GoldDark = Hex3(0xB7791F);
const glm::vec3 k_Outline = Hex3(0x2B1406);

// Signed distance to a rounded rectangle of half-size `half` centred on the origin.
float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Edge coverage of a shape at signed distance `d` (pixels), anti-aliased over one pixel.
float Cover(float d) { return glm::clamp(0.5f - d, 0.0f, 1.0f); }

// Planks of wood running across, with grain and darker seams; `t` is the position across the
// planks (0 … 1) and `along` the position along them, both in pixels.
glm::vec3 Wood(float along, float t, float planks, float height, std::uint32_t seed) {
    const float plank = t * planks;
    const float row = std::floor(plank);
    const float inRow = plank - row;
    const float grain = Fractal(glm::vec2(along * 0.02f + row * 7.3f, inRow * 3.0f + row * 1.7f), 3, seed);
    glm::vec3 c = glm::mix(k_WoodDark, k_Wood, 0.55f + 0.45f * grain);
    c *= 0.92f + 0.1f * Noise(glm::vec2(row * 3.1f, 0.5f), seed + 1);
    // The seam between two planks, a dark groove a pixel or two wide.
    const float seam = std::min(inRow, 1.0f - inRow) * height / planks;
    c = glm::mix(k_Outline, c, glm::clamp(seam / 1.6f, 0.0f, 1.0f));
    return c;
}

// Gold with a highlight along its top edge (`shine` 0 … 1 across the piece, 0 at the top).
glm::vec3 Gold(float shine) { return glm::mix(k_Gold * 1.08f, k_GoldDark, glm::clamp(shine, 0.0f, 1.0f)); }

// The body: a box of planks, a gold rim, two gold bands with rivets and the lock plate.
// p in pixels from the box's centre, y down; size the body's box.
glm::vec4 Body(glm::vec2 p, glm::vec2 size) {
    const glm::vec2 half = size * 0.5f;
    const float radius = size.y * 0.1f;
    const float d = RoundedBox(p, half - 1.5f, radius);
    if (d > 1.0f) return glm::vec4(0.0f);
    const float t = (p.y + half.y) / size.y;  // 0 at the top
    glm::vec3 c = Wood(p.x, t, 3.0f, size.y, 11);
    // Darker towards the floor: the chest stands in its own shade.
    c *= 1.05f - 0.3f * t;
    const float rim = std::max(size.y * 0.07f, 2.0f);
    const float bandHalf = size.x * 0.045f;
    const float bandX = half.x - size.x * 0.16f;
    const bool inRim = d > -rim;
    const bool inBand = std::abs(std::abs(p.x) - bandX) < bandHalf;
    if (inRim || inBand) c = Gold(inRim ? (d + rim) / rim * 0.2f + t * 0.6f : t);
    // Rivets down the bands.
    for (float ry : {-0.25f, 0.1f, 0.4f}) {
        const glm::vec2 r(std::abs(p.x) - bandX, p.y - ry * size.y);
        const float rd = glm::length(r) - bandHalf * 0.45f;
        if (rd < 0.0f) c = glm::mix(Gold(0.0f) * 1.1f, k_GoldDark, glm::clamp((r.y + bandHalf * 0.45f) / (bandHalf * 0.9f), 0.0f, 1.0f));
    }
    // The lock plate on the front, with its keyhole.
    const glm::vec2 lp(p.x, p.y - (-half.y + size.y * 0.3f));
    const glm::vec2 lockHalf(size.x * 0.075f, size.y * 0.2f);
    const float ld = RoundedBox(lp, lockHalf, lockHalf.x * 0.5f);
    if (ld < 0.0f) {
        c = Gold((lp.y + lockHalf.y) / (2.0f * lockHalf.y));
        if (ld > -1.5f) c = k_GoldDark;
        const float hole = std::min(glm::length(lp - glm::vec2(0, -lockHalf.y * 0.2f)) - lockHalf.x * 0.35f,
                                    std::max(std::abs(lp.x) - lockHalf.x * 0.15f, std::abs(lp.y - lockHalf.y * 0.2f) - lockHalf.y * 0.35f));
        c = glm::mix(c, k_Outline, Cover(hole));
    }
    c = glm::mix(c, k_Outline, glm::clamp(d + 2.0f, 0.0f, 1.0f));
    return glm::vec4(c, Cover(d));
}

// The lid: a rounded dome of curved planks over a gold rim, bands matching the body and a hasp.
// p in pixels from the box's centre, y down; size the lid's box.
glm::vec4 Lid(glm::vec2 p, glm::vec2 size, bool inside = false) {
    const glm::vec2 half = size * 0.5f;
    const float x = p.x / half.x;  // -1 … 1
    const float y = p.y + half.y;  // 0 at the top of the box, down
    const float dome = size.y * 0.55f;
    const float top = 1.5f + dome * (1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x * 0.92f)));
    const float bottom = size.y - 1.5f;
    // Distance to the outline: above the curve, below the bottom, or beyond the sides.
    const float d = std::max({top - y, y - bottom, std::abs(p.x) - (half.x - 1.5f)});
    if (d > 1.0f) return glm::vec4(0.0f);
    const float t = (y - top) / std::max(bottom - top, 1.0f);  // 0 along the curve, 1 at the rim
    glm::vec3 c = Wood(p.x, t, 2.0f, bottom - top, 23);
    if (inside) {
        // The lid's underside, seen when it stands open: darker, lit by what is in the chest.
        c = glm::mix(k_WoodDark * 0.6f, Hex3(0xFFD23F), 0.25f * (1.0f - t));
    } else {
        // A soft shine along the top of the dome.
        c = glm::mix(c, glm::vec3(1.0f, 0.9f, 0.75f), 0.25f * std::exp(-t * 6.0f) * (1.0f - std::abs(x)));
    }
    const float rim = std::max(size.y * 0.16f, 2.0f);
    const float bandHalf = size.x * 0.045f;
    const float bandX = half.x - size.x * 0.16f;
    if (y > bottom - rim || std::abs(std::abs(p.x) - bandX) < bandHalf) c = Gold(y > bottom - rim ? (y - bottom + rim) / rim : t);
    // The hasp that drops over the lock.
    if (!inside) {
        const glm::vec2 hp(p.x, y - bottom + rim * 0.3f);
        const float hd = RoundedBox(hp, glm::vec2(size.x * 0.06f, rim * 0.9f), 3.0f);
        if (hd < 0.0f) c = hd > -1.5f ? k_GoldDark : Gold(0.2f);
    }
    c = glm::mix(c, k_Outline, glm::clamp(d + 2.0f, 0.0f, 1.0f));
    return glm::vec4(c, Cover(d));
}

// A soft dark shadow on the floor under the chest.
float Shadow(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    const glm::vec2 q = (p - centre) / radii;
    return 0.35f * glm::clamp(1.0f - glm::dot(q, q), 0.0f, 1.0f);
}

}  // namespace

std::shared_ptr<Image> ChestPicture(ChestPart part, int width, int height) {
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    return PaintCached(CacheKey("chest", static_cast<int>(part)), width, height, [=](float u, float v) {
        const glm::vec2 px = glm::vec2(u, v) * size;  // from the top-left, y down
        switch (part) {
            case ChestPart::Body: return Body(px - size * 0.5f, size);
            case ChestPart::Lid: return Lid(px - size * 0.5f, size);
            case ChestPart::Closed: {
                // Lid over body, a shadow under both.
                const glm::vec2 bodySize(size.x * 0.92f, size.y * 0.52f);
                const glm::vec2 bodyCentre(size.x * 0.5f, size.y * 0.64f);
                const glm::vec2 lidSize(size.x * 0.98f, size.y * 0.36f);
                const glm::vec2 lidCentre(size.x * 0.5f, size.y * 0.22f);
                glm::vec4 c(0.0f, 0.0f, 0.0f, Shadow(px, {size.x * 0.5f, size.y * 0.92f}, {size.x * 0.5f, size.y * 0.07f}));
                c = Over(c, Body(px - bodyCentre, bodySize));
                return Over(c, Lid(px - lidCentre, lidSize));
            }
            case ChestPart::Opened: {
                // The lid stands open behind, the inside glows gold over the rim of the body.
                const glm::vec2 bodySize(size.x * 0.92f, size.y * 0.48f);
                const glm::vec2 bodyCentre(size.x * 0.5f, size.y * 0.68f);
                const glm::vec2 lidSize(size.x * 0.9f, size.y * 0.3f);
                const glm::vec2 lidCentre(size.x * 0.5f, size.y * 0.2f);
                glm::vec4 c(0.0f, 0.0f, 0.0f, Shadow(px, {size.x * 0.5f, size.y * 0.93f}, {size.x * 0.5f, size.y * 0.06f}));
                // The glow rising out of it.
                const glm::vec2 g = (px - glm::vec2(size.x * 0.5f, size.y * 0.44f)) / glm::vec2(size.x * 0.55f, size.y * 0.4f);
                const float glow = glm::clamp(1.0f - glm::length(g), 0.0f, 1.0f);
                c = Over(c, glm::vec4(Hex3(0xFFE9A0), glow * glow * 0.9f));
                c = Over(c, Lid(glm::vec2(px.x - lidCentre.x, -(px.y - lidCentre.y)), lidSize, true));
                // The gold heaped inside, just over the front edge.
                const glm::vec2 heap = (px - glm::vec2(size.x * 0.5f, size.y * 0.47f)) / glm::vec2(size.x * 0.4f, size.y * 0.1f);
                if (glm::dot(heap, heap) < 1.0f) {
                    const float sparkle = Noise(px * 0.35f, 7);
                    c = Over(c, glm::vec4(glm::mix(k_GoldDark, k_Gold * 1.15f, sparkle), 1.0f));
                }
                return Over(c, Body(px - bodyCentre, bodySize));
            }
        }
        return glm::vec4(0.0f);
    });
}

std::shared_ptr<Image> GlowPicture(int size) {
    return PaintCached(CacheKey("glow", 1), size, size, [](float u, float v) {
        const float r = glm::length(glm::vec2(u, v) - 0.5f) * 2.0f;
        const float a = glm::clamp(1.0f - r, 0.0f, 1.0f);
        return glm::vec4(1.0f, 1.0f, 1.0f, a * a);
    });
}

std::shared_ptr<Image> SparklePicture(int size) {
    return PaintCached(CacheKey("sparkle", 1), size, size, [](float u, float v) {
        const glm::vec2 p = glm::abs(glm::vec2(u, v) - 0.5f) * 2.0f;
        // Four thin points along the axes, and a bright heart.
        const float arms = std::max(glm::clamp(1.0f - p.x - p.y * 6.0f, 0.0f, 1.0f), glm::clamp(1.0f - p.y - p.x * 6.0f, 0.0f, 1.0f));
        const float heart = glm::clamp(1.0f - glm::length(p) * 3.0f, 0.0f, 1.0f);
        return glm::vec4(1.0f, 1.0f, 1.0f, std::max(arms, heart));
    });
}

void RegisterChestSprites() {
    static bool done = false;
    if (done) return;
    done = true;
    const struct {
        const char* name;
        ChestPart part;
        int w, h;
    } parts[] = {{"Chest/Body", ChestPart::Body, 264, 144},
                 {"Chest/Lid", ChestPart::Lid, 284, 84},
                 {"Chest/Closed", ChestPart::Closed, 160, 140},
                 {"Chest/Opened", ChestPart::Opened, 160, 150}};
    for (const auto& p : parts)
        if (!Sprites::Has(p.name)) Sprites::Register(p.name, Sprite::Whole(ChestPicture(p.part, p.w, p.h)));
    if (!Sprites::Has("Fx/Glow")) Sprites::Register("Fx/Glow", Sprite::Whole(GlowPicture(128)));
    if (!Sprites::Has("Fx/Sparkle")) Sprites::Register("Fx/Sparkle", Sprite::Whole(SparklePicture(96)));
}

}  // namespace swish::art

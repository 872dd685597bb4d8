/*
 * Turns a ball id into colours and a pattern, and paints from them both the texture wrapped round
 * the mesh and the flat shaded picture. LookFor chooses the look, Skin colours one point of the
 * unit sphere and SeamDistance places the seams; both pictures use these three, so a ball looks
 * alike in the hand and in a menu. Finished materials stay in a map for the life of the program,
 * and callers asking for the same id share one object.
 */
#include "art/BallArt.h"

#include <cmath>
#include <map>
#include <glm/gtc/constants.hpp>

#include "art/Painting.h"

namespace swish::art {

namespace {

struct BallLook {
    BallPattern pattern;
    unsigned primary, secondary, seam;
    float glow;  // emission strength for the rarest balls
};

// Twenty looks for the catalogue; ids past the table cycle through it with shifted colours.
const BallLook kLooks[] = {
    {BallPattern::Classic, 0xE87A1E, 0xE87A1E, 0x1A1A1A, 0.0f},   // 1: the classic ball
    {BallPattern::Classic, 0xB8561A, 0xB8561A, 0x1A1A1A, 0.0f},   // 2: worn leather
    {BallPattern::Halves, 0xE63946, 0xF1FAEE, 0x1D3557, 0.0f},    // 3
    {BallPattern::Quarters, 0x1D6FE8, 0xF1F1F1, 0x101828, 0.0f},  // 4
    {BallPattern::Caps, 0x2BB673, 0xFFD23F, 0x14213D, 0.0f},      // 5
    {BallPattern::Dots, 0x9B6DFF, 0xFFFFFF, 0x2A1A4A, 0.0f},      // 6
    {BallPattern::Halves, 0x14213D, 0xF28C28, 0xFFFFFF, 0.0f},    // 7
    {BallPattern::Quarters, 0xFFC93C, 0x1A1A1A, 0x1A1A1A, 0.0f},  // 8
    {BallPattern::Swirl, 0x3FDDFF, 0x1D6FE8, 0x0B132B, 0.0f},     // 9
    {BallPattern::Caps, 0xE87A1E, 0x14213D, 0xFFFFFF, 0.0f},      // 10
    {BallPattern::Dots, 0xE63946, 0xFFC93C, 0x3A0A0A, 0.0f},      // 11
    {BallPattern::Swirl, 0xB6F542, 0x2BB673, 0x10301A, 0.0f},     // 12
    {BallPattern::Halves, 0xFF5A1F, 0xFFD23F, 0x3A1A0A, 0.05f},   // 13
    {BallPattern::Quarters, 0x9B6DFF, 0x3FDDFF, 0xFFFFFF, 0.05f}, // 14
    {BallPattern::Caps, 0xC0C0C8, 0x3A3F4A, 0x101010, 0.0f},      // 15: chrome
    {BallPattern::Swirl, 0xFF5A1F, 0xFFD23F, 0x1A1A1A, 0.10f},    // 16: flame
    {BallPattern::Dots, 0x0B132B, 0xC3FF55, 0xC3FF55, 0.10f},     // 17: neon
    {BallPattern::Classic, 0xFFD700, 0xFFD700, 0x5A3A00, 0.12f},  // 18: gold
    {BallPattern::Swirl, 0xFF3FA4, 0x9B6DFF, 0xFFFFFF, 0.12f},    // 19
    {BallPattern::Quarters, 0xF1F1F1, 0xE63946, 0xFFC93C, 0.15f}, // 20: champion
};
constexpr int kLookCount = sizeof(kLooks) / sizeof(kLooks[0]);

// Id 21 wraps to the first entry with turn 1, so 0xE87A1E comes back as 0x7A1EE8: the colour bytes
// move round by one place. After three turns they are back where they began, so id 61 has the
// colours of id 1. Seam and glow are not turned.
BallLook LookFor(int ballId) {
    if (ballId < 1) ballId = 1;
    BallLook look = kLooks[(ballId - 1) % kLookCount];
    if (ballId > kLookCount) {
        // Beyond the table: same patterns, colours turned around the wheel.
        const int turn = (ballId - 1) / kLookCount;
        auto rotate = [turn](unsigned c) { return ((c << (8 * turn % 24)) | (c >> (24 - 8 * turn % 24))) & 0xFFFFFFu; };
        look.primary = rotate(look.primary);
        look.secondary = rotate(look.secondary);
    }
    return look;
}

// The point of the ball a texel shows (the sphere mesh's own mapping).
glm::vec3 Direction(float u, float v) {
    const float phi = v * glm::pi<float>(), theta = u * glm::two_pi<float>();
    return {std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
}

// Seen from behind (the shooter's camera) a ball shows its two crossing seams and two curved ones.
float SeamDistance(glm::vec3 d) {
    // These are differences of coordinates, not arcs along the surface. Near |x| = 0.72 the
    // surface slants, so a curved seam comes out about 1.4 times as wide as the two straight ones
    // for the same limit.
    const float meridian = std::abs(d.x), equator = std::abs(d.y);
    const float curved = std::abs(std::abs(d.x) - 0.72f);
    return std::min({meridian, equator, curved});
}

// Expects d to have length 1. Halves, Quarters and Caps change colour exactly where SeamDistance
// puts a seam (y = 0, x = 0, |x| = 0.72), so the seam covers the hard edge; the 0.72 here and the
// one there must stay equal.
glm::vec3 Skin(const BallLook& look, glm::vec3 d, int ballId) {
    const glm::vec3 a = Hex3(look.primary), b = Hex3(look.secondary);
    glm::vec3 c = a;
    switch (look.pattern) {
    case BallPattern::Classic: break;
    case BallPattern::Halves: c = d.y > 0.0f ? a : b; break;
    case BallPattern::Quarters: c = (d.x > 0.0f) == (d.y > 0.0f) ? a : b; break;
    case BallPattern::Caps: c = std::abs(d.x) > 0.72f ? b : a; break;
    case BallPattern::Dots: {
        // Dots on a grid of directions, tiled over the ball.
        const glm::vec3 cell = glm::fract(d * 3.5f + 0.5f) - 0.5f;
        c = glm::length(cell) < 0.22f ? b : a;
        break;
    }
    case BallPattern::Swirl: {
        // Going once round, atan2 jumps by a full turn, and the whole factor 3 makes that three
        // full turns of the sine, so no break shows. A factor such as 2.5 would leave a visible
        // edge. The id shifts the swirl's phase.
        const float s = std::sin(std::atan2(d.z, d.x) * 3.0f + d.y * 6.0f + static_cast<float>(ballId));
        c = glm::mix(a, b, glm::smoothstep(-0.2f, 0.2f, s));
        break;
    }
    }
    return c;
}


}  // namespace

std::shared_ptr<Image> BallTexture(int ballId) {
    const BallLook look = LookFor(ballId);
    const glm::vec3 seam = Hex3(look.seam);
    return PaintCached(CacheKey("ball-texture", ballId), 256, 128, [=](float u, float v) {
        const glm::vec3 d = Direction(u, v);
        glm::vec3 c = Skin(look, d, ballId);
        // The pebbled leather: fine grain that catches the light unevenly.
        const float grain = Noise(glm::vec2(u * 256.0f, v * 128.0f) * 0.9f, 7u, 230);
        c *= 0.9f + 0.14f * grain;
        const float s = Band(SeamDistance(d), 0.018f, 0.012f);
        // The seam goes on after the grain, so it keeps its flat colour.
        c = glm::mix(c, seam, s);
        return glm::vec4(c, 1.0f);
    });
}

BallPattern BallPatternFor(int ballId) { return LookFor(ballId).pattern; }

std::shared_ptr<Mesh> BallMesh() {
    static const std::shared_ptr<Mesh> mesh = Mesh::Sphere(kBallRadius, 10, 16);
    return mesh;
}

std::shared_ptr<Material> BallMaterial(int ballId) {
    // Folded before the lookup, so ids below 1 share the entry of id 1 instead of filling the map
    // with copies.
    if (ballId < 1) ballId = 1;
    static std::map<int, std::shared_ptr<Material>> cache;
    auto& m = cache[ballId];
    if (!m) {
        const BallLook look = LookFor(ballId);
        m = std::make_shared<Material>();
        m->name = "Materials/Ball_" + std::to_string(ballId);
        m->texture = BallTexture(ballId);
        m->specular = 0.25f;
        m->glossiness = 0.35f;
        m->emission = Hex3(look.primary) * look.glow;
    }
    return m;
}

std::shared_ptr<Material> BallMaterialByPath(const std::string& path) {
    const std::string prefix = "Materials/Ball_";
    // At most six digits get through, so the id cannot overflow an int. Ball_7 gives 7, while an
    // empty number, a letter or 0 gives nullptr.
    if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size() || path.size() > prefix.size() + 6) return nullptr;
    int id = 0;
    for (std::size_t i = prefix.size(); i < path.size(); ++i) {
        if (path[i] < '0' || path[i] > '9') return nullptr;
        id = id * 10 + (path[i] - '0');
    }
    return id >= 1 ? BallMaterial(id) : nullptr;
}

std::shared_ptr<Image> BallPicture(int ballId, int size) {
    const BallLook look = LookFor(ballId);
    const glm::vec3 seam = Hex3(look.seam);
    const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, 0.6f, -0.65f));
    // A little turned, so the picture shows the curved seams like a ball in the hand.
    const glm::mat3 turn = glm::mat3(glm::vec3(0.94f, 0.0f, -0.34f), glm::vec3(0, 1, 0), glm::vec3(0.34f, 0.0f, 0.94f));
    const float px = 2.0f / size;
    return PaintCached(CacheKey("ball-picture", ballId), size, size, [=](float u, float v) {
        const glm::vec2 p{u * 2.0f - 1.0f, 1.0f - v * 2.0f};
        // The factor 1.04 shrinks the ball to about 96% of the picture's half-width, which leaves
        // a margin for the soft edge.
        const float r = glm::length(p) * 1.04f;
        const float alpha = glm::clamp((1.0f - r) / px, 0.0f, 1.0f);
        if (alpha <= 0.0f) return glm::vec4(0.0f);
        const glm::vec3 n{p.x * 1.04f, p.y * 1.04f, -std::sqrt(std::max(0.0f, 1.0f - r * r))};
        // The pattern alone is turned, by about 20 degrees. The light below works on n, so the
        // highlight stays in the same place whatever the turn.
        const glm::vec3 d = turn * n;
        glm::vec3 c = Skin(look, d, ballId);
        c = glm::mix(c, seam, Band(SeamDistance(d), 0.02f, 0.02f));
        const float diffuse = std::max(glm::dot(n, light), 0.0f);
        const float rim = std::pow(1.0f - std::abs(n.z), 3.0f);
        const glm::vec3 view{0, 0, -1};
        const float spec = std::pow(std::max(glm::dot(n, glm::normalize(light + view)), 0.0f), 24.0f) * 0.35f;
        c = c * (0.35f + 0.75f * diffuse) + glm::vec3(spec) + Hex3(look.primary) * look.glow;
        c *= 1.0f - 0.35f * rim;
        return glm::vec4(c, alpha);
    });
}

}  // namespace swish::art

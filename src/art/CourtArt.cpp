/*
 * Dresses a basketball court in one of five looks: floor and board pictures, surroundings built
 * from simple shapes, lights, and art for the hoop. DressCourt is the way in: it picks a look,
 * writes its sky, fog and ambient light into the global RenderSettings, hangs the scenery under
 * the court and then puts art on the hoop's nodes, which it finds by name. BuildCourtFrame makes a
 * bare court carrying those same names. Each theme's builder bakes its boxes and shapes into two
 * shared meshes, one lit and one unlit, so that a whole neighbourhood costs few renderers. Court
 * positions use metres, with the origin on the floor under the ring's centre and the shooter at
 * negative z.
 */
#include "art/CourtArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "art/NetArt.h"
#include "art/Painting.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace swish::art {

namespace {

// ---- The looks -------------------------------------------------------------------------------

// The five courts' looks, in court order; a field left out keeps CourtLook's default.
const std::vector<CourtLook>& Looks() {
    // Built on the first call and kept for good, since LookFor hands out references into this
    // list. The first entry is also the fallback for unknown keys, so its place matters.
    // Designated initialisers must follow the order in which CourtLook declares its fields.
    static const std::vector<CourtLook> looks = {
        // schoolyard: daylight, blue asphalt, chain-link fence
        {.scene = "S1", .theme = "schoolyard", .floor = FloorStyle::Asphalt, .floorColor = Hex3(0x2F5F8F),
         .paintColor = Hex3(0x23476E), .lineColor = Hex3(0xF4F4F0), .skyTop = Hex3(0x3F7FD0),
         .skyBottom = Hex3(0xCFE6F7), .fogColor = Hex3(0xCFE0EE), .boardFrame = Hex3(0xE63946)},
        // gym: warm wood, bleachers, banners
        {.scene = "S2", .theme = "gym", .floor = FloorStyle::Wood, .floorColor = Hex3(0xD9A463),
         .paintColor = Hex3(0x8E2C2C), .lineColor = Hex3(0xFFFFFF), .skyTop = Hex3(0x4A3B2E),
         .skyBottom = Hex3(0x8C7357), .fogColor = Hex3(0x6E5A45), .fogStart = 20.0f, .fogEnd = 70.0f,
         .ambientSky = Hex3(0x8A7A66), .ambientGround = Hex3(0x4A3A2A), .keyColor = Hex3(0xFFE2B8),
         .keyIntensity = 0.8f, .keyDirection = {0.1f, -0.95f, 0.3f}, .fillColor = Hex3(0xFFD9A0),
         .fillIntensity = 0.2f, .boardFrame = Hex3(0x1D3557)},
        // beach: sand, sunset, palms
        {.scene = "S3", .theme = "beach", .floor = FloorStyle::Sand, .floorColor = Hex3(0xEDD29A),
         .paintColor = Hex3(0xD9B57A), .lineColor = Hex3(0xFFF6E6), .skyTop = Hex3(0x3D2C6E),
         .skyBottom = Hex3(0xFF9E5E), .fogColor = Hex3(0xF5A26E), .fogStart = 30.0f, .fogEnd = 160.0f,
         .ambientSky = Hex3(0x8E76A8), .ambientGround = Hex3(0x9A7A50), .keyColor = Hex3(0xFFB36B),
         .keyIntensity = 1.0f, .keyDirection = {-0.5f, -0.45f, 0.75f}, .fillColor = Hex3(0x7A6AD0),
         .fillIntensity = 0.3f, .boardFrame = Hex3(0x00A6A6)},
        // rooftop at night: dark floor, city lights
        {.scene = "S4", .theme = "rooftop", .floor = FloorStyle::Rooftop, .floorColor = Hex3(0x3A3F4A),
         .paintColor = Hex3(0x6B2D5C), .lineColor = Hex3(0xF2A33A), .skyTop = Hex3(0x060A1E),
         .skyBottom = Hex3(0x3B2A5E), .fogColor = Hex3(0x1E1A3A), .fogStart = 40.0f, .fogEnd = 160.0f,
         .ambientSky = Hex3(0x3A4470), .ambientGround = Hex3(0x1A1A28), .keyColor = Hex3(0xCFE0FF),
         .keyIntensity = 0.75f, .fillColor = Hex3(0xFF9A50), .fillIntensity = 0.25f,
         .boardFrame = Hex3(0xF2A33A), .standColor = Hex3(0x15171C)},
        // arena: dark stands, spotlights, red and gold
        {.scene = "S5", .theme = "arena", .floor = FloorStyle::ArenaWood, .floorColor = Hex3(0xB07A45),
         .paintColor = Hex3(0x7A1020), .lineColor = Hex3(0xFFC93C), .skyTop = Hex3(0x05050A),
         .skyBottom = Hex3(0x1A1018), .fogColor = Hex3(0x0E0A10), .fogStart = 25.0f, .fogEnd = 80.0f,
         .ambientSky = Hex3(0x4A3A44), .ambientGround = Hex3(0x201418), .keyColor = Hex3(0xFFF1D6),
         .keyIntensity = 1.0f, .keyDirection = {0.2f, -0.9f, 0.4f}, .fillColor = Hex3(0xFF3A3A),
         .fillIntensity = 0.2f, .boardFrame = Hex3(0xC8102E), .standColor = Hex3(0x111111)},
    };
    return looks;
}

// ---- Pictures --------------------------------------------------------------------------------

// Court markings (metres, ring centre above the origin, the shooter at negative z): distance from
// (x, z) to the nearest line, and whether (x, z) lies in the painted key.
constexpr float kBaseline = 1.575f;  // the end line behind the ring
// Half the court's width: the side lines lie at x = -7.5 and 7.5, so the 30 m wide floor picture
// leaves 7.5 m of surround on each side.
constexpr float kSide = 7.5f;

// Projects p onto the line through a and b and clamps the result to the segment, so points past an
// end measure to that end. The two ends must differ: with a equal to b the division is 0 / 0 and
// the distance becomes NaN.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Here p.y holds the world's z. The result is the smallest distance to any marking, so
// FloorPicture can draw them all with one band of paint.
float LineDistance(glm::vec2 p) {
    const float ft = kBaseline - 5.8f;            // free-throw line
    const float three = 6.75f, corner = 6.6f;     // the three-point line
    // The depth where the straight corner lines meet the arc: -sqrt(6.75² - 6.6²) is about -1.415.
    // Taken from both radii, it keeps arc and corner lines joined if either number changes.
    const float cornerZ = -std::sqrt(three * three - corner * corner);
    const float mid = kBaseline - 14.0f;          // half-way line
    float d = std::min({
        SegmentDistance(p, {-kSide, kBaseline}, {kSide, kBaseline}),
        SegmentDistance(p, {-kSide, kBaseline}, {-kSide, kBaseline - 28.0f}),
        SegmentDistance(p, {kSide, kBaseline}, {kSide, kBaseline - 28.0f}),
        SegmentDistance(p, {-kSide, mid}, {kSide, mid}),
        SegmentDistance(p, {-2.45f, kBaseline}, {-2.45f, ft}),
        SegmentDistance(p, {2.45f, kBaseline}, {2.45f, ft}),
        SegmentDistance(p, {-2.45f, ft}, {2.45f, ft}),
        SegmentDistance(p, {-corner, kBaseline}, {-corner, cornerZ}),
        SegmentDistance(p, {corner, kBaseline}, {corner, cornerZ}),
        std::abs(glm::length(p - glm::vec2(0, mid)) - 1.8f),
    });
    // The three curves below count only on the shooter's side of their cut, otherwise each would
    // be painted as a full circle. The three-point arc starts at cornerZ, the free-throw half
    // circle at its line (z = -4.225) and the small arc under the ring at z = 0.
    if (p.y < cornerZ) d = std::min(d, std::abs(glm::length(p) - three));
    if (p.y < ft) d = std::min(d, std::abs(glm::length(p - glm::vec2(0, ft)) - 1.8f));
    if (p.y < 0.0f) d = std::min(d, std::abs(glm::length(p) - 1.25f));
    return d;
}

// Uses the same 2.45 and 5.8 as the key's outline in LineDistance. Change them together, or the
// paint will no longer meet its lines.
bool InKey(glm::vec2 p) { return std::abs(p.x) < 2.45f && p.y < kBaseline && p.y > kBaseline - 5.8f; }
bool OnCourt(glm::vec2 p) { return std::abs(p.x) < kSide && p.y < kBaseline && p.y > kBaseline - 28.0f; }

// The floor picture covers the floor plane: x from -15 to 15, z from 12 down to -28.
constexpr glm::vec2 kFloorSize{30.0f, 40.0f};
// The top row of the picture (v = 0) shows z = 12, behind the ring, and the bottom row z = -28.
// AddScenery uses the same constant to place the plane, which keeps the painted lines under the
// real hoop.
constexpr float kFloorFarZ = 12.0f;

// The cache key holds each value of the look that the painter reads. A new field used in the
// painting must join the key, or two looks that differ only in that field would share one picture.
std::shared_ptr<Image> FloorPicture(const CourtLook& look) {
    const glm::vec3 base = look.floorColor, paint = look.paintColor, line = look.lineColor;
    // Metres covered by one pixel, about 0.039. The height gives the same figure (40 / 1024), so
    // one value serves for softening edges in both directions.
    const float texel = kFloorSize.x / 768.0f;
    const std::string key = CacheKey("floor", look.scene, static_cast<int>(look.floor), look.floorColor, look.paintColor, look.lineColor);
    return PaintCached(key, 768, 1024, [=](float u, float v) {
        // Turns picture coordinates into court metres. For example u = 0.5, v = 0.3 gives x = -15
        // + 15 = 0 and z = 12 - 12 = 0, the spot right under the ring.
        const glm::vec2 p{-kFloorSize.x * 0.5f + u * kFloorSize.x, kFloorFarZ - v * kFloorSize.y};
        glm::vec3 c = base;
        float lineAlpha = 1.0f;
        switch (look.floor) {
        case FloorStyle::Asphalt: {
            const float n = Fractal(p * 3.0f, 3, 11u);
            const float speck = Noise(p * 40.0f, 5u) > 0.82f ? 0.12f : 0.0f;
            c = base * (0.82f + 0.3f * n) + speck;
            if (!OnCourt(p)) c *= 0.78f;
            break;
        }
        case FloorStyle::Wood:
        case FloorStyle::ArenaWood: {
            // Planks are 0.14 m wide and run along z, each cut into boards 2.4 m long. The offset
            // depends on the plank's number, so the board ends of neighbouring planks do not line
            // up. At x = 0.5 the quotient is 3.57, which is plank 3.
            const float plank = std::floor(p.x / 0.14f);
            const float offset = Noise({plank * 0.37f, 0.5f}, 3u) * 3.0f;
            const float board = std::floor((p.y + offset) / 2.4f);
            const float tone = Noise({plank * 1.7f, board * 2.3f}, 9u);
            // Sampled far more finely across the planks (40) than along them (2.5), which
            // stretches the noise into streaks that follow the wood.
            const float grain = Fractal({p.x * 40.0f, p.y * 2.5f}, 3, 21u);
            c = base * (0.86f + 0.18f * tone) * (0.92f + 0.12f * grain);
            // Distance in metres to the nearest long edge or board end. At x = 0.5 the quotient
            // 3.57 is 0.43 from the whole number 4, and times 0.14 that is 0.06 m. The end joints
            // must use the same offset as the board number above, or the seams would drift away
            // from the changes of tone.
            const float seam = std::min(std::abs(p.x / 0.14f - std::round(p.x / 0.14f)) * 0.14f,
                                        std::abs((p.y + offset) / 2.4f - std::round((p.y + offset) / 2.4f)) * 2.4f);
            c *= 1.0f - 0.25f * Band(seam, 0.003f, texel);
            if (look.floor == FloorStyle::ArenaWood) c *= 0.8f;
            // Outside the lines the arena's floor turns mostly into a dark shade of the key's
            // paint, while the gym's keeps its wood and is only dimmed.
            if (!OnCourt(p)) c = look.floor == FloorStyle::ArenaWood ? glm::mix(c, paint * 0.5f, 0.8f) : c * 0.72f;
            break;
        }
        case FloorStyle::Sand: {
            // The noise also shifts the phase of the sine, so the ripples wander and do not run as
            // straight stripes. The sine is moved from -1 … 1 to 0 … 1 before it is weighted.
            const float n = Fractal(p * 1.5f, 4, 31u), ripple = std::sin(p.x * 2.0f + n * 6.0f) * 0.5f + 0.5f;
            c = base * (0.85f + 0.2f * n + 0.05f * ripple);
            lineAlpha = 0.75f;
            break;
        }
        case FloorStyle::Rooftop: {
            // Square tiles of 1.5 m. fract counts up from the floor of a number, so the pattern
            // carries on unbroken through zero: x = -0.3 gives -0.2, then 0.8, which is 0.3 m from
            // the nearest edge.
            const glm::vec2 tile = glm::fract(p / 1.5f);
            const float seam = std::min(std::min(tile.x, 1.0f - tile.x), std::min(tile.y, 1.0f - tile.y)) * 1.5f;
            c = base * (0.85f + 0.2f * Fractal(p * 2.0f, 3, 41u));
            c *= 1.0f - 0.35f * Band(seam, 0.01f, texel);
            if (!OnCourt(p)) c *= 0.7f;
            break;
        }
        }
        // Painted wood and sand still show their grain through the paint.
        const float paintCover = look.floor == FloorStyle::Sand ? 0.25f : (look.floor == FloorStyle::Asphalt ? 0.85f : 0.6f);
        // The key is painted before the lines, so its outline stays at full strength on top of the
        // paint.
        if (InKey(p)) c = glm::mix(c, paint, paintCover);
        const float l = Band(LineDistance(p), 0.025f, texel * 1.2f) * lineAlpha;
        c = glm::mix(c, line, l);
        return glm::vec4(c, 1.0f);
    });
}

// The board's face: white with a frame and the target square over the ring.
std::shared_ptr<Image> BoardPicture(const CourtLook& look, const HoopShape& s) {
    // Sizes and colour come from the hoop's shape and the look, and the values that the painter
    // reads are in the cache key. The picture spans the board's face whatever its proportions; the
    // texel is measured across the width and used for both directions.
    const glm::vec3 frame = look.boardFrame;
    const float texel = s.boardWidth / 360.0f;
    const std::string key = CacheKey("board", frame, s.boardWidth, s.boardHeight, s.boardBelowRing);
    return PaintCached(key, 360, 210, [=](float u, float v) {
        // x runs from the middle of the board and y up from its lower edge, so v, which runs down
        // the picture, has to be flipped.
        const glm::vec2 p{(u - 0.5f) * s.boardWidth, (1.0f - v) * s.boardHeight};  // from the lower edge
        glm::vec3 c = Hex3(0xF7F9FB) * (0.96f + 0.04f * (1.0f - v));
        const float edge = std::min({p.x + s.boardWidth * 0.5f, s.boardWidth * 0.5f - p.x, p.y, s.boardHeight - p.y});
        // A border 0.05 m wide that fades over one texel: exactly 0.05 m from the rim the mix is
        // one half.
        c = glm::mix(c, frame, glm::clamp((0.05f - edge) / texel + 0.5f, 0.0f, 1.0f));
        // The target square: 0.59 x 0.45 m, its lower edge level with the ring.
        const float bottom = s.boardBelowRing, top = bottom + 0.45f, half = 0.295f;
        // The sides and the two level strokes are measured apart, and each counts only near its
        // own stretch. Both stretches reach 0.025 m too far, half a line's width, so that the
        // strokes meet in full corners. Elsewhere d keeps its huge start value and no line shows.
        const float dx = std::abs(p.x) - half, dyBottom = std::abs(p.y - bottom), dyTop = std::abs(p.y - top);
        float d = 1e9f;
        if (p.y > bottom - 0.025f && p.y < top + 0.025f) d = std::abs(dx);
        if (std::abs(p.x) < half + 0.025f) d = std::min({d, dyBottom, dyTop});
        c = glm::mix(c, frame, Band(d, 0.025f, texel));
        return glm::vec4(c, 1.0f);
    });
}

std::shared_ptr<Image> ChainLinkPicture() {
    // Painted with alpha, so the fence's material has to blend. One step of u or v changes the
    // doubled sums by a whole 2, which leaves fract the same, so the tile repeats without a
    // visible joint.
    return Paint(64, 64, [](float u, float v) {
        // Two diamonds across the tile: wires along both diagonals.
        const float a = std::abs(glm::fract((u + v) * 2.0f) - 0.5f), b = std::abs(glm::fract((u - v) * 2.0f) - 0.5f);
        const float wire = std::max(Band(a - 0.5f + 0.04f, 0.04f, 0.03f), Band(b - 0.5f + 0.04f, 0.04f, 0.03f));
        return glm::vec4(Hex3(0xB8C0C8), wire * 0.9f);
    });
}

// One tile holds 8 × 16 windows of 8 × 8 pixels. The noise is taken once per cell and not per
// pixel, so a window is lit or dark as a whole; the same seed gives the same pattern again.
std::shared_ptr<Image> WindowsPicture(std::uint32_t seed) {
    return Paint(64, 128, [seed](float u, float v) {
        const glm::vec2 cell{std::floor(u * 8.0f), std::floor(v * 16.0f)};
        const glm::vec2 in = glm::fract(glm::vec2(u * 8.0f, v * 16.0f));
        const bool window = in.x > 0.2f && in.x < 0.8f && in.y > 0.25f && in.y < 0.8f;
        const float lit = Noise(cell * 1.37f + 0.5f, seed);
        if (!window) return glm::vec4(Hex3(0x0E1018), 1.0f);
        if (lit > 0.55f) return glm::vec4(glm::mix(Hex3(0xFFD98A), Hex3(0xFFF4D6), lit), 1.0f);
        return glm::vec4(Hex3(0x1A2033), 1.0f);
    });
}

// One tile holds 64 × 8 people, each 4 × 8 pixels. A single noise value per cell picks the shirt,
// so a person has one colour throughout.
std::shared_ptr<Image> CrowdPicture() {
    return Paint(256, 64, [](float u, float v) {
        const glm::vec2 cell{std::floor(u * 64.0f), std::floor(v * 8.0f)};
        const glm::vec2 in = glm::fract(glm::vec2(u * 64.0f, v * 8.0f)) - glm::vec2(0.5f, 0.45f);
        const float h = Noise(cell * 1.91f + 0.3f, 77u);
        const glm::vec3 shirts[] = {Hex3(0xC8102E), Hex3(0xFFC93C), Hex3(0xE8E8E8), Hex3(0x2A2A2A), Hex3(0x8A1020)};
        // The factor 4.99, a little under the five shirts, keeps a noise value of 1 at index 4,
        // inside the array.
        const glm::vec3 shirt = shirts[static_cast<int>(h * 4.99f)];
        const float head = glm::length(in - glm::vec2(0.0f, -0.2f)) < 0.17f ? 1.0f : 0.0f;
        const float body = (std::abs(in.x) < 0.32f && in.y > 0.0f) ? 1.0f : 0.0f;
        glm::vec3 c = Hex3(0x0C0C10);
        if (body > 0.0f) c = shirt * 0.55f;
        if (head > 0.0f) c = Hex3(0x8A6A55) * 0.6f;
        return glm::vec4(c, 1.0f);
    });
}

// ---- Geometry helpers ------------------------------------------------------------------------

glm::mat4 At(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f)) {
    // Read from the last step to the first: a point is scaled along its own axes, then rolled
    // about z, tipped about x, turned about y and finally moved. With scale (2, 1, 1) and a yaw of
    // 90°, the long side therefore ends up lying along z.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(euler.y), {0, 1, 0});
    m = glm::rotate(m, glm::radians(euler.x), {1, 0, 0});
    m = glm::rotate(m, glm::radians(euler.z), {0, 0, 1});
    return glm::scale(m, scale);
}

// Stretches one shared box of side 1 into place and adds it to the mesh with its colour in the
// vertices. Differently coloured boxes can thus share one material and one renderer.
void AddBox(Mesh& m, glm::vec3 centre, glm::vec3 size, glm::vec3 colour, glm::vec3 euler = glm::vec3(0.0f)) {
    static const auto unit = Mesh::Box({1, 1, 1});
    m.Append(*unit, At(centre, euler, size), glm::vec4(colour, 1.0f));
}

GameObject* Renderer(Transform* parent, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                     glm::vec3 position = glm::vec3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = position;
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

// Returns a new material at each call, so a caller may set its texture, colour or blending without
// touching another surface.
std::shared_ptr<Material> Lit(float specular = 0.05f, float gloss = 0.2f) {
    auto m = std::make_shared<Material>();
    m->specular = specular;
    m->glossiness = gloss;
    return m;
}

std::shared_ptr<Material> Glow() {
    auto m = std::make_shared<Material>();
    m->unlit = true;
    return m;
}

// Builds the trunk as a chain of six pieces, then hangs the fronds from the point where the chain
// ended. It draws from the caller's generator, eight numbers per palm, so a change in that count
// alters whatever is drawn afterwards.
void AddPalm(Mesh& m, glm::vec3 base, float height, float lean, std::mt19937& rng) {
    static const auto trunk = Mesh::Cylinder(1.0f, 1.0f, 7, false);
    static const auto frond = Mesh::Box({1, 1, 1});
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    glm::vec3 p = base;
    const int parts = 6;
    for (int i = 0; i < parts; ++i) {
        const float f = static_cast<float>(i) / parts;
        // The sideways shift grows with the square of f, so the trunk leaves the ground upright
        // and bends more towards the top. The last piece has f = 5/6 and ends at height × (5/6 +
        // 1/6), the full height.
        const glm::vec3 next = base + glm::vec3(lean * f * f * height, height * (f + 1.0f / parts), 0.0f);
        const glm::vec3 mid = (p + next) * 0.5f;
        const glm::vec3 dir = next - p;
        // A turn by an angle about z carries the up axis to (-sin, cos), hence the minus before
        // dir.x. The pieces are also made 5 % longer than their step, which closes the gaps at the
        // bends.
        const float tilt = glm::degrees(std::atan2(-dir.x, dir.y));
        const float r = 0.16f - 0.07f * f;
        m.Append(*trunk, At(mid, {0, 0, tilt}, {r, glm::length(dir) * 1.05f, r}), glm::vec4(Hex3(0x7A5A3A) * (0.9f + 0.1f * (i % 2)), 1));
        p = next;
    }
    for (int k = 0; k < 8; ++k) {
        // Eight fronds, 45° apart with up to 10° of jitter. Each has two segments: the outer one
        // sits further out (2.0 m against 0.7 m) and lower, tips more steeply (45° against 20°)
        // and is narrower, so the frond appears to droop.
        const float yaw = k * 45.0f + d(rng) * 10.0f;
        const glm::vec3 out{std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw))};
        for (int seg = 0; seg < 2; ++seg) {
            const glm::vec3 c = p + out * (0.7f + 1.3f * seg) - glm::vec3(0, 0.25f + 0.6f * seg, 0);
            m.Append(*frond, At(c, {20.0f + 25.0f * seg, yaw, 0}, {0.55f - 0.15f * seg, 0.05f, 1.5f}),
                     glm::vec4(Hex3(seg ? 0x2E7D32 : 0x3C9A3F), 1));
        }
    }
}

// The vector means two things: for a directional light the way it shines, which must not be zero
// since it is normalised, and for other types the place of the light relative to the parent.
void AddLight(Transform* parent, const std::string& name, LightType type, glm::vec3 colour, float intensity,
              glm::vec3 positionOrDirection, float range = 10.0f) {
    GameObject* go = GameObject::Create(name, parent);
    auto* l = go->AddComponent<Light>();
    l->type = type;
    l->color = colour;
    l->intensity = intensity;
    l->range = range;
    if (type == LightType::Directional) go->transform()->SetForward(glm::normalize(positionOrDirection));
    else go->transform()->localPosition = positionOrDirection;
}

// ---- Surroundings per theme ------------------------------------------------------------------

void Schoolyard(Transform* r, Mesh& solid, Mesh& glow, std::mt19937& rng) {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    const glm::vec3 post = Hex3(0x8A939C);
    // The bound lies a little past 12 so that the last post is sure to be included: nine posts,
    // from x = -12 to 12. The fence that AddScenery hangs between them uses the same edges (x =
    // -12 and 12, z = 6 and -24, 3.5 m high), so move both together.
    for (float x = -12.0f; x <= 12.01f; x += 3.0f) AddBox(solid, {x, 1.75f, 6.0f}, {0.07f, 3.5f, 0.07f}, post);
    for (float z = -24.0f; z <= 6.01f; z += 3.0f) {
        AddBox(solid, {-12.0f, 1.75f, z}, {0.07f, 3.5f, 0.07f}, post);
        AddBox(solid, {12.0f, 1.75f, z}, {0.07f, 3.5f, 0.07f}, post);
    }
    AddBox(solid, {0, 3.5f, 6.0f}, {24.0f, 0.06f, 0.06f}, post);
    AddBox(solid, {-12.0f, 3.5f, -9.0f}, {0.06f, 0.06f, 30.0f}, post);
    AddBox(solid, {12.0f, 3.5f, -9.0f}, {0.06f, 0.06f, 30.0f}, post);
    // Grass beyond the asphalt, trees behind the fence, the school at the back.
    auto grass = Mesh::Plane({300.0f, 300.0f});
    // Two centimetres below the court's floor at y = 0; at the same height the two planes would
    // flicker through each other.
    solid.Append(*grass, At({0, -0.02f, 0}), glm::vec4(Hex3(0x4E8F3A), 1));
    // Two kinds of tree in turn, so the row reads as trees and not as a line of green balls: a
    // broadleaf of several overlapping crowns, darker below, and a fir of stacked cones.
    static const auto crown = Mesh::Sphere(1.0f, 5, 7);
    static const auto cone = Mesh::Cone(1.0f, 1.0f, 8);
    static const auto trunk = Mesh::Cylinder(1.0f, 1.0f, 6, false);
    for (int i = 0; i < 12; ++i) {
        const float x = -22.0f + i * 4.0f + d(rng) * 2.0f, z = 10.0f + d(rng) * 5.0f, h = 3.0f + d(rng) * 2.0f;
        const float shade = 0.85f + 0.3f * d(rng);
        solid.Append(*trunk, At({x, h * 0.5f, z}, {}, {0.18f, h, 0.18f}), glm::vec4(Hex3(0x6B4A2E), 1));
        // Every third tree is a fir, numbers 2, 5, 8 and 11 of the twelve. Its cones are 1.8 m
        // tall but only 1.1 m apart, so each overlaps the next, while their widths shrink from 1.7
        // to 1.25 to 0.8.
        if (i % 3 == 2) {
            for (int tier = 0; tier < 3; ++tier) {
                const float w = 1.7f - 0.45f * tier, y = h * 0.55f + 1.1f * tier + 0.9f;
                solid.Append(*cone, At({x, y, z}, {0, 20.0f * tier, 0}, {w, 1.8f, w}),
                             glm::vec4(Hex3(0x2E6B3A) * (shade + 0.08f * tier), 1));
            }
            continue;
        }
        const float s = 1.3f + 0.5f * d(rng);
        const struct {
            glm::vec3 at;
            float size, light;
        } lobes[] = {{{0, 0.2f, 0}, 1.0f, 0.8f}, {{-0.75f, -0.35f, 0.2f}, 0.72f, 0.9f}, {{0.7f, -0.3f, -0.25f}, 0.75f, 0.95f},
                     {{0.1f, 0.75f, -0.1f}, 0.62f, 1.12f}, {{-0.2f, -0.1f, -0.7f}, 0.66f, 0.85f}};
        for (const auto& l : lobes)
            solid.Append(*crown, At(glm::vec3(x, h + 0.6f, z) + l.at * s, {d(rng) * 90.0f, d(rng) * 90.0f, 0}, glm::vec3(l.size * s)),
                         glm::vec4(Hex3(0x3E7F34) * shade * l.light, 1));
    }
    // The school's front wall is at z = 26 - 3 = 23. The windows below are centred at 22.95 and
    // 0.1 m deep, so they stand out from the wall by their whole depth and are not hidden in it.
    AddBox(solid, {0, 5.0f, 26.0f}, {60.0f, 10.0f, 6.0f}, Hex3(0xB5654A));
    AddBox(solid, {0, 10.3f, 26.0f}, {61.0f, 0.6f, 7.0f}, Hex3(0x7A7F86));
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 14; ++i)
            AddBox(glow, {-26.0f + i * 4.0f, 3.0f + row * 4.0f, 22.95f}, {2.2f, 1.8f, 0.1f}, Hex3(0x9CC8E8));
    (void)r;
}

void Gym(Transform* r, Mesh& solid, Mesh& glow, std::mt19937& rng) {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    const glm::vec3 wall = Hex3(0xCDB590);
    AddBox(solid, {0, 6.0f, 9.0f}, {34.0f, 12.0f, 0.3f}, wall);
    AddBox(solid, {-16.0f, 6.0f, -8.0f}, {0.3f, 12.0f, 40.0f}, wall);
    AddBox(solid, {16.0f, 6.0f, -8.0f}, {0.3f, 12.0f, 40.0f}, wall);
    AddBox(solid, {0, 12.0f, -8.0f}, {34.0f, 0.3f, 40.0f}, Hex3(0x6E6254));
    AddBox(solid, {0, 0.6f, 8.8f}, {34.0f, 1.2f, 0.1f}, Hex3(0x1D3557));  // wall padding
    // Bleachers along both sides: benches stepping up and back.
    for (int side = -1; side <= 1; side += 2)
        for (int step = 0; step < 7; ++step) {
            // Each step is 0.8 m further out and 0.45 m higher than the last, and its box reaches
            // down to the floor. With a depth of 0.8 m the steps touch without gaps; the seventh
            // is at x = 13.8 with its top at 2.95 m. The coloured bench is shifted 0.15 m towards
            // the court.
            const float x = side * (9.0f + step * 0.8f), y = 0.25f + step * 0.45f;
            AddBox(solid, {x, y * 0.5f, -8.0f}, {0.8f, y, 30.0f}, Hex3(0x3A3F4A));
            AddBox(solid, {x - side * 0.15f, y + 0.04f, -8.0f}, {0.45f, 0.08f, 30.0f},
                   step % 2 ? Hex3(0x2C5DA8) : Hex3(0xE0B040));
        }
    // Banners on the back wall.
    const unsigned banners[] = {0xC8102E, 0x2C5DA8, 0xFFC93C, 0x2BB673, 0xC8102E, 0x2C5DA8};
    for (int i = 0; i < 6; ++i) {
        const float x = -12.5f + i * 5.0f;
        if (std::abs(x) < 2.0f) continue;
        AddBox(solid, {x, 8.2f, 8.8f}, {1.6f, 2.8f, 0.05f}, Hex3(banners[i]));
        // The white stripe is centred 4 cm nearer the court than the banner, so its face lies in
        // front of the cloth.
        AddBox(solid, {x, 7.6f, 8.76f}, {1.6f, 0.25f, 0.05f}, Hex3(0xFFFFFF));
    }
    // A grid of four by five lamps under the ceiling. They look bright because their mesh is
    // unlit, but they cast no light of their own; the gym is lit by the key and fill lights and
    // the ambient colours.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j) AddBox(glow, {-9.0f + i * 6.0f, 11.8f, 4.0f - j * 7.0f}, {2.5f, 0.1f, 0.8f}, Hex3(0xFFF4DC));
    (void)r;
    (void)d;
}

void Beach(Transform* r, Mesh& solid, Mesh& glow, std::mt19937& rng) {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    auto sand = Mesh::Plane({300.0f, 300.0f});
    solid.Append(*sand, At({0, -0.02f, 0}), glm::vec4(Hex3(0xD8B67E), 1));
    auto sea = Mesh::Plane({600.0f, 300.0f});
    // The sea starts at z = 180 - 150 = 30 and overlaps the sand, which reaches z = 150. It
    // therefore lies slightly higher (0.01 against -0.02), and the glitter strip higher again at
    // 0.02.
    glow.Append(*sea, At({0, 0.01f, 180.0f}), glm::vec4(Hex3(0x4A5FA8), 1));
    glow.Append(*Mesh::Plane({600.0f, 6.0f}), At({0, 0.02f, 32.0f}), glm::vec4(Hex3(0xE88A6A), 1));  // glitter at the shore
    static const auto sun = Mesh::Sphere(1.0f, 8, 12);
    // With its centre at 14 m and a radius of 16 the sun reaches 2 m below the water's level, so
    // the sea cuts it off like a sun about to set.
    glow.Append(*sun, At({-30.0f, 14.0f, 260.0f}, {}, glm::vec3(16.0f)), glm::vec4(Hex3(0xFFD27A), 1));
    const glm::vec3 palms[] = {{-3.0f, 0, 7.5f}, {-11.5f, 0, -6.0f}, {3.4f, 0, 10.0f}, {12.0f, 0, -9.0f}, {-8.0f, 0, 13.0f}, {9.0f, 0, 15.0f}};
    // The lean takes the sign of x, so palms on either side bend away from the middle and keep
    // clear of the view of the hoop.
    for (const glm::vec3& p : palms) AddPalm(solid, p, 4.6f + d(rng) * 1.5f, (p.x < 0 ? -1.0f : 1.0f) * (0.3f + 0.4f * d(rng)), rng);
    // Beach umbrellas and a lifeguard tower.
    static const auto canopy = Mesh::Cone(1.0f, 1.0f, 10);
    const unsigned cloth[] = {0xE63946, 0xF1FAEE, 0x00A6A6};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 at{-14.0f + i * 2.5f, 0, -2.0f - i * 4.0f};
        AddBox(solid, at + glm::vec3(0, 1.1f, 0), {0.05f, 2.2f, 0.05f}, Hex3(0xEEEEEE));
        solid.Append(*canopy, At(at + glm::vec3(0, 2.3f, 0), {}, {1.4f, 0.5f, 1.4f}), glm::vec4(Hex3(cloth[i]), 1));
    }
    AddBox(solid, {14.0f, 2.0f, 0.0f}, {0.15f, 4.0f, 0.15f}, Hex3(0xF1FAEE));
    AddBox(solid, {14.0f, 4.2f, 0.0f}, {2.0f, 1.2f, 2.0f}, Hex3(0xE63946));
    (void)r;
}

void Rooftop(Transform* r, Mesh& solid, Mesh& glow, std::mt19937& rng, Transform* lights) {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    const glm::vec3 wall = Hex3(0x2A2E38);
    AddBox(solid, {0, 0.55f, 8.0f}, {26.0f, 1.1f, 0.4f}, wall);
    AddBox(solid, {-13.0f, 0.55f, -10.0f}, {0.4f, 1.1f, 36.0f}, wall);
    AddBox(solid, {13.0f, 0.55f, -10.0f}, {0.4f, 1.1f, 36.0f}, wall);
    AddBox(solid, {0, -30.0f, -10.0f}, {26.4f, 60.0f, 36.4f}, Hex3(0x1A1C22));
    // Floodlights on two poles, lighting the court.
    for (int side = -1; side <= 1; side += 2) {
        AddBox(solid, {side * 11.0f, 3.5f, 2.0f}, {0.15f, 7.0f, 0.15f}, Hex3(0x3A3F4A));
        AddBox(glow, {side * 10.8f, 7.0f, 1.9f}, {0.9f, 0.5f, 0.3f}, Hex3(0xFFF2D0));
        // The light is placed nearer the court than the lamp that seems to give it (x = 9 against
        // 10.8). It goes under the shared lights node, while the lamp is only glowing geometry.
        AddLight(lights, side < 0 ? "FloodLeft" : "FloodRight", LightType::Point, Hex3(0xFFE6B8), 0.9f, {side * 9.0f, 6.5f, 0.0f}, 18.0f);
    }
    // The city: towers around the roof with lit windows.
    auto windows = std::make_shared<Mesh>();
    static const auto face = Mesh::Quad({1.0f, 1.0f});
    for (int i = 0; i < 46; ++i) {
        // The angle is measured from +z, the way the shooter faces, and stays within 80° either
        // side, so no tower is spent behind the player. Bases lie 30 m below the roof and heights
        // run from 30 to 85 m, which puts the tops between the roof's level and 55 m above it.
        const float a = glm::radians(-80.0f + 160.0f * d(rng));
        const float dist = 45.0f + d(rng) * 70.0f;
        const glm::vec3 base{std::sin(a) * dist, -30.0f, std::cos(a) * dist + 10.0f};
        const float w = 8.0f + d(rng) * 10.0f, h = 30.0f + d(rng) * 55.0f;
        const glm::vec3 tone = Hex3(0x141826) * (0.8f + 0.5f * d(rng));
        AddBox(solid, base + glm::vec3(0, h * 0.5f, 0), {w, h, w}, tone);
        // Works on a copy, because the quad is shared and its texture coordinates are stretched
        // for each tower. A tower 16 m wide and 48 m high repeats the window tile twice across and
        // three times up, so windows keep one size on towers of different sizes.
        Mesh front = *face;
        for (auto& uv : front.uvs) uv *= glm::vec2(w / 8.0f, h / 16.0f);
        windows->Append(front, At(base + glm::vec3(0, h * 0.5f, -w * 0.5f - 0.05f), {}, {w * 0.9f, h * 0.95f, 1.0f}));
        if (d(rng) > 0.6f) AddBox(glow, base + glm::vec3(0, h + 0.6f, 0), {0.4f, 1.2f, 0.4f}, Hex3(0xFF3A3A));
    }
    auto mat = Glow();
    mat->texture = WindowsPicture(5u);
    // The windows ignore the lights but still take the fog, so distant towers sink into the haze
    // together with their walls.
    mat->fog = true;
    Renderer(r, "CityLights", windows, mat);
}

void Arena(Transform* r, Mesh& solid, Mesh& glow, std::mt19937& rng, Transform* lights) {
    // Stands rising behind and beside the court, full of people.
    auto crowd = std::make_shared<Mesh>();
    static const auto riser = Mesh::Quad({1.0f, 1.0f});
    for (int step = 0; step < 9; ++step) {
        // Nine steps, each 0.7 m higher and 0.9 m further back than the one before. The boxes are
        // 0.9 m deep and reach the ground, so the stands have no gaps. A strip of crowd 0.7 m high
        // stands on each front edge, a centimetre nearer the court.
        const float y = 0.6f + step * 0.7f;
        const float back = 8.5f + step * 0.9f, side = 10.0f + step * 0.9f;
        AddBox(solid, {0, y * 0.5f, back + 0.45f}, {2.0f * side + 1.0f, y, 0.9f}, Hex3(0x141418));
        AddBox(solid, {-side - 0.45f, y * 0.5f, -9.0f}, {0.9f, y, 36.0f}, Hex3(0x141418));
        AddBox(solid, {side + 0.45f, y * 0.5f, -9.0f}, {0.9f, y, 36.0f}, Hex3(0x141418));
        Mesh front = *riser;
        // One crowd tile covers 16 m, about 0.25 m per person, whatever the length of the row;
        // otherwise people would grow wider on the longer upper rows. The flanks are 36 m long and
        // repeat it 2.25 times.
        for (auto& uv : front.uvs) uv *= glm::vec2(2.0f * side / 16.0f, 1.0f);
        crowd->Append(front, At({0, y + 0.35f, back - 0.01f}, {}, {2.0f * side, 0.7f, 1.0f}));
        Mesh flank = *riser;
        for (auto& uv : flank.uvs) uv *= glm::vec2(36.0f / 16.0f, 1.0f);
        crowd->Append(flank, At({-side + 0.01f, y + 0.35f, -9.0f}, {0, -90.0f, 0}, {36.0f, 0.7f, 1.0f}));
        crowd->Append(flank, At({side - 0.01f, y + 0.35f, -9.0f}, {0, 90.0f, 0}, {36.0f, 0.7f, 1.0f}));
    }
    auto crowdMat = Lit();
    crowdMat->texture = CrowdPicture();
    Renderer(r, "Crowd", crowd, crowdMat);
    // Red and gold: the apron, ad boards, banners.
    AddBox(solid, {0, 0.45f, 7.6f}, {20.0f, 0.9f, 0.1f}, Hex3(0xC8102E));
    // The gold strip ends exactly at the apron's face (z = 7.55) and stands 2 cm out from it, so
    // that the red box does not cover it.
    AddBox(glow, {0, 0.45f, 7.54f}, {20.0f, 0.12f, 0.02f}, Hex3(0xFFC93C));
    for (int side = -1; side <= 1; side += 2) {
        AddBox(solid, {side * 9.2f, 0.45f, -9.0f}, {0.1f, 0.9f, 30.0f}, Hex3(0xC8102E));
        AddBox(glow, {side * 9.14f, 0.45f, -9.0f}, {0.02f, 0.12f, 30.0f}, Hex3(0xFFC93C));
    }
    for (int i = 0; i < 5; ++i) {
        const float x = -10.0f + i * 5.0f;
        AddBox(solid, {x, 12.5f, 15.0f}, {2.0f, 3.5f, 0.05f}, i % 2 ? Hex3(0xFFC93C) : Hex3(0xC8102E));
    }
    AddBox(solid, {0, 16.0f, -8.0f}, {60.0f, 0.5f, 60.0f}, Hex3(0x08080A));  // roof
    // Spotlights: bright lamps in the roof and soft beams down to the court.
    auto beams = std::make_shared<Mesh>();
    static const auto cone = Mesh::Cone(1.0f, 1.0f, 12);
    const glm::vec3 lamps[] = {{-6.0f, 15.5f, 2.0f}, {6.0f, 15.5f, 2.0f}, {-6.0f, 15.5f, -8.0f}, {6.0f, 15.5f, -8.0f}};
    for (const glm::vec3& p : lamps) {
        AddBox(glow, p, {0.8f, 0.3f, 0.8f}, Hex3(0xFFF6E0));
        beams->Append(*cone, At(p - glm::vec3(0, 7.5f, 0), {0, 0, 0}, {2.6f, 15.0f, 2.6f}), glm::vec4(Hex3(0xFFF1C8), 1));
    }
    // Additive at an alpha of 0.06, so a beam brightens what is behind it and crossing beams add
    // up. Both sides are drawn so that a beam still shows from within, and fog is off so that its
    // colour is not added to the light.
    auto beamMat = Material::Make(glm::vec4(1.0f, 0.95f, 0.8f, 0.06f), "SpotBeams");
    beamMat->blend = BlendMode::Additive;
    beamMat->unlit = true;
    beamMat->doubleSided = true;
    beamMat->fog = false;
    Renderer(r, "SpotBeams", beams, beamMat);
    // Two lights stand in for the four lamps and hang lower, at 9 m. From the lamps' 15.5 m a
    // range of 16 would hardly reach past the floor.
    AddLight(lights, "SpotLeft", LightType::Point, Hex3(0xFFF1D6), 0.8f, {-4.0f, 9.0f, -2.0f}, 16.0f);
    AddLight(lights, "SpotRight", LightType::Point, Hex3(0xFFF1D6), 0.8f, {4.0f, 9.0f, -2.0f}, 16.0f);
    (void)rng;
}

}  // namespace

// Takes either the scene's name or the theme's, so "S3" and "beach" find the same look. An unknown
// key gives the schoolyard. The reference stays valid, as the list is never rebuilt.
const CourtLook& LookFor(const std::string& key) {
    for (const CourtLook& l : Looks())
        if (l.scene == key || l.theme == key) return l;
    return Looks().front();
}

// These settings are global: the last look applied holds for whatever is drawn. A setting that
// differs between courts has to be written here for each look, or it would linger from the court
// before.
void ApplyLook(const CourtLook& look) {
    RenderSettings::skyTop = look.skyTop;
    RenderSettings::skyBottom = look.skyBottom;
    RenderSettings::fogColor = look.fogColor;
    RenderSettings::fogStart = look.fogStart;
    RenderSettings::fogEnd = look.fogEnd;
    RenderSettings::ambientSky = look.ambientSky;
    RenderSettings::ambientGround = look.ambientGround;
    RenderSettings::shadowPlaneY = 0.0f;
    RenderSettings::shadowStrength = 0.55f;
}

void AddScenery(Transform* parent, const CourtLook& look) {
    GameObject* root = GameObject::Create("Scenery", parent);
    Transform* r = root->transform();
    // A court shares its floor with the next build of the same court (a replay); the floor of a
    // court left behind is let go (several megabytes here and in the GPU's copy) and read back
    // from the picture cache when that court comes again.
    static std::map<std::string, std::weak_ptr<Image>> floors;
    // The map only watches the floors; this pointer is what keeps the newest one alive after its
    // court has been destroyed and before the next is built.
    static std::shared_ptr<Image> latest;
    std::shared_ptr<Image> floorPicture = floors[look.scene].lock();
    if (!floorPicture) {
        floorPicture = FloorPicture(look);
        floors[look.scene] = floorPicture;
    }
    // Replacing the pointer releases the previous court's floor, which is freed once no material
    // uses it any more. On a replay the lock above succeeds and the same picture is simply stored
    // again.
    latest = floorPicture;
    auto floorMat = Lit(look.floor == FloorStyle::Wood || look.floor == FloorStyle::ArenaWood ? 0.22f : 0.04f, 0.5f);
    floorMat->name = "Floor " + look.theme;
    floorMat->texture = floorPicture;
    // The plane is centred on its node, so it is placed at z = 12 - 20 = -8 to cover 12 down to
    // -28, just as FloorPicture painted it.
    Renderer(r, "FloorArt", Mesh::Plane(kFloorSize), floorMat, {0.0f, 0.0f, kFloorFarZ - kFloorSize.y * 0.5f});

    GameObject* lights = GameObject::Create("Lights", r);
    AddLight(lights->transform(), "KeyLight", LightType::Directional, look.keyColor, look.keyIntensity, look.keyDirection);
    // The fill shines against the key horizontally and always slightly downwards, so it softens
    // the sides that the key leaves dark.
    AddLight(lights->transform(), "FillLight", LightType::Directional, look.fillColor, look.fillIntensity,
             {-look.keyDirection.x, -0.3f, -look.keyDirection.z});

    auto solid = std::make_shared<Mesh>();
    auto glow = std::make_shared<Mesh>();
    // The seed comes from the last letter of the scene's name, so a court looks the same each time
    // it is built: "S1" gives 1234 + 49 = 1283. The name must not be empty. An extra draw in a
    // builder moves everything it places afterwards.
    std::mt19937 rng(1234u + static_cast<unsigned>(look.scene.back()));
    // The surroundings follow the floor style and not the scene, so a new look that reuses a style
    // also gets that style's neighbourhood. A new style needs a case here and one in FloorPicture.
    switch (look.floor) {
    case FloorStyle::Asphalt: Schoolyard(r, *solid, *glow, rng); break;
    case FloorStyle::Wood: Gym(r, *solid, *glow, rng); break;
    case FloorStyle::Sand: Beach(r, *solid, *glow, rng); break;
    case FloorStyle::Rooftop: Rooftop(r, *solid, *glow, rng, lights->transform()); break;
    case FloorStyle::ArenaWood: Arena(r, *solid, *glow, rng, lights->transform()); break;
    }
    if (!solid->indices.empty()) Renderer(r, "Surroundings", solid, Lit());
    if (!glow->indices.empty()) Renderer(r, "Glow", glow, Glow());
    if (look.floor == FloorStyle::Asphalt) {
        // The chain-link fence: see-through wire on three sides.
        auto fence = std::make_shared<Mesh>();
        Mesh back = *Mesh::Quad({1, 1});
        // One wire tile covers half a metre: 48 repeats across 24 m and 7 up 3.5 m. The sides use
        // the same measure, so the mesh has one size all round.
        for (auto& uv : back.uvs) uv *= glm::vec2(24.0f / 0.5f, 3.5f / 0.5f);
        fence->Append(back, At({0, 1.75f, 6.0f}, {}, {24.0f, 3.5f, 1.0f}));
        Mesh side = *Mesh::Quad({1, 1});
        for (auto& uv : side.uvs) uv *= glm::vec2(30.0f / 0.5f, 3.5f / 0.5f);
        fence->Append(side, At({-12.0f, 1.75f, -9.0f}, {0, -90.0f, 0}, {30.0f, 3.5f, 1.0f}));
        fence->Append(side, At({12.0f, 1.75f, -9.0f}, {0, 90.0f, 0}, {30.0f, 3.5f, 1.0f}));
        auto mat = Lit();
        mat->texture = ChainLinkPicture();
        mat->blend = BlendMode::Alpha;
        mat->doubleSided = true;
        Renderer(r, "Fence", fence, mat);
    }
}

// Gives the net's hanging shape relative to the ring's centre, row by row from the ring down, with
// column c of row r at index r × cols + c; NetStrips reads that order. At least two rows are used,
// as the fall-off divides by rows - 1, and at least three columns, so that they go round.
std::vector<glm::vec3> NetRestNodes(const HoopShape& s) {
    std::vector<glm::vec3> nodes;
    const int rows = std::max(s.netRows, 2), cols = std::max(s.netColumns, 3);
    for (int r = 0; r < rows; ++r) {
        const float f = static_cast<float>(r) / (rows - 1);
        const float radius = glm::mix(s.ringInnerRadius, s.netBottomRadius, f);
        for (int c = 0; c < cols; ++c) {
            const float a = glm::two_pi<float>() * c / cols;  // laid out as the cloth lays out its nodes
            nodes.emplace_back(std::cos(a) * radius, -s.netDepth * f, std::sin(a) * radius);
        }
    }
    return nodes;
}

std::vector<std::vector<glm::vec3>> NetStrips(const std::vector<glm::vec3>& nodes, int rows, int columns) {
    std::vector<std::vector<glm::vec3>> strips;
    NetStrips(nodes, rows, columns, strips);
    return strips;
}

// Fills the caller's vectors in place, so repeated calls with the same size reuse their memory.
// Too few rows, columns or nodes leave the list empty; nodes beyond rows × columns are ignored.
void NetStrips(const std::vector<glm::vec3>& nodes, int rows, int columns, std::vector<std::vector<glm::vec3>>& strips) {
    if (rows < 2 || columns < 1 || nodes.size() < static_cast<std::size_t>(rows * columns)) {
        strips.clear();
        return;
    }
    strips.resize(static_cast<std::size_t>(columns) * 2);
    std::size_t i = 0;
    // Each column starts two cords, one winding each way round the net by one column per row.
    // Where the two sets cross they form the diamonds.
    for (int dir = -1; dir <= 1; dir += 2)
        for (int c = 0; c < columns; ++c) {
            std::vector<glm::vec3>& s = strips[i++];
            s.resize(static_cast<std::size_t>(rows));
            int col = c;
            for (int r = 0; r < rows; ++r) {
                s[static_cast<std::size_t>(r)] = nodes[static_cast<std::size_t>(r * columns + col)];
                // Adding columns before the remainder keeps the index from going negative: with 12
                // columns, column 0 going backwards becomes (0 - 1 + 12) % 12 = 11.
                col = (col + dir + columns) % columns;
            }
        }
}

// Finds the hoop's parts by name anywhere under the court and skips the ones that are absent. It
// adds new objects at each call, so it is meant to run once per built court.
void DressHoop(GameObject* court, const CourtLook& look, const HoopShape& s) {
    if (!court) return;
    Transform* root = court->transform();
    if (Transform* board = root->FindDeep("Board")) {
        auto body = Lit(0.1f, 0.4f);
        body->color = glm::vec4(look.boardFrame * 0.8f, 1.0f);
        Renderer(board, "BoardBody", Mesh::Box({s.boardWidth + 0.04f, s.boardHeight + 0.04f, s.boardThickness}), body);
        auto face = Lit(0.25f, 0.6f);
        face->texture = BoardPicture(look, s);
        // The picture lies 2 mm in front of the body on the shooter's side; level with the body's
        // face the two would flicker.
        Renderer(board, "BoardFace", Mesh::Quad({s.boardWidth, s.boardHeight}), face, {0.0f, 0.0f, -s.boardThickness * 0.5f - 0.002f});
    }
    if (Transform* basket = root->FindDeep("Basket")) {
        auto ring = Lit(0.5f, 0.6f);
        ring->name = "Ring";
        ring->color = glm::vec4(Hex3(0xF28C28), 1.0f);
        // The circle runs through the middle of the tube, hence inner radius plus tube radius. The
        // tube is drawn a fifth thicker than the shape says, to be seen better from afar.
        GameObject* ringArt = Renderer(basket, "RingArt", Mesh::Torus(s.ringInnerRadius + s.ringTubeRadius, s.ringTubeRadius * 1.2f, 24, 6), ring);
        ringArt->GetComponent<MeshRenderer>()->castShadow = false;
        // back is the ring's outer edge and face the front of the board, both measured from the
        // ring's centre. The bracket spans the gap with 1 cm to spare, so no slit shows at its
        // ends.
        const float back = s.ringInnerRadius + 2.0f * s.ringTubeRadius, face = s.ringInnerRadius + s.ringToBoard;
        auto bracket = Lit(0.3f, 0.5f);
        bracket->color = glm::vec4(Hex3(0xD9731F), 1.0f);
        Renderer(basket, "RingBracket", Mesh::Box({0.16f, 0.025f, face - back + 0.01f}), bracket, {0.0f, -0.005f, (back + face) * 0.5f});
        // A court may bring its own "Net" node, which is then used where it stands; otherwise one
        // is made under the basket.
        Transform* netNode = root->FindDeep("Net");
        GameObject* net = netNode ? netNode->gameObject() : GameObject::Create("Net", basket);
        auto* art = net->AddComponent<NetArt>();
        art->shape = s;
    }
    auto stand = Lit(0.2f, 0.4f);
    stand->color = glm::vec4(look.standColor, 1.0f);
    for (const char* part : {"Pole", "Arm"})
        if (Transform* t = root->FindDeep(part)) {
            // The collider's object carries its size as the box it was built from; the art is a unit box scaled to it.
            GameObject* art = Renderer(t, std::string(part) + "Art", Mesh::Box({1, 1, 1}), stand);
            // These sizes match the places that BuildCourtFrame gives the nodes. A pole of
            // ringHeight + 0.3 centred at half that height stands on the floor, and the arm's 0.9
            // m is the distance from the board's back to the pole. Change them in both functions.
            art->transform()->localScale = std::string(part) == "Pole" ? glm::vec3(0.18f, s.ringHeight + 0.3f, 0.18f)
                                                                        : glm::vec3(0.12f, 0.12f, 0.9f);
        }
}

// Does nothing without a court. An unknown name is dressed as the schoolyard, as LookFor falls
// back to it.
void DressCourt(GameObject* court, const std::string& sceneOrTheme, const HoopShape& shape) {
    if (!court) return;
    const CourtLook& look = LookFor(sceneOrTheme);
    ApplyLook(look);
    AddScenery(court->transform(), look);
    DressHoop(court, look, shape);
}

// Creates empty nodes only. Their names are what DressHoop searches for, so renaming one leaves
// that part without art. No "Net" is made here, so DressHoop adds it under the basket.
GameObject* BuildCourtFrame(const HoopShape& s) {
    GameObject* root = GameObject::Create("Court");
    Transform* r = root->transform();
    GameObject* backboard = GameObject::Create("Backboard", r);
    Transform* bb = backboard->transform();
    GameObject::Create("Basket", bb)->transform()->localPosition = {0.0f, s.ringHeight, 0.0f};
    const float faceZ = s.ringInnerRadius + s.ringToBoard;
    // The node is the board's centre: half a thickness behind its face, and half its height above
    // its lower edge. With a ring at 3.05 m, the lower edge 0.15 below it and a board 1.05 high,
    // the centre is at 3.05 - 0.15 + 0.525 = 3.425 m.
    GameObject::Create("Board", bb)->transform()->localPosition = {0.0f, s.ringHeight - s.boardBelowRing + s.boardHeight * 0.5f,
                                                                   faceZ + s.boardThickness * 0.5f};
    const float standZ = faceZ + s.boardThickness + 0.9f;
    GameObject::Create("Pole", bb)->transform()->localPosition = {0.0f, (s.ringHeight + 0.3f) * 0.5f, standZ};
    // Midway between the board's back and the pole, level with the board's centre, so that an arm
    // 0.9 m long touches both.
    GameObject::Create("Arm", bb)->transform()->localPosition = {0.0f, s.ringHeight - s.boardBelowRing + s.boardHeight * 0.5f,
                                                                 (faceZ + s.boardThickness + standZ) * 0.5f};
    return root;
}

}  // namespace swish::art

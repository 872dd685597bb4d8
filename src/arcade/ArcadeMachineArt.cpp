/*
 * Builds the hall, the cabinet's visible parts and the digit windows out of simple meshes and
 * materials. The arcade_art functions hang renderers on the objects they are given and keep no
 * state of their own. Only the digit windows go on working afterwards: DressDisplay gives each one
 * an ArcadeDigitsArt pointing at the display, whose LateUpdate watches the version counter and has
 * PaintDigits draw a new texture. The display must stay alive as long as its windows do, because
 * they hold a plain pointer to it.
 */
#include "arcade/ArcadeMachineArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "arcade/ArcadeMachineDisplay.h"
#include "art/BallArt.h"
#include "art/CourtArt.h"
#include "art/NetArt.h"
#include "art/Painting.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Presentation.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/GameObject.h"

namespace swish {

namespace {

using art::Hex3;

// The position is local to the parent. The returned object already carries its MeshRenderer, so
// callers may use GetComponent on it without a null check.
GameObject* Renderer(Transform* parent, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                     glm::vec3 position = glm::vec3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = position;
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

std::shared_ptr<Material> Lit(unsigned colour, float specular = 0.1f, float emission = 0.0f) {
    auto m = Material::Make(glm::vec4(Hex3(colour), 1.0f));
    m->specular = specular;
    m->glossiness = 0.4f;
    m->emission = Hex3(colour) * emission;
    return m;
}

// `at` has two meanings: for a directional light it is the direction of the light and must not be
// zero, as it is normalized; for other types it is the local position.
void AddLight(Transform* parent, LightType type, glm::vec3 colour, float intensity, glm::vec3 at, float range = 10.0f) {
    GameObject* go = GameObject::Create("Light", parent);
    auto* l = go->AddComponent<Light>();
    l->type = type;
    l->color = colour;
    l->intensity = intensity;
    l->range = range;
    if (type == LightType::Directional)
        go->transform()->SetForward(glm::normalize(at));
    else
        go->transform()->localPosition = at;
}

// Which of the seven segments (a … g) light for a digit.
constexpr std::array<unsigned char, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Clamping t to 0..1 measures to the nearer end when p lies beyond the segment, which rounds the
// ends. From (0.29, 0.12) to (0.71, 0.12), the point (0.76, 0.12) gives t = 1.12, clamped to 1,
// and a distance of 0.05. The ends a and b must differ, or the division is by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// The digits of `text` as a glowing seven-segment window; unlit segments show faintly, as on a
// real display.
std::shared_ptr<Image> PaintDigits(const std::string& text, glm::vec3 colour) {
    // There are at least three cells, and text fills them from the left. Cells past its end read
    // as a blank, so an empty text still paints three unlit digits.
    const int n = std::max<int>(3, static_cast<int>(text.size()));
    const glm::vec4 on(colour, 1.0f);
    const glm::vec4 off(colour * 0.12f + glm::vec3(0.02f), 1.0f);
    const glm::vec4 back(0.02f, 0.02f, 0.03f, 1.0f);
    return art::Paint(64 * n, 112, [&](float u, float v) {
        const float cell = u * static_cast<float>(n);
        // At u = 1 the cell value equals n, one past the last digit, so the index is held at n -
        // 1. With three digits, u = 0.5 gives cell 1.5: digit 1, halfway across.
        const int i = std::min(n - 1, static_cast<int>(cell));
        glm::vec2 p{cell - static_cast<float>(i), v};
        p.x += (0.5f - p.y) * 0.12f;  // the slant of a real display
        const char ch = i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ';
        // Bit s of the mask belongs to entry s of `seg` below, so the order of that list must
        // match the table. A character that is not a digit lights nothing.
        const unsigned mask = ch >= '0' && ch <= '9' ? kSegments[static_cast<std::size_t>(ch - '0')] : 0;
        const float l = 0.24f, r = 0.76f, top = 0.12f, mid = 0.5f, bottom = 0.88f, gap = 0.05f;
        const std::array<std::pair<glm::vec2, glm::vec2>, 7> seg = {{
            {{l + gap, top}, {r - gap, top}},          // a
            {{r, top + gap}, {r, mid - gap}},          // b
            {{r, mid + gap}, {r, bottom - gap}},       // c
            {{l + gap, bottom}, {r - gap, bottom}},    // d
            {{l, mid + gap}, {l, bottom - gap}},       // e
            {{l, top + gap}, {l, mid - gap}},          // f
            {{l + gap, mid}, {r - gap, mid}},          // g
        }};
        glm::vec4 c = back;
        for (std::size_t s = 0; s < seg.size(); ++s) {
            const float dist = SegmentDistance(p, seg[s].first, seg[s].second);
            const float k = art::Band(dist, 0.045f, 0.025f);
            if (k <= 0.0f) continue;
            const glm::vec4 lit = (mask >> s) & 1u ? on : off;
            // Segments are blended over what is already there, so where two soft edges meet the
            // later one lies on top.
            c = glm::mix(c, lit, k);
        }
        return c;
    });
}

}  // namespace

namespace arcade_art {

void DressHall(Transform* root) {
    art::CourtLook hall;
    hall.skyTop = Hex3(0x0B0620);
    hall.skyBottom = Hex3(0x2A1246);
    hall.fogColor = Hex3(0x1A0C30);
    hall.fogStart = 8.0f;
    hall.fogEnd = 40.0f;
    hall.ambientSky = glm::vec3(0.42f, 0.38f, 0.55f);
    hall.ambientGround = glm::vec3(0.22f, 0.16f, 0.25f);
    art::ApplyLook(hall);
    GameObject* lights = GameObject::Create("HallLights", root);
    AddLight(lights->transform(), LightType::Directional, Hex3(0xFFF0DD), 0.85f, {0.2f, -0.8f, 0.55f});
    AddLight(lights->transform(), LightType::Point, Hex3(0xFF4FD8), 1.0f, {-0.6f, 3.3f, 1.2f}, 5.0f);
    AddLight(lights->transform(), LightType::Point, Hex3(0x3FDDFF), 1.0f, {0.6f, 3.3f, 2.2f}, 5.0f);
    // The hall's floor far below the cabinet, and the glow of other machines in the dark.
    Renderer(lights->transform(), "HallFloor", Mesh::Plane({40.0f, 40.0f}), Lit(0x1B1430, 0.2f), {0.0f, 0.0f, 5.0f});
    // Runs twice, for -1 and 1, which puts one machine at x = -3.2 and the other at 3.2, each in
    // the colour of the point light on its side.
    for (int i = -1; i <= 1; i += 2) {
        auto glow = Material::Make(glm::vec4(Hex3(i < 0 ? 0xFF4FD8 : 0x3FDDFF), 1.0f));
        glow->unlit = true;
        Renderer(lights->transform(), "FarMachine", Mesh::Box({1.2f, 2.8f, 0.6f}), glow, {i * 3.2f, 1.4f, 6.0f});
    }
}

void Panel(Transform* part, glm::vec3 size, unsigned colour, float emission) {
    GameObject* art = Renderer(part, "Art", Mesh::Box(size), Lit(colour, 0.15f, emission));
    // Any emission above zero also takes the panel out of the lighting, so neon keeps its colour
    // in the dark hall.
    if (emission > 0.0f) art->GetComponent<MeshRenderer>()->material->unlit = true;
}

// ringRadius is the inner opening, so the torus is centred one tube radius further out. Its tube
// is drawn 1.4 times as thick, and so reaches 0.4 of a tube radius into the opening. The basket's
// "Net" child must exist before this call; without it only the ring is dressed.
void DressHoop(Transform* basket, float ringRadius, float tube) {
    auto ring = Lit(0xFF5A1F, 0.6f);
    GameObject* ringArt = Renderer(basket, "RingArt", Mesh::Torus(ringRadius + tube, tube * 1.4f, 24, 6), ring);
    ringArt->GetComponent<MeshRenderer>()->castShadow = false;
    if (Transform* n = basket->Find("Net")) {
        auto* netArt = n->gameObject()->AddComponent<art::NetArt>();
        netArt->shape.ringInnerRadius = ringRadius;
        netArt->shape.ringTubeRadius = tube;
        netArt->shape.netDepth = 0.34f;
        netArt->shape.netBottomRadius = 0.12f;
        netArt->shape.netColumns = 14;
        netArt->shape.netRows = 6;
    }
}

// A radius smaller than 1.2 ball radii is raised to that size, so the caller's value only matters
// above it.
void Glow(Transform* parent, float radius) {
    auto m = Material::Make(glm::vec4(1.0f, 0.8f, 0.4f, 0.18f));
    m->unlit = true;
    m->blend = BlendMode::Additive;
    // Finely divided and clear of the ball's own surface: a coarse shell the size of the ball dips
    // inside it between its corners, and the two fight for the depth in dark triangles.
    GameObject* halo = Renderer(parent, "Halo", Mesh::Sphere(std::max(radius, art::kBallRadius * 1.2f), 16, 24), m);
    (void)halo;
}

void DressBall(GameObject* ball, int skin) {
    auto* r = ball->AddComponent<MeshRenderer>(art::BallMesh(), art::BallMaterial(skin));
    r->castShadow = true;
}

void DressDisplay(Transform* display, ArcadeMachineDisplay* source) {
    // The housing, then three windows: target (amber), score (red), time (green).
    Renderer(display, "Housing", Mesh::Box({1.36f, 0.32f, 0.08f}), Lit(0x101018, 0.3f));
    // The index ties everything together: 0 target, 1 score, 2 time, in the colours, the
    // positions, the window names and the `which` that LateUpdate reads.
    const std::array<unsigned, 3> colours = {0xFFB020, 0xFF3B30, 0x3FFF7F};
    const std::array<float, 3> xs = {-0.44f, 0.0f, 0.44f};
    for (int i = 0; i < 3; ++i) {
        // Each window needs a material of its own, because LateUpdate puts that window's digits in
        // its texture. A shared one would show the same number in all three.
        auto mat = Material::Make(glm::vec4(1.0f));
        mat->unlit = true;
        mat->fog = false;
        // The housing is 0.08 deep, so its front face is at z = -0.04; the window sits at -0.045,
        // just clear of it.
        GameObject* window = Renderer(display, i == 0 ? "TargetWindow" : i == 1 ? "ScoreWindow" : "TimeWindow",
                                      Mesh::Quad({0.40f, 0.22f}), mat, {xs[static_cast<std::size_t>(i)], -0.02f, -0.045f});
        auto* digits = window->AddComponent<ArcadeDigitsArt>();
        digits->source = source;
        digits->which = i;
        digits->colour = colours[static_cast<std::size_t>(i)];
    }
}

}  // namespace arcade_art

void ArcadeDigitsArt::LateUpdate() {
    // _seen starts at -1 and the display's version at 0, so the first call always gets past this
    // test. The counter is shared by the three labels, so a change to one of them repaints every
    // window.
    if (!source || source->version == _seen) return;
    _seen = source->version;
    const std::string& text = which == 0 ? source->targetLabel : which == 1 ? source->scoreLabel : source->timeLabel;
    auto* r = GetComponent<MeshRenderer>();
    if (!r || !r->material) return;
    // Painting the digits is most of a headless arcade frame, and there nobody sees them.
    if (FramesShown()) r->material->texture = PaintDigits(text, Hex3(colour));
    // A longer number gets a wider window, so its digits keep their shape.
    const float digits = static_cast<float>(std::max<std::size_t>(3, text.size()));
    // Three digits or fewer keep the scale at 1; four give 1.33, matching a texture that grows
    // from 192 to 256 pixels.
    transform()->localScale = glm::vec3(digits / 3.0f, 1.0f, 1.0f);
}

}  // namespace swish

/*
 * Paints two white pictures with their shape in alpha, and fills a particle system's settings for
 * one of four effects. MakeEffect creates the object and its component, passes it to SetupEffect,
 * and then starts it if its settings ask for that. The pictures are painted on first need and then
 * shared by later effects, so tinting comes from the start and end colours and not from the
 * pixels.
 */
#include "art/Effects.h"

#include <algorithm>
#include <cmath>

#include "art/Painting.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"

namespace swish::art {

std::shared_ptr<Image> FlamePicture(int size) {
    return PaintCached(CacheKey("flame", 1), size, size, [](float u, float v) {
        // A puff of flame: dense at its heart, its edge torn by noise, so a spinning particle
        // still reads as fire and never as a disc.
        const glm::vec2 p = (glm::vec2(u, v) - 0.5f) * 2.0f;
        // Noise scales the radius at which the puff ends: a lower value makes r grow faster, so
        // the edge pulls inward there.
        const float torn = 0.65f + 0.35f * Fractal(p * 2.5f + 3.0f, 3, 7);
        const float r = glm::length(p) / torn;
        // The final 1.4 gain makes the middle solid: at the centre, with the noise at 0, alpha is
        // 0.75 × 1.4 = 1.05, clamped to 1.
        const float a = std::pow(glm::clamp(1.0f - r, 0.0f, 1.0f), 1.3f) * (0.75f + 0.25f * Fractal(p * 6.0f, 2, 11));
        return glm::vec4(1.0f, 1.0f, 1.0f, glm::clamp(a * 1.4f, 0.0f, 1.0f));
    });
}

std::shared_ptr<Image> SparkPicture(int size) {
    return PaintCached(CacheKey("spark", 1), size, size, [](float u, float v) {
        const glm::vec2 p = (glm::vec2(u, v) - 0.5f) * 2.0f;
        const float r = glm::length(p);
        // The heart fades out at r = 1 / 2.2, about 0.45; beyond that the halo and rays remain.
        const float heart = std::pow(glm::clamp(1.0f - r * 2.2f, 0.0f, 1.0f), 1.2f);
        const float halo = 0.45f * std::pow(glm::clamp(1.0f - r, 0.0f, 1.0f), 2.5f);
        const glm::vec2 q = glm::abs(p);
        // Each ray loses 9 times as much across its axis as along it, which keeps it thin. At p =
        // (0.5, 0) it gives 0.5, but at (0.5, 0.05) just 0.05.
        const float rays = std::max(glm::clamp(1.0f - q.x - q.y * 9.0f, 0.0f, 1.0f), glm::clamp(1.0f - q.y - q.x * 9.0f, 0.0f, 1.0f));
        return glm::vec4(1.0f, 1.0f, 1.0f, glm::clamp(heart + halo + rays * 0.8f, 0.0f, 1.0f));
    });
}

namespace {
// Every flame and spark of a run shares one picture.
const std::shared_ptr<Image>& Flame() {
    // Painted on the first call and held until the program ends.
    static const std::shared_ptr<Image> picture = FlamePicture();
    return picture;
}
const std::shared_ptr<Image>& Spark() {
    static const std::shared_ptr<Image> picture = SparkPicture();
    return picture;
}
}  // namespace

// Each case writes just the fields it needs and leaves the others as they were, so start from a
// fresh system: settings of an earlier kind, such as Fire's loop delay-free playOnAwake, would
// otherwise carry over. Fire ignores `color`.
void SetupEffect(ParticleSystem& p, EffectKind kind, glm::vec4 color) {
    switch (kind) {
    case EffectKind::Fire:
        // Orange-red at the ball, yellow as the flames rise and thin out.
        p.startColor = Hex(0xFF5A1F, 0.9f);
        p.endColor = Hex(0xFFD23F, 0.0f);
        p.startSize = 0.2f;
        p.endSize = 0.05f;
        p.startLifetime = 0.45f;
        p.startSpeed = 1.1f;
        // About 70 × 0.45 = 31 flames live at once, well under the cap of 60.
        p.emissionRate = 70.0f;
        p.shape = ParticleShape::Sphere;
        p.shapeRadius = 0.1f;
        p.gravityModifier = -0.15f;
        p.drag = 1.5f;
        p.loop = true;
        p.playOnAwake = true;
        p.maxParticles = 60;
        p.blend = BlendMode::Additive;
        p.texture = Flame();
        break;
    case EffectKind::Sparks:
        p.startColor = color;
        // Same colour with zero alpha, so sparks fade without shifting hue.
        p.endColor = glm::vec4(glm::vec3(color), 0.0f);
        p.startSize = 0.06f;
        p.endSize = 0.01f;
        p.startLifetime = 0.4f;
        p.startSpeed = 2.5f;
        p.emissionRate = 0.0f;
        p.burstCount = 24;
        p.shape = ParticleShape::Sphere;
        p.shapeRadius = 0.02f;
        p.gravityModifier = 0.6f;
        p.loop = false;
        p.duration = 0.1f;
        // Room for two full bursts of 24 at once.
        p.maxParticles = 48;
        p.blend = BlendMode::Additive;
        p.texture = Spark();
        break;
    case EffectKind::GoalBurst:
        p.startColor = color;
        p.endColor = glm::vec4(glm::vec3(color), 0.0f);
        p.startSize = 0.14f;
        p.endSize = 0.02f;
        p.startLifetime = 0.7f;
        p.startSpeed = 1.6f;
        p.emissionRate = 0.0f;
        p.burstCount = 40;
        p.shape = ParticleShape::Cone;
        p.coneAngle = 55.0f;
        p.shapeRadius = 0.22f;
        p.gravityModifier = 0.3f;
        p.drag = 0.8f;
        p.loop = false;
        p.duration = 0.1f;
        p.maxParticles = 80;
        p.blend = BlendMode::Additive;
        p.texture = Spark();
        break;
    case EffectKind::Confetti:
        p.startColor = color;
        p.endColor = glm::vec4(glm::vec3(color), 0.0f);
        p.startSize = 0.08f;
        p.endSize = 0.08f;
        p.startLifetime = 2.0f;
        p.startSpeed = 4.0f;
        p.emissionRate = 0.0f;
        p.burstCount = 80;
        p.shape = ParticleShape::Cone;
        p.coneAngle = 35.0f;
        p.gravityModifier = 0.25f;
        p.drag = 1.2f;
        p.loop = false;
        p.duration = 0.1f;
        p.maxParticles = 120;
        // Alpha blending keeps the pieces' own colour over a bright background, where additive
        // light would wash out.
        p.blend = BlendMode::Alpha;
        break;
    }
}

ParticleSystem* MakeEffect(Transform* parent, EffectKind kind, glm::vec4 color) {
    // Indexed by the enum's value, so the order must match EffectKind.
    const char* names[] = {"Fire", "Sparks", "GoalBurst", "Confetti"};
    GameObject* go = GameObject::Create(names[static_cast<int>(kind)], parent);
    auto* p = go->AddComponent<ParticleSystem>();
    SetupEffect(*p, kind, color);
    // Runs after SetupEffect, which turns playOnAwake on for Fire; for the other kinds the
    // component's own default decides.
    if (p->playOnAwake) p->Play();
    return p;
}

}  // namespace swish::art

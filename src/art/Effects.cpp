/*
 * Turns an effect kind into a full set of particle settings and, on request, into a new object
 * that carries them. SetupEffect only writes settings, while MakeEffect creates the object,
 * configures it and starts it if it is meant to play by itself. Fire is a continuous stream; the
 * other kinds are single bursts that the caller starts with Play.
 */
#include "art/Effects.h"

#include "art/Painting.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"

namespace swish::art {

// Fields that a case does not mention keep their old values: Sparks leaves drag alone, for
// example, so a system changed over from Fire would keep the drag of 1.5. Fire ignores `color`.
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
        p.emissionRate = 70.0f;
        p.shape = ParticleShape::Sphere;
        p.shapeRadius = 0.1f;
        // Negative gravity pulls the flames upwards.
        p.gravityModifier = -0.15f;
        p.drag = 1.5f;
        p.loop = true;
        p.playOnAwake = true;
        p.maxParticles = 60;
        p.blend = BlendMode::Additive;
        break;
    case EffectKind::Sparks:
        p.startColor = color;
        p.endColor = glm::vec4(glm::vec3(color), 0.0f);
        p.startSize = 0.06f;
        p.endSize = 0.01f;
        p.startLifetime = 0.4f;
        p.startSpeed = 2.5f;
        p.emissionRate = 0.0f;
        // With no steady emission, the whole effect is this burst of 24; the limit of 48 leaves
        // room for a second burst while the first is still fading.
        p.burstCount = 24;
        p.shape = ParticleShape::Sphere;
        p.shapeRadius = 0.02f;
        p.gravityModifier = 0.6f;
        p.loop = false;
        p.duration = 0.1f;
        p.maxParticles = 48;
        p.blend = BlendMode::Additive;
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
        break;
    case EffectKind::Confetti:
        p.startColor = color;
        p.endColor = glm::vec4(glm::vec3(color), 0.0f);
        p.startSize = 0.08f;
        // Confetti keeps its size and disappears through alpha alone.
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
        p.blend = BlendMode::Alpha;
        break;
    }
}

ParticleSystem* MakeEffect(Transform* parent, EffectKind kind, glm::vec4 color) {
    // The names are indexed by the enum's value, so their order must match EffectKind and a new
    // kind needs an entry here.
    const char* names[] = {"Fire", "Sparks", "GoalBurst", "Confetti"};
    GameObject* go = GameObject::Create(names[static_cast<int>(kind)], parent);
    auto* p = go->AddComponent<ParticleSystem>();
    SetupEffect(*p, kind, color);
    if (p->playOnAwake) p->Play();
    return p;
}

}  // namespace swish::art

// Small camera-facing sprites that are born, move, fade and die: flames on a ball on fire, sparks
// off the board, bursts on a goal. Simulated on the CPU each frame and drawn as one batch.
// Effects draw their chances from their own generator so that they never disturb the game's
// seeded random numbers.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

enum class ParticleShape {
    Sphere,  // in every direction from a ball of `shapeRadius`
    Cone,    // up the object's +y axis within `coneAngle` degrees, from a disc of `shapeRadius`
};

class ParticleSystem : public Behaviour {
public:
    // Settings (read when particles are born).
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour at the end of a particle's life
    float startSize = 0.2f;                      // metres across
    float endSize = 0.05f;
    float startLifetime = 1.0f;                  // seconds
    float lifetimeVariance = 0.3f;               // ± fraction of the lifetime
    float startSpeed = 1.0f;                     // metres per second
    float speedVariance = 0.3f;                  // ± fraction of the speed
    float emissionRate = 20.0f;                  // particles per second while playing
    int burstCount = 0;                          // particles born at once on Play
    float duration = 1.0f;                       // seconds of emission when not looping
    bool loop = true;
    bool playOnAwake = false;                    // plays whenever its object is shown
    float gravityModifier = 0.0f;                // times 9.81 m/s² downwards
    float drag = 0.0f;                           // fraction of speed lost per second
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.1f;
    float coneAngle = 20.0f;
    bool worldSpace = true;     // born particles stay where they were born as the object moves
    bool useUnscaledTime = false;
    int maxParticles = 200;
    BlendMode blend = BlendMode::Additive;
    // The picture each particle shows (its alpha shapes it); none: a soft round dot.
    std::shared_ptr<const Image> texture;

    void Play();   // starts emitting (and the burst); restarts a finished effect
    void Stop();   // stops emitting; living particles finish their lives
    void Clear();  // removes every living particle
    void Emit(int count);
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    std::size_t particleCount() const { return _particles.size(); }
    void Seed(std::uint32_t seed) { _random.seed(seed); }

    struct Particle {
        glm::vec3 position;  // world space, or local when !worldSpace
        glm::vec3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float sizeScale = 1.0f;
        float spin = 0.0f;
    };
    const std::vector<Particle>& particles() const { return _particles; }
    // Advances the simulation; Update calls it with the frame's time.
    void Simulate(float dt);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    float Spread(float variance);
    std::vector<Particle> _particles;
    std::mt19937 _random{0x5EEDu};
    bool _playing = false;
    bool _emitting = false;
    float _elapsed = 0.0f;
    float _toEmit = 0.0f;
};

}  // namespace swish

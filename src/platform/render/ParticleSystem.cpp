/*
 * Runs a small particle simulation. Play starts emission and fires the burst, Update hands the
 * frame's time to Simulate, and Simulate turns the rate into whole particles for Emit, then ages,
 * moves and removes the living ones. Stop and the end of a non-looping run halt emission only, so
 * IsAlive stays true until the last particle is gone.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace swish {

void ParticleSystem::OnEnable() {
    // As an effect object is shown (a ball's flames switched on), it starts by itself.
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A hidden effect shows nothing when it comes back: a fire switched off must not flash its old
    // flames when switched on again.
    Clear();
    _playing = _emitting = false;
}

void ParticleSystem::Play() {
    _playing = true;
    _emitting = true;
    // Particles still alive from an earlier run are kept; only the clock and the emission
    // remainder restart.
    _elapsed = 0.0f;
    _toEmit = 0.0f;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() {
    _emitting = false;
    _playing = false;
}

void ParticleSystem::Clear() { _particles.clear(); }

// A variance of 0.3 gives a factor between 0.7 and 1.3.
float ParticleSystem::Spread(float variance) {
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    return 1.0f + variance * d(_random);
}

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform* t = transform();
    // The cap drops the excess: with 195 of 200 alive, Emit(10) adds 5.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        glm::vec3 dir, origin;
        if (shape == ParticleShape::Sphere) {
            // Evenly chosen heights z spread directions evenly over the sphere; evenly chosen
            // polar angles would crowd the poles.
            const float z = unit(_random) * 2.0f - 1.0f, a = unit(_random) * glm::two_pi<float>();
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = {r * std::cos(a), z, r * std::sin(a)};
            origin = dir * shapeRadius * unit(_random);
        } else {
            const float a = unit(_random) * glm::two_pi<float>();
            // The square roots here and for the origin spread points evenly over a disc's area
            // instead of bunching them in the middle.
            const float spread = std::tan(glm::radians(coneAngle)) * std::sqrt(unit(_random));
            dir = glm::normalize(glm::vec3(std::cos(a) * spread, 1.0f, std::sin(a) * spread));
            const float rr = shapeRadius * std::sqrt(unit(_random));
            origin = {std::cos(a) * rr, 0.0f, std::sin(a) * rr};
        }
        Particle p;
        p.velocity = dir * startSpeed * Spread(speedVariance);
        p.position = origin;
        if (worldSpace && t) {
            p.position = t->TransformPoint(origin);
            p.velocity = t->TransformDirection(p.velocity);
        }
        p.lifetime = std::max(0.05f, startLifetime * Spread(lifetimeVariance));
        p.sizeScale = Spread(0.25f);
        p.spin = unit(_random) * glm::two_pi<float>();
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    if (_emitting) {
        _elapsed += dt;
        _toEmit += emissionRate * dt;
        // Only whole particles are born and the fraction is carried over: a rate of 20 at 60 steps
        // per second adds a third each step, which would otherwise round down to none every time.
        const int n = static_cast<int>(_toEmit);
        _toEmit -= static_cast<float>(n);
        Emit(n);
        if (!loop && _elapsed >= duration) {
            _emitting = false;
            _playing = false;
        }
    }
    const glm::vec3 gravity{0.0f, -9.81f * gravityModifier, 0.0f};
    // Clamped so that strong drag over a long step stops particles instead of reversing them; drag
    // 2 with dt 0.1 keeps 0.8 of the velocity.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

}  // namespace swish

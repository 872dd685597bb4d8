// Base of a ball in play: its body, its voice, and the three static relays through which the
// shooters hear every contact of every ball (and keep only their own current ball's).
#pragma once

#include <string>

#include "core/Event.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class AudioSource;
class Rigidbody;
class SphereCollider;

// What the ball's voice was last asked to play, with the pitch and volume it was given.
struct BallVoice {
    float pitch = 1.0f;
    float volume = 1.0f;
    std::string lastSound;  // the last sound list asked for, for the report and tests
    int lastIndex = -1;     // -1: a random clip of the list
    float lastScale = 0.0f;
    int plays = 0;
    const void* lastClip = nullptr;  // the clip that was played, when one was
};

class BallCoreBase : public Behaviour {
public:
    static inline Event<BallCoreBase*, const Collision&> EventCollisionEnter;
    static inline Event<BallCoreBase*, Collider&> EventTriggerEnter;
    static inline Event<BallCoreBase*, const Collision&> EventCollisionStay;

    void Awake() override;

    Rigidbody* rigidbody() const { return _rigidbody; }
    SphereCollider* sphere() const { return _sphere; }
    AudioSource* audioSource() const { return _audio; }
    const BallVoice& voice() const { return _voice; }
    float speed() const;

    // 1.15 at rest down to 0.99 at 8 m/s and above: faster impacts sound lower.
    static float ImpactPitch(float speed);
    // One clip of the named sound (its files in assets/sounds), at random or by index, on the
    // ball's own positional source.
    void PlayRandomClip(const std::string& sound, float volumeScale);
    void PlayClip(const std::string& sound, int index);

protected:
    void Play(const std::string& sound, int index, float volumeScale);

    Rigidbody* _rigidbody = nullptr;
    SphereCollider* _sphere = nullptr;
    AudioSource* _audio = nullptr;
    BallVoice _voice;
};

}  // namespace swish

/*
 * Carries a ball from its holder's hand to its removal from play and gives it a voice. Hold
 * freezes the body, Shoot detaches and launches it, and a floor contact or SetDropDown sets
 * dropDown, which lets Update count down and deactivate the object. OnEnable clears that state, so
 * the same object can be used again. Contacts are passed on through the static events with the
 * ball as first argument, so a listener can tell whose contact it is.
 */
#include "shooting/BallCore.h"

#include <algorithm>
#include <map>

#include "audio/AudioAssistant.h"
#include "core/Random.h"
#include "platform/audio/AudioSource.h"

#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"

namespace swish {

namespace {
// The sound player's list of the sound: the ball plays what the catalogue holds, on its own
// source. No player or no such sound: nothing.
const std::vector<std::shared_ptr<AudioClip>>* Clips(const std::string& sound) {
    if (!AudioAssistant::share) return nullptr;
    const Sound* s = AudioAssistant::share->GetSoundByName(sound);
    return s ? &s->clips : nullptr;
}
}  // namespace

void BallCoreBase::Awake() {
    _rigidbody = GetComponent<Rigidbody>();
    _sphere = GetComponent<SphereCollider>();
    _audio = GetComponent<AudioSource>();
    _voice.volume = AudioAssistant::SoundOn() ? 1.0f : 0.0f;
    if (_audio) _audio->volume = _voice.volume;
}

float BallCoreBase::speed() const { return _rigidbody ? glm::length(_rigidbody->velocity()) : 0.0f; }

// The speed is capped at 8 so that hard hits stop lowering the pitch: 5 m/s gives 1.15 - 0.1 =
// 1.05.
float BallCoreBase::ImpactPitch(float speed) { return 1.15f - std::min(speed, 8.0f) / 50.0f; }

void BallCoreBase::PlayRandomClip(const std::string& sound, float volumeScale) { Play(sound, -1, volumeScale); }

void BallCoreBase::PlayClip(const std::string& sound, int index) { Play(sound, index, 1.0f); }

void BallCoreBase::Play(const std::string& sound, int index, float volumeScale) {
    // The request is recorded before the early returns below, so the voice shows what was asked
    // for even when nothing sounds; lastClip stays null unless a clip is really played.
    _voice.pitch = ImpactPitch(speed());
    _voice.volume = AudioAssistant::SoundOn() ? 1.0f : 0.0f;
    _voice.lastSound = sound;
    _voice.lastIndex = index;
    _voice.lastScale = volumeScale;
    ++_voice.plays;
    _voice.lastClip = nullptr;
    if (!_audio) return;
    _audio->pitch = _voice.pitch;
    _audio->volume = _voice.volume;
    const auto* clips = Clips(sound);
    if (!clips || clips->empty()) return;  // a sound without files: logged by the loader
    const int n = static_cast<int>(clips->size());
    // A negative index picks a random clip; an explicit one past the end of the list plays
    // nothing.
    const int i = index < 0 ? Random::Range(0, n) : index;
    if (i >= n) return;
    const auto& clip = (*clips)[static_cast<std::size_t>(i)];
    _voice.lastClip = clip.get();
    _audio->PlayOneShot(clip, volumeScale);
}

// ---------------------------------------------------------------------------------------------

void BallCore::OnEnable() {
    dropDown = false;
    delayTimer = 0.0f;
}

void BallCore::Update() {
    if (!dropDown) return;
    delayTimer += Time::deltaTime;
    // The limit must be passed, not just reached: with frames of 0.25 s the ball goes on the
    // fifth, at 1.25 s.
    if (delayTimer > k_FadeOutSeconds) {
        dropDown = false;
        delayTimer = 0.0f;
        gameObject()->SetActive(false);
    }
}

void BallCore::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Floor")) {
        // The timer is left alone here, so further bounces on the floor do not prolong the
        // countdown.
        dropDown = true;
        if (_effect) _effect->SetActive(false);
    }
    EventCollisionEnter.Raise(this, collision);
}

void BallCore::OnCollisionStay(const Collision& collision) { EventCollisionStay.Raise(this, collision); }

void BallCore::OnTriggerEnter(Collider& other) { EventTriggerEnter.Raise(this, other); }

void BallCore::Hold() {
    if (_rigidbody) _rigidbody->SetKinematic(true);
}

void BallCore::Shoot(const glm::vec3& vel) {
    // The ball leaves its holder: a flying ball must not follow the shooter to the next spot.
    transform()->SetParent(nullptr, true);
    if (_rigidbody) {
        // Hold left the body kinematic; it must be dynamic again before the launch velocity can
        // carry it.
        _rigidbody->SetKinematic(false);
        _rigidbody->SetVelocity(vel);
        // The spin grows with the upward part of the launch: a vel.y of 7 turns the ball at -7
        // about its right axis, a level throw not at all.
        _rigidbody->SetAngularVelocity(transform()->right() * -vel.y);
    }
    if (!_ballTrail && !fireShowing()) {
        _ballTrail = Resources::Instantiate("Ball Trail", transform());
        if (_ballTrail) {
            Transform* t = _ballTrail->transform();
            t->localPosition = glm::vec3(0.0f);
            t->localScale = glm::vec3(1.0f);
            t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
}

bool BallCore::fireShowing() const { return _effect && _effect->activeSelf(); }

void BallCore::BallFire(bool on) {
    // The effect is chosen on the first call and kept: the profile's own, or the template's flames
    // when none is named or it cannot be created.
    if (!_effect) {
        if (!_pf.gameEffect.empty()) _effect = Resources::Instantiate(_pf.gameEffect, transform());
        if (_effect) {
            _effect->transform()->localPosition = glm::vec3(0.0f);
            _effect->transform()->localScale = glm::vec3(1.0f);
        } else {
            _effect = fire;
        }
    }
    if (_effect) _effect->SetActive(on);
}

void BallCore::SetDropDown() {
    dropDown = true;
    if (_effect) _effect->SetActive(false);
}

}  // namespace swish

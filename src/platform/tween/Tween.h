// Tweens: a value moved from where it is to where it should be over a duration, with an ease,
// a delay, loops (restart or yoyo), callbacks, and scaled or real time. The engine advances every
// running tween once per frame, after LateUpdate; a tween bound to a scene object dies with it.
//
//   DOLocalMove(panel->transform(), {0, 40, 0}, 0.25f)->SetEase(Ease::OutBack)->OnComplete([] { ... });
//
// A tween captures its start value when it starts (after its delay), so tweens queued with delays
// pick up where the previous one left off.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/GameObject.h"
#include "platform/tween/Ease.h"

namespace swish {

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Ptr = std::shared_ptr<Tween>;
    // Receives eased progress (0 at the start value, 1 at the end value; eases may overshoot).
    using Apply = std::function<void(float)>;

    Tween(float duration, Apply apply, std::function<void()> capture);

    Ptr SetEase(Ease ease);
    Ptr SetDelay(float seconds);
    // `loops` plays in all; -1 repeats forever. A yoyo loop plays back towards the start.
    Ptr SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on real time, unaffected by the time scale (menus over a paused match).
    Ptr SetUpdate(bool ignoreTimeScale);
    // Binds the tween to an object: destroying the object kills the tween, and KillTweens finds it.
    Ptr SetTarget(GameObject* target);
    Ptr OnStart(std::function<void()> callback);
    Ptr OnUpdate(std::function<void()> callback);
    Ptr OnComplete(std::function<void()> callback);

    // Stops the tween; with `complete` it first jumps to its end value and calls its completion.
    void Kill(bool complete = false);
    void Pause() { _paused = true; }
    void Play() { _paused = false; }

    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && !_paused; }
    float duration() const { return _duration; }
    float Elapsed() const { return _elapsed; }  // seconds played since the delay ended
    Ease ease() const { return _ease; }
    bool ignoresTimeScale() const { return _ignoreTimeScale; }
    GameObject* target() const { return _target.get(); }
    bool hasTarget() const { return _hasTarget; }

    // Advances by `seconds`; returns false once the tween is over. Called by the engine's tween pass.
    bool Advance(float seconds);

private:
    float FinalProgress() const;
    void Finish();

    float _duration;
    Apply _apply;
    std::function<void()> _capture;
    std::function<void()> _onStart, _onUpdate, _onComplete;
    Ease _ease = Ease::OutQuad;
    float _delay = 0.0f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _ignoreTimeScale = false;
    Weak<GameObject> _target;
    bool _hasTarget = false;
    bool _started = false;
    bool _paused = false;
    bool _killed = false;
    bool _fresh = true;  // made this frame: starts counting on the next one
    float _elapsed = 0.0f;
};

using TweenPtr = Tween::Ptr;

// The running tweens of the current engine.
class Tweens {
public:
    // Starts a tween of any value that can be blended: float, glm::vec2, vec3 or vec4.
    template <typename T>
    static TweenPtr To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration);
    // Calls `callback` once after `delay` seconds.
    static TweenPtr DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
    // Runs `apply` with eased progress 0..1 over `duration`; the building block of the others.
    static TweenPtr Custom(float duration, Tween::Apply apply, std::function<void()> capture = {});

    // Kills every tween bound to `target`; returns how many.
    static int Kill(GameObject* target, bool complete = false);
    static void KillAll();
    static std::size_t ActiveCount();
    static bool IsTweening(GameObject* target);

private:
    friend class Tween;
    static TweenPtr Add(TweenPtr tween);
};

// Transform tweens; each is bound to the transform's object.
TweenPtr DOMove(Transform* t, glm::vec3 to, float duration);
TweenPtr DOLocalMove(Transform* t, glm::vec3 to, float duration);
TweenPtr DOLocalMoveX(Transform* t, float to, float duration);
TweenPtr DOLocalMoveY(Transform* t, float to, float duration);
// Turns the shortest way to the rotation given by Euler angles in degrees.
TweenPtr DORotate(Transform* t, glm::vec3 eulerDegrees, float duration);
TweenPtr DOLocalRotate(Transform* t, glm::vec3 eulerDegrees, float duration);
TweenPtr DOScale(Transform* t, glm::vec3 to, float duration);
TweenPtr DOScale(Transform* t, float to, float duration);
// A pulse: scales to `to` and back once.
TweenPtr DOPunchScale(Transform* t, float to, float duration);
// Moves along a smooth curve (Catmull-Rom) from where the object is through `points`, at an even
// speed along the curve.
TweenPtr DOPath(Transform* t, std::vector<glm::vec3> points, float duration, bool local = false);

// Smooth curve through points, evaluated by arc length (0..1); shared by path tweens and their tests.
class SmoothPath {
public:
    explicit SmoothPath(std::vector<glm::vec3> points);
    glm::vec3 Evaluate(float t) const;
    float length() const { return _length; }

private:
    glm::vec3 Segment(std::size_t i, float u) const;
    std::vector<glm::vec3> _points;
    std::vector<float> _arc;  // cumulative length at each sample
    std::vector<std::pair<std::size_t, float>> _samples;
    float _length = 0.0f;
};

// The visible prefix of `text` after typing `count` characters: markup tags such as
// <color=#ff0000>…</color> appear whole and count as nothing, and multi-byte characters stay whole.
std::string TypedPrefix(const std::string& text, std::size_t count);
// Number of characters TypedPrefix counts in `text`.
std::size_t TypedLength(const std::string& text);

// Implementation of the template.
namespace detail {
inline float BlendValue(float a, float b, float t) { return a + (b - a) * t; }
template <typename V>
V BlendValue(const V& a, const V& b, float t) { return a + (b - a) * t; }
}  // namespace detail

template <typename T>
TweenPtr Tweens::To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
    auto start = std::make_shared<T>();
    return Custom(
        duration, [setter, start, end](float p) { setter(detail::BlendValue(*start, end, p)); },
        [getter, start] { *start = getter(); });
}

}  // namespace swish

/*
 * Keeps one process-wide list of tweens and moves each active one forward from the engine's tween
 * hook. The factory functions build a tween out of two closures, one that captures the start value
 * and one that applies eased progress, and Add puts it on the list. Tick then calls Advance, which
 * waits out the delay, captures, applies, and hands over to Finish when the last loop is played.
 * Capture has to run before the first apply, because both closures share the stored start. The
 * arc-length curve behind path tweens and the character counting for typed text are here too.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace swish {

namespace {

// A killed tween can stay in the list until the next Tick erases it, so readers test IsActive
// instead of trusting the size.
struct Registry {
    std::vector<TweenPtr> tweens;
    Engine* engine = nullptr;
};

Registry& Reg() {
    static Registry r;
    return r;
}

// Lives inside the engine's tween hook: when the engine goes, the hook and this go with it, and the
// tweens of that engine are dropped instead of being run by the next one.
struct EngineGuard {
    ~EngineGuard() {
        Registry& r = Reg();
        r.engine = nullptr;
        // The list is emptied before the tweens are destroyed at the end of this scope, so a
        // destructor of something captured in a callback finds an empty registry, not one half
        // torn down.
        auto dying = std::move(r.tweens);
        r.tweens.clear();
    }
};

void Tick() {
    Registry& r = Reg();
    // Callbacks may start or kill tweens; work on a copy and drop the finished ones afterwards.
    const std::vector<TweenPtr> running = r.tweens;
    // Tweens started by a callback are not in the copy and get their first Advance in the next
    // pass; tweens killed by a callback are still in it, hence the IsActive test.
    for (const TweenPtr& t : running) {
        if (!t->IsActive()) continue;
        t->Advance(t->ignoresTimeScale() ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    std::erase_if(r.tweens, [](const TweenPtr& t) { return !t->IsActive(); });
}

void EnsureHook() {
    Registry& r = Reg();
    Engine* e = Engine::current();
    if (!e || r.engine == e) return;
    r.tweens.clear();
    r.engine = e;
    // The hook's closure owns the guard through a shared pointer, so copies of the closure share
    // one guard and it acts only when the last copy is gone.
    auto guard = std::make_shared<EngineGuard>();
    e->AddHook(EnginePhase::Tween, [guard] { Tick(); });
}

}  // namespace

Tween::Tween(float duration, Apply apply, std::function<void()> capture)
    : _duration(std::max(0.0f, duration)), _apply(std::move(apply)), _capture(std::move(capture)) {}

// Like the other setters, returns an owning pointer for chaining, which requires that the tween is
// already held by a shared_ptr.
TweenPtr Tween::SetEase(Ease ease) {
    _ease = ease;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
    _delay = std::max(0.0f, seconds);
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1 (forever) and 0 becomes 1, so the rest of the code can take
    // _loops >= 0 to mean at least one play.
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
    return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool ignoreTimeScale) {
    _ignoreTimeScale = ignoreTimeScale;
    return shared_from_this();
}
TweenPtr Tween::SetTarget(GameObject* target) {
    // _hasTarget remembers that a target was set, which lets Advance tell a destroyed target from
    // a tween that was never bound. Passing null unbinds.
    _target = Weak<GameObject>(target);
    _hasTarget = target != nullptr;
    return shared_from_this();
}
TweenPtr Tween::OnStart(std::function<void()> callback) {
    _onStart = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return shared_from_this();
}

// An even number of yoyo plays ends back at the start: with 2 loops, (2 - 1) % 2 is 1 and the
// result is progress 0; with 3 loops it is progress 1.
float Tween::FinalProgress() const {
    if (_loopType == LoopType::Yoyo && _loops > 0 && (_loops - 1) % 2 == 1) return Evaluate(_ease, 0.0f);
    return Evaluate(_ease, 1.0f);
}

void Tween::Finish() {
    // Completing a tween still in its delay has to capture first, or apply would blend from a
    // start value that was never read.
    if (!_started) {
        _started = true;
        if (_onStart) _onStart();
        if (_capture) _capture();
    }
    if (_apply) _apply(FinalProgress());
    // Set before the callbacks run, so a Kill from inside them returns at once and cannot finish
    // the tween a second time.
    _killed = true;
    if (_onUpdate) _onUpdate();
    if (_onComplete) {
        auto done = std::move(_onComplete);
        done();
    }
}

void Tween::Kill(bool complete) {
    if (_killed) return;
    // An endless tween has no final value to jump to, so it just stops, without its completion
    // callback.
    if (complete && _loops >= 0) {
        Finish();
        return;
    }
    _killed = true;
}

bool Tween::Advance(float seconds) {
    if (_killed) return false;
    if (_hasTarget && !_target) {
        _killed = true;
        return false;
    }
    if (_paused) return true;
    if (_fresh) {
        _fresh = false;
        return true;
    }
    float step = seconds;
    if (!_started) {
        if (_delay > step) {
            _delay -= step;
            return true;
        }
        // The part of the frame left after the delay counts as play time: with 0.1 s of delay left
        // and a 0.25 s step, the tween starts 0.15 s in.
        step -= _delay;
        _delay = 0.0f;
        _started = true;
        if (_onStart) _onStart();
        if (_capture) _capture();
    }
    _elapsed += step;
    // With no duration there is nothing to divide by: a finite tween ends on the spot, an endless
    // one holds its end value every frame.
    if (_duration <= 0.0f) {
        if (_loops >= 0) {
            Finish();
            return false;
        }
        if (_apply) _apply(Evaluate(_ease, 1.0f));
        return true;
    }
    // A hair of tolerance so that ten frames of 0.1 s finish a 1 s tween on the tenth frame.
    const float played = _elapsed / _duration;
    const auto loop = static_cast<long>(std::floor(played + 1e-5f));
    if (_loops >= 0 && loop >= _loops) {
        Finish();
        return false;
    }
    // The tolerance can round `loop` up past `played`, making the difference slightly negative;
    // the clamp turns that into 0. For a 1 s yoyo tween at 1.25 s, loop is 1 and local is 0.25,
    // which the next line mirrors to 0.75.
    float local = std::clamp(played - static_cast<float>(loop), 0.0f, 1.0f);
    if (_loopType == LoopType::Yoyo && loop % 2 == 1) local = 1.0f - local;
    if (_apply) _apply(Evaluate(_ease, local));
    if (_onUpdate) _onUpdate();
    // The apply or update callback may have killed the tween.
    return !_killed;
}

TweenPtr Tweens::Add(TweenPtr tween) {
    // Must come before the push: hooking a new engine clears the list and would drop the tween
    // just added.
    EnsureHook();
    Reg().tweens.push_back(tween);
    return tween;
}

TweenPtr Tweens::Custom(float duration, Tween::Apply apply, std::function<void()> capture) {
    return Add(std::make_shared<Tween>(duration, std::move(apply), std::move(capture)));
}

TweenPtr Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // Without duration or apply, the tween completes in the same Advance that uses up its delay.
    return Custom(0.0f, {})->SetDelay(delay)->SetUpdate(ignoreTimeScale)->OnComplete(std::move(callback));
}

int Tweens::Kill(GameObject* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Completion callbacks can add tweens and so reallocate the list, hence the copy. Tweens they
    // start for the same target are neither killed nor counted.
    const std::vector<TweenPtr> running = Reg().tweens;
    for (const TweenPtr& t : running) {
        if (t->IsActive() && t->target() == target) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

void Tweens::KillAll() {
    const std::vector<TweenPtr> running = Reg().tweens;
    // Marks each tween as killed before the list is cleared, so handles kept elsewhere turn
    // inactive and a Tick under way skips them. No completion callbacks run.
    for (const TweenPtr& t : running) t->Kill(false);
    Reg().tweens.clear();
}

std::size_t Tweens::ActiveCount() {
    return static_cast<std::size_t>(
        std::count_if(Reg().tweens.begin(), Reg().tweens.end(), [](const TweenPtr& t) { return t->IsActive(); }));
}

bool Tweens::IsTweening(GameObject* target) {
    return std::any_of(Reg().tweens.begin(), Reg().tweens.end(),
                       [target](const TweenPtr& t) { return t->IsActive() && t->target() == target; });
}

// ---------------------------------------------------------------------------------------------

namespace {

TweenPtr Vec3Tween(Transform* t, glm::vec3 to, float duration, std::function<glm::vec3(Transform*)> get,
                   std::function<void(Transform*, glm::vec3)> set) {
    // The closures hold a raw Transform pointer and use it only while the owner is alive. The
    // check in Advance is not enough, since Kill with completion skips it and a start callback may
    // destroy the object just before the capture.
    Weak<GameObject> owner(t->gameObject());
    return Tweens::To<glm::vec3>(
               [t, get, owner]() { return owner ? get(t) : glm::vec3(0.0f); },
               [t, set, owner](const glm::vec3& v) {
                   if (owner) set(t, v);
               },
               to, duration)
        ->SetTarget(t->gameObject());
}

TweenPtr RotationTween(Transform* t, glm::vec3 euler, float duration, bool local) {
    // Shared by both closures: the capture writes the starting rotation and apply reads it. Going
    // from 0 to 270 degrees about one axis turns 90 degrees backwards.
    auto start = std::make_shared<glm::quat>();
    const glm::quat end = QuatFromEuler(euler);
    Weak<GameObject> owner(t->gameObject());
    return Tweens::Custom(
               duration,
               [t, start, end, local, owner](float p) {
                   if (!owner) return;
                   // glm's slerp takes the short way round; eases that overshoot keep going past.
                   const glm::quat q = glm::normalize(glm::slerp(*start, end, p));
                   if (local)
                       t->localRotation = q;
                   else
                       t->SetRotation(q);
               },
               [t, start, local, owner] {
                   if (owner) *start = local ? t->localRotation : t->rotation();
               })
        ->SetTarget(t->gameObject());
}

}  // namespace

TweenPtr DOMove(Transform* t, glm::vec3 to, float duration) {
    return Vec3Tween(t, to, duration, [](Transform* x) { return x->position(); },
                     [](Transform* x, glm::vec3 v) { x->SetPosition(v); });
}

TweenPtr DOLocalMove(Transform* t, glm::vec3 to, float duration) {
    return Vec3Tween(t, to, duration, [](Transform* x) { return x->localPosition; },
                     [](Transform* x, glm::vec3 v) { x->localPosition = v; });
}

// Writes x alone, so it can run beside a tween of y on the same transform, each with its own ease.
TweenPtr DOLocalMoveX(Transform* t, float to, float duration) {
    Weak<GameObject> owner(t->gameObject());
    return Tweens::To<float>([t, owner] { return owner ? t->localPosition.x : 0.0f; },
                             [t, owner](const float& v) {
                                 if (owner) t->localPosition.x = v;
                             },
                             to, duration)
        ->SetTarget(t->gameObject());
}

TweenPtr DOLocalMoveY(Transform* t, float to, float duration) {
    Weak<GameObject> owner(t->gameObject());
    return Tweens::To<float>([t, owner] { return owner ? t->localPosition.y : 0.0f; },
                             [t, owner](const float& v) {
                                 if (owner) t->localPosition.y = v;
                             },
                             to, duration)
        ->SetTarget(t->gameObject());
}

TweenPtr DORotate(Transform* t, glm::vec3 eulerDegrees, float duration) {
    return RotationTween(t, eulerDegrees, duration, false);
}

TweenPtr DOLocalRotate(Transform* t, glm::vec3 eulerDegrees, float duration) {
    return RotationTween(t, eulerDegrees, duration, true);
}

TweenPtr DOScale(Transform* t, glm::vec3 to, float duration) {
    return Vec3Tween(t, to, duration, [](Transform* x) { return x->localScale; },
                     [](Transform* x, glm::vec3 v) { x->localScale = v; });
}

TweenPtr DOScale(Transform* t, float to, float duration) { return DOScale(t, glm::vec3(to), duration); }

TweenPtr DOPunchScale(Transform* t, float to, float duration) {
    // Two yoyo plays of half the duration: 0.2 s gives 0.1 s out and 0.1 s back. It returns to the
    // scale captured at its start, even if another tween was midway through changing it.
    return DOScale(t, to, duration / 2.0f)->SetLoops(2, LoopType::Yoyo);
}

TweenPtr DOPath(Transform* t, std::vector<glm::vec3> points, float duration, bool local) {
    // The curve begins where the object is when the tween starts, so it can only be built in the
    // capture. The outer shared pointer lets both closures see it and keeps them copyable, as
    // std::function requires.
    auto path = std::make_shared<std::unique_ptr<SmoothPath>>();
    Weak<GameObject> owner(t->gameObject());
    return Tweens::Custom(
               duration,
               [t, path, local, owner](float p) {
                   if (!owner || !*path) return;
                   const glm::vec3 v = (*path)->Evaluate(p);
                   if (local)
                       t->localPosition = v;
                   else
                       t->SetPosition(v);
               },
               [t, path, points = std::move(points), local, owner] {
                   if (!owner) return;
                   std::vector<glm::vec3> all;
                   all.push_back(local ? t->localPosition : t->position());
                   all.insert(all.end(), points.begin(), points.end());
                   *path = std::make_unique<SmoothPath>(std::move(all));
               })
        ->SetTarget(t->gameObject())
        ->SetEase(Ease::Linear);
}

// ---------------------------------------------------------------------------------------------

SmoothPath::SmoothPath(std::vector<glm::vec3> points) : _points(std::move(points)) {
    if (_points.empty()) _points.push_back(glm::vec3(0.0f));
    // _arc and _samples grow in step: entry k holds the length up to a sample and that sample's
    // segment and parameter. Three points give 1 + 2 * 24 = 49 entries.
    constexpr int kPerSegment = 24;
    glm::vec3 prev = _points.front();
    _arc.push_back(0.0f);
    _samples.push_back({0, 0.0f});
    for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
        for (int s = 1; s <= kPerSegment; ++s) {
            const float u = static_cast<float>(s) / kPerSegment;
            const glm::vec3 p = Segment(i, u);
            _length += glm::length(p - prev);
            prev = p;
            _arc.push_back(_length);
            _samples.push_back({i, u});
        }
    }
}

glm::vec3 SmoothPath::Segment(std::size_t i, float u) const {
    const std::size_t n = _points.size();
    const glm::vec3 p1 = _points[i];
    const glm::vec3 p2 = _points[std::min(i + 1, n - 1)];
    // The curve needs a neighbour on both sides, so at either end one is made by extending the
    // segment in a straight line. Two points alone therefore give a straight path. The result is
    // p1 at u = 0 and p2 at u = 1.
    const glm::vec3 p0 = i > 0 ? _points[i - 1] : p1 - (p2 - p1);
    const glm::vec3 p3 = i + 2 < n ? _points[i + 2] : p2 + (p2 - p1);
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

glm::vec3 SmoothPath::Evaluate(float t) const {
    if (_points.size() == 1 || _length <= 0.0f) return _points.front();
    const float target = std::clamp(t, 0.0f, 1.0f) * _length;
    const auto it = std::lower_bound(_arc.begin(), _arc.end(), target);
    // A target of 0 finds entry 0, which has no predecessor, so k starts at 1.
    const std::size_t k = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - _arc.begin()));
    if (k >= _arc.size()) return _points.back();
    const float a = _arc[k - 1], b = _arc[k];
    // Repeated points give samples of equal length, where the division would be by zero. Between
    // lengths 2.0 and 2.5, a target of 2.1 gives f = 0.2.
    const float f = b > a ? (target - a) / (b - a) : 0.0f;
    const auto [i0, u0] = _samples[k - 1];
    const auto [i1, u1] = _samples[k];
    // Samples that straddle a segment boundary start the next segment at u = 0.
    const float ua = i0 == i1 ? u0 : 0.0f;
    return Segment(i1, ua + (u1 - ua) * f);
}

// ---------------------------------------------------------------------------------------------

namespace {

// Reads the byte count from a UTF-8 lead byte, so 0xE2 gives 3. A stray continuation byte counts
// as 1, which keeps the callers' loops moving forward.
std::size_t CharLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

// Length of a markup tag starting at `i` ("<color=#ff0000>", "</color>"), or 0 when none starts here.
std::size_t TagLength(const std::string& s, std::size_t i) {
    if (s[i] != '<') return 0;
    const std::size_t close = s.find('>', i);
    if (close == std::string::npos) return 0;
    const std::string body = s.substr(i + 1, close - i - 1);
    const bool known = body.rfind("color=", 0) == 0 || body == "/color" || body == "b" || body == "/b" ||
                       body.rfind("size=", 0) == 0 || body == "/size";
    // An unknown or unclosed tag returns 0 and is typed out like ordinary text.
    return known ? close - i + 1 : 0;
}

}  // namespace

std::string TypedPrefix(const std::string& text, std::size_t count) {
    std::string out;
    std::size_t typed = 0, i = 0;
    while (i < text.size()) {
        if (const std::size_t tag = TagLength(text, i)) {
            out.append(text, i, tag);
            i += tag;
            continue;
        }
        // Tested after the tags, so those directly behind the last typed character are kept:
        // "<b>ab</b>c" with a count of 2 gives "<b>ab</b>".
        if (typed >= count) break;
        const std::size_t n = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
        out.append(text, i, n);
        i += n;
        ++typed;
    }
    return out;
}

// Steps through the text exactly as TypedPrefix does, and the two must change together: a prefix
// of this length is the whole text.
std::size_t TypedLength(const std::string& text) {
    std::size_t typed = 0, i = 0;
    while (i < text.size()) {
        if (const std::size_t tag = TagLength(text, i)) {
            i += tag;
            continue;
        }
        i += std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
        ++typed;
    }
    return typed;
}

}  // namespace swish

/*
 * Records the poses of the balls, tracked objects and net after each physics step, cuts the
 * seconds around a goal into a clip, and plays that clip back over the halted match. Two engine
 * hooks drive it: the fixed-step one feeds Sample, and the tween one feeds Advance, which
 * interpolates a pose, lays it on the court and moves the camera. A goal is only marked when it
 * falls and is cut later, by Sample or by the first request for the clip. Watch saves whatever
 * playback will change, and Stop must run to put it back. The button at the end hides its screen
 * while the replay runs and restores it through Watch's callback.
 */
#include "shooting/GoalReplay.h"

#include <algorithm>
#include <cmath>

#include "platform/l10n/Localization.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shooting/BallCoreBase.h"
#include "shooting/GameController.h"
#include "shooting/NetCore.h"
#include "shooting/ShootBase.h"
#include "ui/UiKit.h"

namespace swish {

namespace {
// After the physics step, so a tick's poses are the ones the step produced.
constexpr int kSampleOrder = 100;
// After the tweens, the last word before drawing: the replay's poses win over any game code.
constexpr int kPlayOrder = 1000;
// How far behind the ball the following camera rides, and how high above it.
constexpr float kFollowDistance = 2.8f;
constexpr float kFollowHeight = 0.45f;
constexpr float kFollowStiffness = 8.0f;  // per second

// Without a net a fixed point stands in, so the nearest-ball search and the camera still have a
// ring to work from.
glm::vec3 NetPosition() {
    if (NetCore* net = NetCore::share) return net->transform()->position();
    return glm::vec3(0.0f, 3.05f, 0.0f);
}
}  // namespace

void GoalReplay::Awake() { RegisterShare(this); }

// Without an engine nothing is registered, neither hooks nor events, and the handles keep their
// zeros.
void GoalReplay::OnEnable() {
    Engine* e = Engine::current();
    if (!e) return;
    _sampleHook = e->AddHook(EnginePhase::FixedStep, [this] { Sample(Time::fixedTime); }, kSampleOrder);
    // Playback counts unscaled time because Watch sets the time scale to 0, which would leave a
    // scaled delta at zero and freeze the replay on its first pose.
    _playHook = e->AddHook(EnginePhase::Tween, [this] {
        if (_watching) Advance(Time::unscaledDeltaTime);
    }, kPlayOrder);
    _goalHandle = ShootBase::EventOnGoal.Add([this](GoalType, ShootBase*) { MarkGoal(); });
    // A match starting again on the same court starts without a goal; its end keeps the last one,
    // and so does a relive, which goes on with the same match.
    _startHandle = GameController::EventGameStart.Add([this](bool started) {
        if (started && !GameController::RelivingNow()) Forget();
    });
}

// Stop comes first: with the hooks gone nothing would advance a running replay, and the match
// would stay at time scale 0 with recorded poses on its court.
void GoalReplay::OnDisable() {
    Stop();
    if (Engine* e = Engine::current()) {
        e->RemoveHook(_sampleHook);
        e->RemoveHook(_playHook);
    }
    ShootBase::EventOnGoal.Remove(_goalHandle);
    GameController::EventGameStart.Remove(_startHandle);
    _sampleHook = _playHook = _goalHandle = _startHandle = 0;
}

void GoalReplay::OnDestroy() { UnregisterShare(this); }

// Sampling pauses during a replay, since the court then shows recorded poses that must not enter
// the recording a second time.
void GoalReplay::Sample(double time) {
    // Nobody can watch a goal the result screens do not offer (a run without a window, unless it
    // replays one that had it): then the court keeps no poses at all.
    if (_watching || !offered) return;
    // Every fixed step keeps one tick and lets the oldest go: the one let go lends its lists.
    Tick tick;
    // Clearing the lists keeps their capacity, so once the recording spans its full length new
    // ticks seldom need to allocate.
    if (!_spare.empty()) {
        tick = std::move(_spare.back());
        _spare.pop_back();
        tick.balls.clear();
        tick.moving.clear();
        tick.net.clear();
    }
    tick.time = time;
    // Only active balls are recorded. Pose relies on this: a ball missing from a tick counts as
    // out of play at that moment.
    if (Engine* e = Engine::current())
        for (BallCoreBase* ball : e->FindObjectsOfType<BallCoreBase>())
            if (ball->gameObject()->activeInHierarchy())
                tick.balls.push_back({ball->gameObject(), ball->transform()->position(), ball->transform()->rotation()});
    for (const Weak<GameObject>& t : _tracked)
        if (GameObject* go = t.get()) tick.moving.push_back({go, go->transform()->position(), go->transform()->rotation()});
    if (NetCore* net = NetCore::share)
        if (net->cloth()) net->cloth()->CopyVertices(tick.net);
    _ticks.push_back(std::move(tick));
    // The tick just added carries the current time, so the loop stops at it at the latest and the
    // deque never runs empty. At time 10.0, ticks older than 4.0 go to the spares.
    while (_ticks.front().time < time - k_KeepSeconds) {
        _spare.push_back(std::move(_ticks.front()));
        _ticks.pop_front();
    }
    // A goal at 20.0 is cut on the first tick at or after 21.5. The recording then reaches back to
    // about 15.5, so the clip's start at 17.0 is still there; k_KeepSeconds must stay above
    // k_BeforeGoal plus k_AfterGoal.
    if (_goalPending && time >= _goalTime + k_AfterGoal) Keep();
}

// A second goal before the first is cut replaces its time and ball, so only the later one becomes
// a clip. Until that cut, the previous clip stays in place.
void GoalReplay::MarkGoal() {
    if (!offered) return;
    _goalPending = true;
    _goalTime = Time::fixedTime;
    // The ball that scored is the one nearest the ring now.
    _goalBall = Weak<GameObject>();
    // Distances come from the newest recorded tick, not from the live transforms. With no tick
    // recorded yet the ball stays unset, and FollowBall falls back to another one.
    float best = 1e9f;
    const glm::vec3 ring = NetPosition();
    if (!_ticks.empty())
        for (const BallPose& b : _ticks.back().balls)
            if (const float d = glm::distance(b.position, ring); d < best) {
                best = d;
                _goalBall = b.ball;
            }
}

void GoalReplay::Forget() {
    _goalPending = false;
    _clip = Clip();
}

// Ticks are copied, not moved, because the recording goes on and a following goal may need the
// same seconds. Both ends of the range are inclusive.
void GoalReplay::Keep() {
    _goalPending = false;
    _clip = Clip();
    _clip.goalTime = _goalTime;
    _clip.ball = _goalBall;
    for (const Tick& t : _ticks)
        if (t.time >= _goalTime - k_BeforeGoal && t.time <= _goalTime + k_AfterGoal) _clip.ticks.push_back(t);
}

// Asking early settles the clip for good: requested 0.4 seconds after the goal, it ends there, and
// later ticks are not added because the goal is no longer pending.
const GoalReplay::Clip& GoalReplay::LastGoal() {
    if (_goalPending) Keep();
    return _clip;
}

// For a goal at 20.0, times from 19.5 up to but not including 20.0 give 0.25, so that half second
// of clip takes two real seconds. At 20.0 full speed returns.
float GoalReplay::SpeedAt(double t, double goalTime) {
    return t >= goalTime - k_SlowSeconds && t < goalTime ? k_SlowFactor : 1.0f;
}

GoalReplay::Tick GoalReplay::PoseAt(const Clip& clip, double t) {
    if (clip.ticks.empty()) return {};
    // Finds the first tick at or after t, which needs the ticks in ascending time. Times outside
    // the clip take its first or last tick, so past these checks a tick exists on both sides.
    const auto next = std::lower_bound(clip.ticks.begin(), clip.ticks.end(), t,
                                       [](const Tick& k, double at) { return k.time < at; });
    if (next == clip.ticks.begin()) return clip.ticks.front();
    if (next == clip.ticks.end()) return clip.ticks.back();
    const Tick& a = *(next - 1);
    const Tick& b = *next;
    // Here a.time < t <= b.time, so k is above 0 and at most 1. Ticks at 10.00 and 10.02 with t at
    // 10.005 give 0.25.
    const float k = static_cast<float>((t - a.time) / std::max(1e-9, b.time - a.time));
    // Poses are paired by object, not by index, because the lists change as balls come and go. A
    // ball only in the earlier tick holds its pose; one only in the later tick appears once t has
    // passed that tick. The null check keeps two destroyed balls from matching.
    const auto between = [k](const std::vector<BallPose>& from, const std::vector<BallPose>& to) {
        std::vector<BallPose> out;
        for (const BallPose& pa : from) {
            BallPose p = pa;
            for (const BallPose& pb : to)
                if (pb.ball.get() && pb.ball.get() == pa.ball.get()) {
                    p.position = glm::mix(pa.position, pb.position, k);
                    p.rotation = glm::slerp(pa.rotation, pb.rotation, k);
                }
            out.push_back(p);
        }
        return out;
    };
    Tick out;
    out.time = t;
    out.balls = between(a.balls, b.balls);
    out.moving = between(a.moving, b.moving);
    out.net = a.net;
    // Vertices are blended only when both ticks hold equally many; otherwise the earlier tick's
    // net stands as it is.
    if (a.net.size() == b.net.size())
        for (std::size_t i = 0; i < out.net.size(); ++i) out.net[i] = glm::mix(a.net[i], b.net[i], k);
    return out;
}

// On false nothing has been changed and done will never run, so the caller must undo its own
// preparations.
bool GoalReplay::Watch(std::function<void()> done) {
    if (_watching) return false;
    const Clip& clip = LastGoal();
    if (clip.empty()) return false;
    _watching = true;
    _done = std::move(done);
    _t = clip.start();
    _savedTimeScale = Time::timeScale;
    Time::timeScale = 0.0f;  // physics, timers and tweens of the match stand still
    // Everything the clip moves goes back where it stands now.
    _savedPose = Tick();
    // Walks all ticks, since an object may appear in only some of them, and saves each once.
    // Tracked objects land in the same balls list, so Stop restores everything in one loop.
    const auto save = [this](const BallPose& b) {
        GameObject* go = b.ball.get();
        if (!go) return;
        const bool seen = std::any_of(_savedPose.balls.begin(), _savedPose.balls.end(),
                                      [&](const BallPose& s) { return s.ball.get() == go; });
        if (!seen) _savedPose.balls.push_back({go, go->transform()->position(), go->transform()->rotation()});
    };
    for (const Tick& t : clip.ticks) {
        for (const BallPose& b : t.balls) save(b);
        for (const BallPose& b : t.moving) save(b);
    }
    // Keeps each ball's own active flag, the one SetActive changes. Tracked objects are left out
    // because Pose never shows or hides them.
    _savedShown.clear();
    for (const Tick& t : clip.ticks)
        for (const BallPose& b : t.balls)
            if (GameObject* go = b.ball.get();
                go && std::none_of(_savedShown.begin(), _savedShown.end(), [&](const auto& s) { return s.first.get() == go; }))
                _savedShown.emplace_back(b.ball, go->activeSelf());
    // The glide starts from the match camera's place, so the view moves to the ball without a
    // jump.
    if (Camera* cam = Camera::main()) {
        _savedCameraPosition = _cameraPosition = cam->transform()->position();
        _savedCameraRotation = cam->transform()->rotation();
    }
    // Poses the first moment at once instead of waiting for the next frame. It needs _watching
    // already set, and zero seconds leave the camera's position alone while turning it to the
    // ball.
    Advance(0.0f);
    return true;
}

void GoalReplay::Stop() {
    if (!_watching) return;
    // Cleared before anything else, so a Stop called from done returns at once and done may even
    // start a new replay.
    _watching = false;
    for (const BallPose& b : _savedPose.balls)
        if (GameObject* go = b.ball.get()) {
            go->transform()->SetPosition(b.position);
            go->transform()->SetRotation(b.rotation);
        }
    for (const auto& [ball, shown] : _savedShown)
        if (GameObject* go = ball.get(); go && go->activeSelf() != shown) go->SetActive(shown);
    _savedShown.clear();
    if (NetCore* net = NetCore::share)
        if (net->cloth()) net->cloth()->ClearPose();
    if (Camera* cam = Camera::main()) {
        cam->transform()->SetPosition(_savedCameraPosition);
        cam->transform()->SetRotation(_savedCameraRotation);
    }
    Time::timeScale = _savedTimeScale;
    // The callback is taken out of the member before it runs; a Watch started inside it can then
    // store its own without losing it.
    if (auto done = std::move(_done)) {
        _done = nullptr;
        done();
    }
}

// The speed is read at the old clip time and holds for the whole step, so a long frame may enter
// or leave slow motion slightly late.
void GoalReplay::Advance(float realSeconds) {
    if (!_watching) return;
    _t += static_cast<double>(realSeconds) * SpeedAt(_t, _clip.goalTime);
    // The last tick itself is still shown. After Stop the method must return, or a recorded pose
    // would be laid over the restored court.
    if (_t > _clip.end()) {
        Stop();
        return;
    }
    const Tick pose = PoseAt(_clip, _t);
    Pose(pose);
    FollowBall(pose, realSeconds);
}

void GoalReplay::Pose(const Tick& tick) {
    // A ball shows while it was in play at that moment, even when it has been put away since.
    for (const auto& [ball, shown] : _savedShown) {
        GameObject* go = ball.get();
        if (!go) continue;
        const bool inPlay = std::any_of(tick.balls.begin(), tick.balls.end(), [&](const BallPose& b) { return b.ball.get() == go; });
        if (go->activeSelf() != inPlay) go->SetActive(inPlay);
    }
    // Tracked objects go first, so moving one cannot shift a ball parented under it after that
    // ball has been placed.
    for (const std::vector<BallPose>* poses : {&tick.moving, &tick.balls})
        for (const BallPose& b : *poses)
            if (GameObject* go = b.ball.get()) {
                go->transform()->SetPosition(b.position);
                go->transform()->SetRotation(b.rotation);
            }
    if (NetCore* net = NetCore::share)
        if (net->cloth() && !tick.net.empty()) net->cloth()->ShowPose(tick.net);
}

void GoalReplay::FollowBall(const Tick& tick, float realSeconds) {
    Camera* cam = Camera::main();
    if (!cam) return;
    // Follows the scoring ball, or the first ball of the tick when the scorer is absent, unknown
    // or destroyed. With no ball at all the camera keeps its place.
    const BallPose* ball = nullptr;
    for (const BallPose& b : tick.balls)
        if (b.ball.get() && b.ball.get() == _clip.ball.get()) ball = &b;
    if (!ball && !tick.balls.empty()) ball = &tick.balls.front();
    if (!ball) return;
    const glm::vec3 ring = NetPosition();
    // Behind the ball as the match camera sees the court, so the hoop stays in the picture.
    glm::vec3 away = _savedCameraPosition - ring;
    away.y = 0.0f;
    // The direction comes from the saved match camera, so it holds still while the replay camera
    // moves. A camera straight above the ring leaves almost no horizontal part, and normalizing
    // that would give invalid numbers, hence the fixed direction.
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 wanted = ball->position + away * kFollowDistance + glm::vec3(0.0f, kFollowHeight, 0.0f);
    // Exponential easing makes the glide independent of frame rate: a 1/60 second step covers
    // about 12.5 percent of the gap, and two of them cover as much as one of 1/30. It runs on real
    // seconds, so slow motion does not slow the camera.
    const float k = 1.0f - std::exp(-kFollowStiffness * realSeconds);
    _cameraPosition = glm::mix(_cameraPosition, wanted, k);
    cam->transform()->SetPosition(_cameraPosition);
    // The ball in the middle of the picture, the hoop beyond it as it comes near.
    cam->transform()->LookAt(glm::mix(ball->position, ring, 0.1f));
}

namespace {

// Shows its button only while there is a goal to watch and nobody is watching it.
class WatchLastGoalButton : public Behaviour {
public:
    // Null until AddWatchLastGoalButton assigns it; a Refresh before that changes nothing.
    CanvasGroup* group = nullptr;
    void Update() override { Refresh(); }
    void OnEnable() override { Refresh(); }
    void Refresh() {
        const GoalReplay* replay = GoalReplay::share;
        const bool show = GoalReplay::offered && replay && replay->hasGoal() && !replay->watching();
        if (!group) return;
        // Hides by transparency and leaves the object active, so Update can bring the button back
        // when a goal arrives.
        group->alpha = show ? 1.0f : 0.0f;
        group->interactable = group->blocksRaycasts = show;
    }
};

// What covers the screen during the replay: a tag, a slow-motion mark, and a tap ends it.
class WatchingOverlay : public Behaviour {
public:
    GameObject* slowTag = nullptr;
    void Update() override {
        const GoalReplay* replay = GoalReplay::share;
        if (!replay || !replay->watching()) return;
        // Uses the same function as the playback, so the mark shows exactly while the clip runs
        // slow.
        if (slowTag) slowTag->SetActive(GoalReplay::SpeedAt(replay->clipTime(), replay->LastGoalTime()) < 1.0f);
    }
};

}  // namespace

Button* AddWatchLastGoalButton(Transform* parent, GameObject* screen, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    Button* button = UiKit::MakeButton(parent, "WatchLastGoal", Localization::Text("Text/Shooting/WATCH_LAST_GOAL"),
                                       ButtonKind::Secondary, anchor, size, pos);
    auto* watch = button->gameObject()->AddComponent<WatchLastGoalButton>();
    watch->group = button->gameObject()->AddComponent<CanvasGroup>();
    watch->Refresh();
    // Held weakly, because the screen may be destroyed while the button's handler still exists.
    Weak<GameObject> shown(screen);
    button->onClick.Add([shown] {
        GoalReplay* replay = GoalReplay::share;
        GameObject* s = shown.get();
        if (!replay || !s || replay->watching()) return;
        CanvasGroup* group = s->GetComponent<CanvasGroup>();
        if (!group) group = s->AddComponent<CanvasGroup>();
        // The values are remembered, not assumed, so the screen returns as it was even if it was
        // partly faded.
        const float alpha = group->alpha;
        const bool blocks = group->blocksRaycasts;
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
        // Over the hidden screen, on its canvas: a tap anywhere ends the replay.
        GameObject* overlay = UiKit::Fill(s->transform()->parent(), "WatchingLastGoal");
        UiImage* catcher = overlay->AddComponent<UiImage>();
        catcher->color = glm::vec4(0.0f);
        Button* skip = overlay->AddComponent<Button>();
        // Stop runs the callback given to Watch, which removes this overlay and restores the
        // screen; a tap needs no cleanup of its own.
        skip->onClick.Add([] {
            if (GoalReplay* r = GoalReplay::share) r->Stop();
        });
        UiKit::Label(overlay->transform(), "Tag", Localization::Text("Text/Shooting/REPLAY"), UiType::Heading, {0.5f, 1},
                     {400, 56}, {0, -90}, TextAnchor::MiddleCenter, UiColor::Text, true)
            ->dropShadow = true;
        auto* marks = overlay->AddComponent<WatchingOverlay>();
        marks->slowTag = UiKit::Label(overlay->transform(), "SlowMotion", Localization::Text("Text/Shooting/SLOW_MOTION"),
                                      UiType::Body, {0.5f, 1}, {400, 40}, {0, -146}, TextAnchor::MiddleCenter,
                                      UiColor::Primary, true)
                             ->gameObject();
        marks->slowTag->SetActive(false);
        UiKit::Label(overlay->transform(), "Skip", Localization::Text("Text/Shooting/TAP_TO_SKIP"), UiType::Small, {0.5f, 0},
                     {400, 36}, {0, 60}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
        // Weak again: the overlay or the screen may go away during the replay, and the callback
        // then skips it.
        Weak<GameObject> cover(overlay);
        Weak<CanvasGroup> restore(group);
        const bool started = replay->Watch([cover, restore, alpha, blocks] {
            if (GameObject* o = cover.get()) GameObject::Destroy(o);
            if (CanvasGroup* g = restore.get()) {
                g->alpha = alpha;
                g->blocksRaycasts = blocks;
            }
        });
        // A refused Watch never calls back, so the overlay and the hidden screen are undone here.
        if (!started) {
            GameObject::Destroy(overlay);
            group->alpha = alpha;
            group->blocksRaycasts = blocks;
        }
    });
    return button;
}

}  // namespace swish

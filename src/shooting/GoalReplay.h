// The last goal, watched again. The court keeps the last seconds of its balls' and its net's poses,
// physics tick by physics tick; once a goal falls, the seconds around it are kept as a clip. Played
// back, physics and game logic stand still (time scale 0) while the balls and the net take their
// recorded poses, the camera follows the ball, and the last half second before it drops through
// runs in slow motion. Nothing is simulated again, so the picture is what happened, and the match
// resumes exactly where it stood.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"

namespace swish {

class Button;
class Transform;

class GoalReplay : public Behaviour, public SharedInstance<GoalReplay> {
public:
    static constexpr double k_KeepSeconds = 6.0;     // how far back the court remembers
    static constexpr double k_BeforeGoal = 3.0;      // the clip: this long before the goal …
    static constexpr double k_AfterGoal = 1.5;       // … and this long after it
    static constexpr double k_SlowSeconds = 0.5;     // the slow part, just before the ball goes through
    static constexpr float k_SlowFactor = 0.25f;     // its speed
    // Whether result screens offer the replay: in a window (a headless run has nobody to watch).
    // Without it nothing is recorded and no goal is kept.
    static inline bool offered = false;

    struct BallPose {
        Weak<GameObject> ball;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Tick {
        double time = 0.0;  // fixed time of the physics tick
        std::vector<BallPose> balls;
        std::vector<BallPose> moving;  // the other tracked objects (a hoop that moves)
        std::vector<glm::vec3> net;
    };
    struct Clip {
        std::vector<Tick> ticks;
        double goalTime = 0.0;
        Weak<GameObject> ball;  // the ball that went through, which the camera follows
        bool empty() const { return ticks.empty(); }
        double start() const { return ticks.empty() ? 0.0 : ticks.front().time; }
        double end() const { return ticks.empty() ? 0.0 : ticks.back().time; }
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One physics tick's poses (the court calls it after each step).
    void Sample(double time);
    // Keeps the poses of an object that moves during play (a moving hoop), so the replay shows it
    // where it was.
    void Track(GameObject* object) { _tracked.push_back(object); }
    // A goal fell now: its clip is kept once the seconds after it are in.
    void MarkGoal();
    // Forgets the goals (a new match on the same court).
    void Forget();
    bool hasGoal() const { return _goalPending || !_clip.empty(); }
    // The last goal's clip, cut at what is recorded so far when its seconds after are not all in.
    const Clip& LastGoal();
    const std::deque<Tick>& recent() const { return _ticks; }

    // Plays the last goal's clip; `done` runs when it has ended or was stopped. False without a goal.
    bool Watch(std::function<void()> done);
    void Stop();
    bool watching() const { return _watching; }
    // Moves the playback on by `realSeconds` and poses the court (the engine does it every frame).
    void Advance(float realSeconds);
    double clipTime() const { return _t; }
    double LastGoalTime() const { return _clip.goalTime; }
    // How fast the clip runs at clip time `t`: slow in the last half second before the goal.
    static float SpeedAt(double t, double goalTime);
    // The poses of `clip` at time `t`, between its ticks.
    static Tick PoseAt(const Clip& clip, double t);

private:
    void Keep();
    void Pose(const Tick& tick);
    void FollowBall(const Tick& tick, float realSeconds);

    std::vector<Weak<GameObject>> _tracked;
    std::deque<Tick> _ticks;   // the last k_KeepSeconds, oldest first
    std::vector<Tick> _spare;  // ticks that fell out of them, whose lists the next ticks reuse
    bool _goalPending = false;
    double _goalTime = 0.0;
    Weak<GameObject> _goalBall;
    Clip _clip;

    bool _watching = false;
    double _t = 0.0;
    float _savedTimeScale = 1.0f;
    Tick _savedPose;
    // The clip's balls as they stood, shown or put away (a ball that scored is often back in its pool).
    std::vector<std::pair<Weak<GameObject>, bool>> _savedShown;
    glm::vec3 _savedCameraPosition{0.0f};
    glm::quat _savedCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _cameraPosition{0.0f};
    std::function<void()> _done;
    std::uint64_t _sampleHook = 0, _playHook = 0;
    std::uint64_t _goalHandle = 0, _startHandle = 0;
};

// The result screens' "Watch the last goal": a button on `parent` that shows while a goal can be
// watched; pressing it hides `screen` for the replay and brings it back after. Tapping the replay
// ends it early. The computer hand never presses it.
Button* AddWatchLastGoalButton(Transform* parent, GameObject* screen, glm::vec2 anchor, glm::vec2 pos,
                               glm::vec2 size = {300, 64});

}  // namespace swish

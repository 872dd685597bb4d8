// Base of every mode controller: the scene object that runs one match. It owns the match's three
// events, the start / stop / relive flow, the pause flag and the clocks shared by the modes (the
// hoop-bonus wait and the board-bonus timer). The controller of the current match is `share`.
#pragma once

#include <algorithm>
#include <vector>

#include "core/Event.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "shooting/GameLimit.h"
#include "shooting/ShootTypes.h"

namespace swish {

class GameSceneProfile;
class ShootBase;

class GameController : public Behaviour, public SharedInstance<GameController> {
public:
    static constexpr int pts_2 = 2;  // a goal that is not clean
    static constexpr int pts_3 = 3;  // a clean goal

    // The court, shooter and first spot are set up; the screen may start its ready sequence.
    static inline Event<> EventGameReady;
    // true: play starts or resumes; false: play stops.
    static inline Event<bool> EventGameStart;
    // True while a relive raises "game started": the match goes on, so what it has kept (the last
    // goal's replay) stays.
    static bool RelivingNow() { return s_reliving; }
    // Raised by pause and settings panels: true paused, false resumed.
    static inline Event<bool> EventGamePause;

    // The court being played, taken from the process-wide selection on the first frame.
    const GameSceneProfile* sceneData = nullptr;
    GameLimitType limitType = GameLimitType::NONE;

    void Awake() override;
    // While enabled the controller hears its shooters' launches, goals, misses and fire, and the
    // net burning, and hands them to the hooks below. Subclasses that override these call them.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    virtual void ResetHoopBonusCondition();
    virtual void StartGame();
    virtual void Restart();
    virtual void Relive(bool isVideo);
    virtual void GameOver();

    bool IsGameStarted() const { return _isGameStart; }
    // At most one relive a match is paid by a video.
    bool IsVideoReliveMax() const { return _videoReliveTimes > 0; }
    int videoReliveTimes() const { return _videoReliveTimes; }
    int hoopBonusCond() const { return _hoopBonusCond; }

    // Only sets the flag: controllers that honour it skip their per-frame work while it is set.
    void Pause() { _isPause = true; }
    void Resume() { _isPause = false; }
    bool IsPause() const { return _isPause; }

    // The pause screen: the flag, and the game's time stops, so the ball in flight, the camera, the
    // clocks and the board stand still (screens run on real time and stay live); EventGamePause
    // tells the screen to show or hide. ResumeMatch carries on from exactly where it stopped.
    void PauseMatch();
    void ResumeMatch();
    bool IsMatchPaused() const { return _matchPaused; }
    // A mode's screen that shows the pause screen on EventGamePause says so while it is enabled;
    // then the back key opens the pause screen during play and closes it again.
    static void AddPauseScreen() { ++s_pauseScreens; }
    static void RemovePauseScreen() { s_pauseScreens = std::max(0, s_pauseScreens - 1); }
    static int pauseScreens() { return s_pauseScreens; }

    float boardBonusInterval() const { return _boardBonusInterval; }
    float boardBonusUT() const { return _boardBonusUT; }
    bool boardBonusWillShow() const { return _boardBonusWillShow; }

protected:
    // The shooters of this match: the hooks hear these only (a leftover shooter of another scene,
    // or a replay's, is not the match's).
    void AddShooter(ShootBase* shooter);
    void ClearShooters() { _shooters.clear(); }
    bool IsOwnShooter(const ShootBase* shooter) const;

    // What the match's shooters report, one hook each; every mode controller overrides those it
    // plays by. A launch, a goal with its type, a miss, the fire lit or out, the net burned.
    virtual void OnShot(ShootBase* shooter) { (void)shooter; }
    virtual void OnGoal(GoalType type, ShootBase* shooter) { (void)type, (void)shooter; }
    virtual void OnMiss(ShootBase* shooter) { (void)shooter; }
    virtual void OnFire(ShootBase* shooter, bool isFire) { (void)shooter, (void)isFire; }
    virtual void OnNetBurned() {}

    // One frame of the board-bonus timer. True when a bonus should be drawn now: the interval
    // has passed since the last draw or bank shot, no bonus is on show and no ball is in flight
    // (a draw that is due waits for the ball to land).
    bool BoardBonusTimerStep(float deltaTime, bool bonusOnShow, bool ballInFlight);

    int _hoopBonusCond = 0;
    float _boardBonusInterval = 2.0f;
    float _boardBonusUT = 0.0f;
    bool _boardBonusWillShow = false;
    bool _isGameStart = false;
    int _videoReliveTimes = 0;
    static inline bool s_reliving = false;
    bool _isPause = false;

private:
    std::vector<ShootBase*> _shooters;
    EventSubscription<ShootBase*> _shotSub;
    EventSubscription<GoalType, ShootBase*> _goalSub;
    EventSubscription<ShootBase*> _missSub;
    EventSubscription<ShootBase*, bool> _fireSub;
    EventSubscription<> _netSub;
    EventHandle _videoHandle = 0;
    bool _matchPaused = false;
    float _timeScaleBeforePause = 1.0f;
    static inline int s_pauseScreens = 0;
};

}  // namespace swish

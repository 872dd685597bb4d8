/*
 * Carries a match through start, game over and relive, and turns the shooters' shared events into
 * hook calls that a mode can override. Shooter events pass a filter on the registered shooters,
 * while the net event carries no shooter and goes straight through. Pausing has two levels: a
 * plain flag, and a full pause that also stops Time::timeScale, which ResumeMatch or OnDestroy
 * then brings back.
 */
#include "shooting/GameController.h"

#include "bridge/GameSDKManager.h"
#include "core/Random.h"
#include "platform/input/Input.h"
#include "platform/runtime/Time.h"
#include "session/GameGlobal.h"
#include "shooting/BackboardCore.h"
#include "shooting/ShootBase.h"

namespace swish {

void GameController::Awake() {
    // The newest controller is the current match's, even while an old scene is still unloading.
    share = this;
    // A relive video watched to the end relives the current match, whatever the mode.
    _videoHandle = GameSDKManager::EventVideoWatched.Add([this](VideoForSomething reason) {
        const bool relive = reason == VideoForSomething::STAGE_RELIVE || reason == VideoForSomething::ARCADE_RELIVE;
        if (relive && share == this) Relive(true);
    });
}

void GameController::OnEnable() {
    _goalSub = {ShootBase::EventOnGoal, [this](GoalType t, ShootBase* s) {
                    if (IsOwnShooter(s)) OnGoal(t, s);
                }};
    _missSub = {ShootBase::EventOnFail, [this](ShootBase* s) {
                    if (IsOwnShooter(s)) OnMiss(s);
                }};
    _fireSub = {ShootBase::EventOnFire, [this](ShootBase* s, bool on) {
                    if (IsOwnShooter(s)) OnFire(s, on);
                }};
    _shotSub = {ShootBase::EventShoot, [this](ShootBase* s) {
                    if (IsOwnShooter(s)) OnShot(s);
                }};
    _netSub = {BackboardCore::EventNetBurned, [this] { OnNetBurned(); }};
}

// The video handler is not dropped here. It lives from Awake to OnDestroy, so a disabled
// controller can still answer a relive.
void GameController::OnDisable() {
    _goalSub.Reset();
    _missSub.Reset();
    _fireSub.Reset();
    _shotSub.Reset();
    _netSub.Reset();
}

void GameController::AddShooter(ShootBase* shooter) {
    if (shooter && !IsOwnShooter(shooter)) _shooters.push_back(shooter);
}

bool GameController::IsOwnShooter(const ShootBase* shooter) const {
    return shooter && std::find(_shooters.begin(), _shooters.end(), shooter) != _shooters.end();
}

void GameController::Start() { sceneData = GameGlobal::sceneData; }

void GameController::LateUpdate() {
    // A gamepad's Start pauses and resumes, as the pause control does.
    if (Input::pauseKeyDown() && s_pauseScreens > 0) {
        if (_matchPaused)
            ResumeMatch();
        else if (_isGameStart && !_isPause)
            PauseMatch();
        // Leaves before the back key is looked at, so a frame with both keys down cannot pause and
        // resume at once.
        return;
    }
    // After every screen's update: a dialog or a covering advert that took the key has it.
    if (!Input::backKeyDown() || s_pauseScreens == 0) return;
    // The key is taken only in a state that uses it. Before play starts, or under a plain Pause,
    // it is left untaken.
    if (_matchPaused) {
        if (Input::TakeBack()) ResumeMatch();
    } else if (_isGameStart && !_isPause) {
        if (Input::TakeBack()) PauseMatch();
    }
}

void GameController::PauseMatch() {
    if (_matchPaused) return;
    _matchPaused = true;
    _isPause = true;
    // Saved before the zero is written. A second call without the early return above would save 0,
    // and resuming would leave time stopped.
    _timeScaleBeforePause = Time::timeScale;
    Time::timeScale = 0.0f;
    EventGamePause.Raise(true);
}

void GameController::ResumeMatch() {
    if (!_matchPaused) return;
    _matchPaused = false;
    _isPause = false;
    Time::timeScale = _timeScaleBeforePause;
    EventGamePause.Raise(false);
}

void GameController::OnDestroy() {
    GameSDKManager::EventVideoWatched.Remove(_videoHandle);
    // Leaving from the pause screen must not leave the next scene frozen.
    if (_matchPaused) Time::timeScale = _timeScaleBeforePause;
    _matchPaused = false;
    _isPause = false;
    UnregisterShare(this);
}

void GameController::ResetHoopBonusCondition() { _hoopBonusCond = Random::RangeInclusive(3, 5); }

void GameController::StartGame() {
    _isGameStart = true;
    EventGameStart.Raise(true);
}

void GameController::Restart() { _videoReliveTimes = 0; }

// Raises the start event itself instead of calling StartGame, so a subclass's StartGame does not
// run. The video count grows after the raise, so listeners still read the old count.
void GameController::Relive(bool isVideo) {
    _isGameStart = true;
    s_reliving = true;
    EventGameStart.Raise(true);
    s_reliving = false;
    if (isVideo) _videoReliveTimes += 1;
}

void GameController::GameOver() {
    _isGameStart = false;
    EventGameStart.Raise(false);
}

// The clock also runs while a bonus is on show, but a draw only falls due once none is. Due stays
// latched until a draw: with the 2 s interval and a ball landing at 2.6 s, the draw comes at 2.6 s
// and the clock restarts from 0, not 0.6.
bool GameController::BoardBonusTimerStep(float deltaTime, bool bonusOnShow, bool ballInFlight) {
    _boardBonusUT += deltaTime;
    if (bonusOnShow) return false;
    if (_boardBonusUT >= _boardBonusInterval) _boardBonusWillShow = true;
    if (!_boardBonusWillShow) return false;
    if (ballInFlight) return false;
    _boardBonusUT = 0.0f;
    _boardBonusWillShow = false;
    return true;
}

}  // namespace swish

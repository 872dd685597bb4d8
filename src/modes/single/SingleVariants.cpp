/*
 * Runs a round through shared steps: StartGame resets, sets the limit and places a ball, then each
 * goal or miss either places the next ball or calls RequestTimeOut. TimeOutDoSomething decides
 * whether a relive panel comes before GameOver. Variants plug in through the virtual SetLimit,
 * PlaceNext and HoopChances.
 */
#include "modes/single/SingleVariants.h"

#include <algorithm>

#include "shooting/HoopCore.h"

namespace swish {

void PlainSingleController::Start() {
    SingleModeController::Start();
    int score = 0, ball = 0, time = 0;
    HoopChances(score, ball, time);
    if (_hoop) _hoop->SetPercent(score, ball, time);
    StartGame();
}

void PlainSingleController::StartGame() {
    SingleModeController::StartGame();
    SetLimit();
    _rewardCond.ResetCond();
    PlaceNext();
    Play();
}

void PlainSingleController::GameOver() {
    // A non-empty _result turns a repeated call away before coins are paid again.
    if (!_player || !_result.empty()) return;
    SingleModeController::GameOver();
    if (_isTaskMode && !_isTaskFinished) {
        if (_currentTask && JudgeMissionAtEnd(*_currentTask, *_player) == MissionVerdict::Finished) TaskFinished();
        else TaskFailed();
        return;
    }
    PayAndShowResult();
}

void PlainSingleController::TimeOutDoSomething() {
    _isTimeOut = true;
    if (_extraMenu) OpenSubPanel(_extraMenu);
    else GameOver();
}

void BallLimitedController::SetLimit() { SetLeftBall(_ballCount); }

void BallLimitedController::VariantGoal(GoalType type) {
    SingleModeController::VariantGoal(type);
    PlaceNext();
}

void BallLimitedController::VariantMiss() {
    // A miss with one ball left brings the count to 0, so the end is requested and no ball is
    // placed.
    SetLeftBall(_leftBall - 1);
    if (_leftBall > 0) PlaceNext();
    else RequestTimeOut();
}

void FreeThrowController::Awake() {
    BallLimitedController::Awake();
    _fixPoint = Tuning().fixPoint;
}

void TimeAttackController::VariantGoal(GoalType type) {
    SingleModeController::VariantGoal(type);
    if (_isTimeOut) RequestTimeOut();
    else PlaceNext();
}

void TimeAttackController::VariantMiss() {
    if (_isTimeOut) RequestTimeOut();
    else PlaceNext();
}

void ThreePointController::Awake() {
    PlainSingleController::Awake();
    _shootPoints = Tuning().shootPoints;
}

void ThreePointController::StartGame() {
    // Reset before the shared StartGame, which places the first ball through PlaceNext and so
    // reads _pointIndex.
    _ballClear = false;
    _pointIndex = 0;
    _ballShoot = 0;
    PlainSingleController::StartGame();
}

void ThreePointController::PlaceNext() {
    if (_shootPoints.empty()) return PlaceRandom();
    // The clamp stays on the last point when the list holds fewer than k_Spots.
    const int i = std::min(_pointIndex, static_cast<int>(_shootPoints.size()) - 1);
    PlaceAt(_shootPoints[i]);
}

void ThreePointController::VariantGoal(GoalType type) {
    SingleModeController::VariantGoal(type);
    AfterShot();
}

void ThreePointController::VariantMiss() { AfterShot(); }

void ThreePointController::AfterShot() {
    if (_isTimeOut || _ballClear) RequestTimeOut();
    else PlaceNext();
}

// The fifth ball moves _pointIndex on; the 25th makes it 5 and sets _ballClear, which AfterShot
// reads.
void ThreePointController::BallShoot() {
    _ballShoot += 1;
    if (_ballShoot < k_BallsPerSpot) return;
    _ballShoot = 0;
    _pointIndex += 1;
    if (_pointIndex >= k_Spots) _ballClear = true;
}

void ThreePointController::TimeOutDoSomething() {
    _isTimeOut = true;
    GameOver();
}

}  // namespace swish

#include "shooting/GameController.h"

#include "core/Random.h"
#include "session/GameGlobal.h"

namespace swish {

void GameController::Awake() {
    // The newest controller is the current match's, even while an old scene is still unloading.
    share = this;
}

void GameController::Start() { sceneData = GameGlobal::sceneData; }

void GameController::OnDestroy() {
    _isPause = false;
    UnregisterShare(this);
}

void GameController::ResetHoopBonusCondition() { _hoopBonusCond = Random::RangeInclusive(3, 5); }

void GameController::StartGame() {
    _isGameStart = true;
    EventGameStart.Raise(true);
}

void GameController::Restart() { _videoReliveTimes = 0; }

void GameController::Relive(bool isVideo) {
    _isGameStart = true;
    EventGameStart.Raise(true);
    if (isVideo) _videoReliveTimes += 1;
}

void GameController::GameOver() {
    _isGameStart = false;
    EventGameStart.Raise(false);
}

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

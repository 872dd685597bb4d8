/*
 * Runs the challenge ladder on top of the single-player mode. StartGame loads the saved progress
 * and opens the ladder screen, StartLevel plays one level, and TimeOutDoSomething compares the
 * running score with the target. A pass pays coins and at some levels saves a checkpoint, while a
 * failure leaves the saved progress alone, so the level can be retried or the ladder can return to
 * the checkpoint.
 */
#include "modes/single/ChallengeController.h"

#include "bridge/GameSDKManager.h"
#include "platform/ui/Text.h"
#include "player/Money.h"
#include "player/UserData.h"
#include "shooting/HoopCore.h"
#include "ui/PanelManager.h"

namespace swish {

const char* ChallengeStateName(ChallengeState state) {
    switch (state) {
        case ChallengeState::NEW: return "NEW";
        case ChallengeState::CONTINUE: return "CONTINUE";
        case ChallengeState::SUCCESS: return "SUCCESS";
        case ChallengeState::FAILED: return "FAILED";
    }
    // Reached only by a value outside the enumerators, which still gets a valid string.
    return "NEW";
}

void ChallengeController::Awake() {
    SingleModeController::Awake();
    _challengeLevelScores = Tuning().challengeLevelScores;
}

void ChallengeController::Start() {
    SingleModeController::Start();
    if (GameManager::share) _progress = GameManager::share->GetChallengeProgress();
    if (_hoop) _hoop->SetPercent(75, 0, 25);
    StartGame();
}

void ChallengeController::StartGame() {
    SingleModeController::StartGame();
    CloseSubPanel();
    if (GameManager::share) _progress = GameManager::share->GetChallengeProgress();
    _state = _progress.level == 0 ? ChallengeState::NEW : ChallengeState::CONTINUE;
    // The saved level is the last one passed, so play resumes one above it: 4 gives level 5, and 0
    // gives level 1. Levels passed since the checkpoint are dropped.
    _currentLevel = _progress.level + 1;
    if (_player) _player->score = _progress.score;
    SetTargetScore(GetTarget(_currentLevel));
    SetLeftTime(_gameTime);
    PlaceNext();
    OpenSubPanel(_challengeMenu);
    _rewardCond.ResetCond();
}

// Levels below 1 count as 1, and an empty table gives 0. With a table of three levels ending in
// 600, level 5 asks (5 - 3) * 250 + 600 = 1100.
int ChallengeController::GetTarget(int level) const {
    const int n = static_cast<int>(_challengeLevelScores.size());
    if (n == 0) return 0;
    if (level < 1) level = 1;
    // Beyond the table every level asks 250 points more.
    if (level <= n) return _challengeLevelScores[level - 1];
    return (level - n) * 250 + _challengeLevelScores[n - 1];
}

void ChallengeController::SetTargetScore(int value) {
    _targetScore = value;
    if (_targetText) _targetText->text = std::to_string(value);
}

// Does not itself reset the player's score, because the targets are cumulative.
void ChallengeController::StartLevel() {
    CloseSubPanel();
    // Routines of the last attempt are stopped before the flags are cleared, so none of them can
    // change the flags afterwards.
    StopAllCoroutines();
    _timer = 0;
    _isGameStart = false;
    _countingDown = false;
    _result.clear();
    _rewardCond.ResetCond();
    SetLeftTime(_gameTime);
    if (_player) {
        _player->ClearBalls();
        _player->ResetBallPos();
    }
    Play();
    if (GameSDKManager::share) {
        GameSDKManager::share->CheckHasVideo();
        GameSDKManager::share->UmengStartLv("challenge_" + std::to_string(_currentLevel));
    }
}

void ChallengeController::NextLevel() {
    _currentLevel += 1;
    SetTargetScore(GetTarget(_currentLevel));
    StartLevel();
}

void ChallengeController::ResetLevel() {
    // The empty progress has to be saved first: StartGame reads the progress back from GameManager
    // and would otherwise return to the old checkpoint.
    ResetProgress();
    StartGame();
}

void ChallengeController::ResetProgress() {
    _progress = ChallengeProgress();
    if (GameManager::share) GameManager::share->SaveChallengeProgress(_progress);
}

void ChallengeController::VariantGoal(GoalType type) {
    SingleModeController::VariantGoal(type);
    // Once time is up no further ball is placed; the shot that has just ended asks for the
    // time-out instead.
    if (_isTimeOut) RequestTimeOut();
    else PlaceNext();
}

void ChallengeController::VariantMiss() {
    if (_isTimeOut) RequestTimeOut();
    else PlaceNext();
}

void ChallengeController::TimeOutDoSomething() {
    if (!_player) return;
    const std::string level = "challenge_" + std::to_string(_currentLevel);
    GameSDKManager* sdk = GameSDKManager::share;
    // A score equal to the target passes.
    if (_player->score < _targetScore) {
        if (sdk) {
            sdk->UmengFailLv(level, "");
            sdk->UmengOnEventValue("score", "Challege", std::to_string(_player->score), 1);
        }
        _state = ChallengeState::FAILED;
        // A failed task ends here, without the ladder screen or a reported result.
        if (_isTaskMode) {
            if (!_isTaskFinished) TaskFailed();
            return;
        }
    } else {
        SingleModeController::GameOver();
        if (sdk) sdk->UmengFinishLv(level);
        _state = ChallengeState::SUCCESS;
        // Passing level 4 gives (4 + 1) % 5 = 0, so level 4 and its score are saved; passing level
        // 5 saves nothing.
        if ((_currentLevel + 1) % 5 == 0) {
            _progress = {_currentLevel, _player->score};
            if (GameManager::share) GameManager::share->SaveChallengeProgress(_progress);
        }
        const int reward = GetReward();
        if (UserData::share) UserData::share->Grant(GameMoney(MoneyType::Coin, reward));
        _coinsPaid += reward;
    }
    OpenSubPanel(_challengeMenu);
    StopPlay();
    ReportResult(_state == ChallengeState::SUCCESS ? "pass" : "fail");
}

void ChallengeController::Relive(bool isVideo) {
    // Only a failed level is retried here; in any other state the base class handles the relive.
    if (_state != ChallengeState::FAILED) return SingleModeController::Relive(isVideo);
    if (!CanRelive()) return;
    if (isVideo) _videoReliveTimes += 1;
    RetryLevel();
}

void ChallengeController::Retry(int) { StartGame(); }

bool ChallengeController::PayRetry(int cashCost) {
    if (!UserData::share) return false;
    // Payment comes before the restart, so a refused spend leaves the failed level as it was.
    if (!UserData::share->TrySpend(GameMoney(MoneyType::Cash, cashCost), UserData::WhenShort::Store)) return false;
    if (GameSDKManager::share)
        GameSDKManager::share->UmengOnEventValue("cashrevive", SingleTypeName(singleType()), std::to_string(cashCost), 1);
    StartLevel();
    return true;
}

}  // namespace swish

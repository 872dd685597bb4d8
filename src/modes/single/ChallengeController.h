// The challenge ladder: level after level against the clock, each with a cumulative score target;
// the score carries on from level to level, and passing levels 4, 9, 14, … saves a checkpoint
// from which the ladder resumes next time. A failed level is retried for cash or a video, or the
// ladder returns to its checkpoint or starts over.
#pragma once

#include <vector>

#include "modes/single/SingleModeController.h"
#include "session/GameManager.h"

namespace swish {

class Text;

enum class ChallengeState { NEW = 0, CONTINUE = 1, SUCCESS = 2, FAILED = 3 };
const char* ChallengeStateName(ChallengeState state);

class ChallengeController : public SingleModeController {
public:
    ChallengeController() { _singleType = SingleType::CHALLENGE; }

    std::vector<int> _challengeLevelScores;
    Animator* _challengeMenu = nullptr;  // the ladder screen
    Text* _targetText = nullptr;

    void Awake() override;
    void Start() override;
    bool IsTimeLimited() const override { return true; }

    // Back to the saved level and score, with the ladder screen.
    void StartGame() override;
    void VariantGoal(GoalType type) override;
    void VariantMiss() override;
    void TimeOutDoSomething() override;
    // A video relive retries the failed level.
    void Relive(bool isVideo) override;
    bool CanRelive() const override { return _state == ChallengeState::FAILED && !_isGameStart && !_countingDown; }
    void Retry(int from) override;

    int GetTarget(int level) const;
    void StartLevel();
    void NextLevel();
    void RetryLevel() { StartLevel(); }
    // The failed level's cash retry: takes `cashCost` cash and starts the level again; short of
    // cash the store opens on its cash page and nothing is taken. True when it started.
    bool PayRetry(int cashCost);
    void ReturnLevel() { StartGame(); }
    void ResetLevel();
    void ResetProgress();

    int TargetScore() const { return _targetScore; }
    void SetTargetScore(int value);
    int currentLevel() const { return _currentLevel; }
    ChallengeState state() const { return _state; }
    const ChallengeProgress& progress() const { return _progress; }
    // The level a failed ladder falls back to.
    int CheckpointLevel() const { return _progress.level + 1; }

protected:
    int _targetScore = 0;
    int _currentLevel = 1;
    ChallengeProgress _progress;
    ChallengeState _state = ChallengeState::NEW;
};

}  // namespace swish

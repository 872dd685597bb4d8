// Game-wide settings and counters: challenge ladder progress, the single modes' best records, the
// daily video counters and the player levels that open each way to play.
#pragma once

#include <string>

#include "core/Share.h"
#include "platform/assets/Config.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class TaskProfile;

struct ChallengeProgress {
    int level = 0;
    int score = 0;
};

enum class SingleType : int { NONE = -1, CHALLENGE = 0, ARCADE = 1, TIME_ATTACK = 2, NOT_MISS = 3, FREE_THROW = 4, THREE_POINT = 5 };
enum class SingleTargetType : int { None = -1, Task = 0, Level = 1 };

// Player levels from which each way to play opens.
struct UnlockLevels {
    int arcadeUnlockLv = 1;
    int pvpUnlockLv = 1;
    int miniGameUnlockLv = 1;
    int ballUpgradeLv = 1;
    // Coins a fresh install starts with: enough for a first versus match.
    int startingCoin = 0;
};

class GameManager : public Behaviour, public SharedInstance<GameManager> {
public:
    static inline const std::string k_ChallengeLevel = "CD_Level";
    static inline const std::string k_ChallengeScore = "CD_Score";
    static inline const std::string k_CoinVideoTimes = "CoinVideoTimes";
    static inline const std::string k_CashVideoTimes = "CashVideoTimes";
    static inline const std::string k_VideoTomorrow = "Video_Tomorrow";

    SingleType singleModeType = SingleType::NONE;
    SingleTargetType singleTargetType = SingleTargetType::None;
    const TaskProfile* currentTask = nullptr;
    int arcadeUnlockLv = 1;
    int pvpUnlockLv = 1;
    int miniGameUnlockLv = 1;
    int ballUpgradeLv = 1;

    // Takes the configured unlock levels (LoadConfig).
    void Awake() override;
    void Start() override { ResetVideoTimes(); }
    void OnDestroy() override { UnregisterShare(this); }

    const ChallengeProgress& GetChallengeProgress();
    void SaveChallengeProgress(const ChallengeProgress& data);
    int GetSingleRecord(SingleType type) const;
    void SingleRecordFlush(SingleType type, int record);
    int VideoForCashTimes() const;
    void SetVideoForCashTimes(int times);
    // Clears both daily video counters once the stored reset date has come.
    void ResetVideoTimes();

    // game.json: the unlock levels.
    static void LoadConfig(const ConfigNode& root);
    static const UnlockLevels& ConfiguredUnlockLevels();

private:
    ChallengeProgress _challengeProgress;
};

}  // namespace swish

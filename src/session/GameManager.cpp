/*
 * Keeps challenge progress, single records and daily video counters in PlayerPrefs, and the
 * configured unlock levels in one process-wide store. LoadConfig fills that store and Awake copies
 * the levels into the instance, so the configuration has to be loaded before the manager wakes, or
 * it keeps the defaults of 1. Start then checks whether the daily counters are due for a reset.
 */
#include "session/GameManager.h"

#include <array>

#include "platform/clock/Clock.h"
#include "platform/prefs/PlayerPrefs.h"

namespace swish {

namespace {
// Indexed by the value of SingleType, so the order must follow the enum. Changing a string would
// cut players off from records already saved under it.
constexpr std::array<const char*, 6> k_SingleRecordKeys = {"SR_Challenge", "SR_Arcade",    "SR_Attack",
                                                           "SR_NotMiss",   "SR_FreeThrow", "SR_ThreePoint"};

UnlockLevels& Unlocks() {
    static UnlockLevels u;
    return u;
}
}  // namespace

void GameManager::Awake() {
    RegisterShare(this);
    arcadeUnlockLv = Unlocks().arcadeUnlockLv;
    pvpUnlockLv = Unlocks().pvpUnlockLv;
    miniGameUnlockLv = Unlocks().miniGameUnlockLv;
    ballUpgradeLv = Unlocks().ballUpgradeLv;
}

const ChallengeProgress& GameManager::GetChallengeProgress() {
    // The level key alone decides whether progress was saved. On a first run the defaults are
    // written, so later calls find both keys.
    if (PlayerPrefs::HasKey(k_ChallengeLevel)) {
        _challengeProgress.level = PlayerPrefs::GetInt(k_ChallengeLevel);
        _challengeProgress.score = PlayerPrefs::GetInt(k_ChallengeScore);
    } else {
        SaveChallengeProgress(_challengeProgress);
    }
    return _challengeProgress;
}

void GameManager::SaveChallengeProgress(const ChallengeProgress& data) {
    _challengeProgress = data;
    PlayerPrefs::SetInt(k_ChallengeLevel, data.level);
    PlayerPrefs::SetInt(k_ChallengeScore, data.score);
}

int GameManager::GetSingleRecord(SingleType type) const {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(k_SingleRecordKeys.size())) return 0;
    return PlayerPrefs::GetInt(k_SingleRecordKeys[i], 0);
}

void GameManager::SingleRecordFlush(SingleType type, int record) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(k_SingleRecordKeys.size())) return;
    // Overwrites without comparing, so the caller decides whether the new record is better.
    PlayerPrefs::SetInt(k_SingleRecordKeys[i], record);
}

int GameManager::VideoForCashTimes() const { return PlayerPrefs::GetInt(k_CashVideoTimes, 0); }
void GameManager::SetVideoForCashTimes(int times) { PlayerPrefs::SetInt(k_CashVideoTimes, times); }

void GameManager::ResetVideoTimes() {
    const std::string stored = PlayerPrefs::GetString(k_VideoTomorrow);
    const auto resetDay = DateText::Parse(stored);  // unreadable text reads as absent: reset now
    const std::time_t today = Clock::LocalMidnight(Clock::Now());
    // A reset day further than tomorrow was stored by a clock that ran ahead: tomorrow it is.
    if (resetDay && *resetDay > Clock::AddDays(today, 1))
        PlayerPrefs::SetString(k_VideoTomorrow, DateText::Format(Clock::AddDays(today, 1)));
    // Due from the stored day onwards: with the 11th stored, nothing is cleared on the 10th, while
    // on the 11th both counters go to 0 and the 12th is stored.
    if (stored.empty() || !resetDay || !(today < *resetDay)) {
        PlayerPrefs::SetInt(k_CoinVideoTimes, 0);
        PlayerPrefs::SetInt(k_CashVideoTimes, 0);
        PlayerPrefs::SetString(k_VideoTomorrow, DateText::Format(Clock::AddDays(today, 1)));
    }
}

void GameManager::LoadConfig(const ConfigNode& root) {
    UnlockLevels u;
    auto level = [&](const char* key) {
        const int v = root[key].Int();
        if (v < 1) root[key].Fail("expected a player level of at least 1");
        return v;
    };
    u.arcadeUnlockLv = level("arcadeUnlockLv");
    u.pvpUnlockLv = level("pvpUnlockLv");
    u.miniGameUnlockLv = level("miniGameUnlockLv");
    u.ballUpgradeLv = level("ballUpgradeLv");
    u.startingCoin = root["startingCoin"].Int();
    if (u.startingCoin < 0 || u.startingCoin > 1'000'000) root["startingCoin"].Fail("expected coins from 0 to 1000000");
    // Stored in one assignment after every field has been read. Managers already awake keep the
    // levels they copied.
    Unlocks() = u;
}

const UnlockLevels& GameManager::ConfiguredUnlockLevels() { return Unlocks(); }

}  // namespace swish

/*
 * Keeps the progress of levels and chests as integers in the preference store, keyed by id, and
 * works out stars and rewards from it. The records themselves sit in two catalogues built on first
 * use, and Register stamps the id into each record so that the catalogue key and the stored key
 * agree. GetRewards reads the best star count from the store, so it has to run before SetStar
 * records the new result.
 */
#include "journey/LevelProfile.h"

#include <algorithm>

#include "platform/prefs/PlayerPrefs.h"
#include "player/UserData.h"

namespace swish {

bool LevelProfile::Finished() const { return PlayerPrefs::GetInt("Level_" + std::to_string(levelId), 0) == 1; }
void LevelProfile::SetFinished(bool value) const { PlayerPrefs::SetInt("Level_" + std::to_string(levelId), value ? 1 : 0); }
int LevelProfile::Star() const { return PlayerPrefs::GetInt("Level_Star_" + std::to_string(levelId), 0); }
void LevelProfile::SetStar(int star) const { PlayerPrefs::SetInt("Level_Star_" + std::to_string(levelId), star); }

LevelRewards LevelProfile::GetRewards(int star) const {
    const int lv = UserData::share ? UserData::share->Lv() : 1;
    const int best = Star();
    // One, two and three stars are worth 1, 3 and 5 energy in total, and only the gain is paid: a
    // best of 1 improved to 3 gives 5 - 1 = 4, while an equal or worse result is clamped to 0.
    const int paid = best == 0 ? 0 : 2 * best - 1;  // energy already paid for this level
    LevelRewards r;
    const float lvf = static_cast<float>(lv);
    const int coins = star <= 0 ? static_cast<int>(lvf * 0.1f + 30.0f)
                                : static_cast<int>(lvf * 5.0f + static_cast<float>(star * 50 + 250));
    int exp = 0;
    if (star > 0) exp = lv < 4 ? 10 : (lv == 4 ? 15 : lv * 5 - 5);
    const int energy = star <= 0 ? 0 : std::max(0, (2 * star - 1) - paid);
    r.bonusList.push_back({LevelBonusType::CHIP, coins});
    r.bonusList.push_back({LevelBonusType::EXP, exp});
    r.bonusList.push_back({LevelBonusType::ENERGY, energy});
    return r;
}

int LevelProfile::StarsForScore(int score) const {
    int stars = 0;
    // Each threshold counts on its own, so their order does not matter, and one left at 0 is met
    // by a score of 0.
    for (int s : starScores) stars += score >= s ? 1 : 0;
    return stars;
}

Catalogue<LevelProfile>& Level::all() {
    static Catalogue<LevelProfile> catalogue;
    return catalogue;
}

bool Level::Register(int id, LevelProfile profile) {
    profile.levelId = id;
    return all().Register(id, std::move(profile));
}

bool LevelStageRewardProfile::Opened() const { return PlayerPrefs::GetInt("lsrp_" + std::to_string(id), 0) == 1; }
void LevelStageRewardProfile::SetOpened(bool value) const { PlayerPrefs::SetInt("lsrp_" + std::to_string(id), value ? 1 : 0); }

Catalogue<LevelStageRewardProfile>& LevelStageReward::all() {
    static Catalogue<LevelStageRewardProfile> catalogue;
    return catalogue;
}

bool LevelStageReward::Register(int id, LevelStageRewardProfile profile) {
    profile.id = id;
    return all().Register(id, std::move(profile));
}

int LevelStageReward::GetStagedRewardsCount(int stageId) {
    int n = 0;
    for (const auto* c : all().All()) n += c->levelId < stageId ? 1 : 0;
    return n;
}

}  // namespace swish

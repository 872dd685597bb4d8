/*
 * Loads the treasure box configuration and draws random rewards from it. Load checks the profiles
 * and counts as it reads them, and the constructor moves the three lists into the behaviour, where
 * the lookups scan them. For the level-up box, the count of its type decides how many distinct
 * pool positions are drawn; the items there are granted, and the same list is handed to the
 * opening.
 */
#include "rewards/TreasureBoxAssistant.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Random.h"
#include "platform/assets/Config.h"
#include "rewards/RewardCatalogues.h"
#include "rewards/RewardItems.h"

namespace swish {

namespace {

// The order must match TreasureBoxType: Load casts what OneOf returns for this list to the enum,
// and TreasureBoxTypeName indexes it with the enum's value, so "BOX_3" has to stand at position 2.
const std::vector<std::string> k_boxTypeNames = {"BOX_1", "BOX_2", "BOX_3", "BOX_4", "BOX_5", "BOX_6"};

}  // namespace

const char* TreasureBoxTypeName(TreasureBoxType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(k_boxTypeNames.size()) ? k_boxTypeNames[i].c_str() : "";
}

TreasureBoxConfig TreasureBoxConfig::Load(const ConfigNode& root) {
    TreasureBoxConfig c;
    for (const ConfigNode& n : root["profiles"].Items()) {
        TreasureBoxProfile p;
        p.type = static_cast<TreasureBoxType>(n["type"].OneOf(k_boxTypeNames));
        p.chestTemplate = n["chest"].String();
        p.sp = n["sprite"].String();
        if (p.chestTemplate.empty()) n["chest"].Fail("the chest's resource template path");
        c.profiles.push_back(std::move(p));
    }
    // Read before the counts, because the loop below compares each count with the pool's size.
    c.rewardsPool = RewardItems::ReadList(root["rewardsPool"]);
    for (const ConfigNode& n : root["rewardsCount"].Items()) {
        TreasureBoxRewardsCount rc;
        rc.type = static_cast<TreasureBoxType>(n["type"].OneOf(k_boxTypeNames));
        rc.count = n["count"].Int();
        // The draw takes distinct entries, so the pool must hold every count.
        if (rc.count < 1 || rc.count > static_cast<int>(c.rewardsPool.size()))
            n["count"].Fail("a count from 1 to the pool size (" + std::to_string(c.rewardsPool.size()) + ")");
        c.boxRewardsCountList.push_back(rc);
    }
    return c;
}

const TreasureBoxProfile* TreasureBoxConfig::FindProfile(TreasureBoxType type) const {
    for (const auto& p : profiles)
        if (p.type == type) return &p;
    return nullptr;
}

std::vector<int> DrawDistinct(int poolSize, int count) {
    std::vector<int> picked;
    count = std::min(count, poolSize);
    // A position already picked is thrown away and drawn again, which keeps the choice uniform
    // over those left. With a pool of 5 and a count of 3, the draws 4, 1, 4, 0 give {4, 1, 0}. The
    // cap above lets the loop end, as there are only poolSize distinct positions.
    while (static_cast<int>(picked.size()) < count) {
        const int i = Random::Range(0, poolSize);
        if (std::find(picked.begin(), picked.end(), i) == picked.end()) picked.push_back(i);
    }
    return picked;
}

TreasureBoxAssistant::TreasureBoxAssistant() : TreasureBoxAssistant(RewardCatalogues::Boxes()) {}

TreasureBoxAssistant::TreasureBoxAssistant(TreasureBoxConfig config)
    : profiles(std::move(config.profiles)),
      rewardsPool(std::move(config.rewardsPool)),
      boxRewardsCountList(std::move(config.boxRewardsCountList)) {}

void TreasureBoxAssistant::Awake() { RegisterShare(this); }

void TreasureBoxAssistant::OnDestroy() { UnregisterShare(this); }

const TreasureBoxProfile* TreasureBoxAssistant::GetProfileByType(TreasureBoxType type) const {
    for (const auto& p : profiles)
        if (p.type == type) return &p;
    return nullptr;
}

const TreasureBoxRewardsCount* TreasureBoxAssistant::GetRewardsCountByType(TreasureBoxType type) const {
    for (const auto& c : boxRewardsCountList)
        if (c.type == type) return &c;
    return nullptr;
}

std::vector<GameItemData> TreasureBoxAssistant::GetRewardsByType(TreasureBoxType type) const {
    std::vector<GameItemData> out;
    const TreasureBoxRewardsCount* rc = GetRewardsCountByType(type);
    if (!rc) return out;
    // Load refuses such a count, but a configuration built elsewhere may hold one. The draw then
    // stops at the pool size and the box comes out smaller.
    if (rc->count > static_cast<int>(rewardsPool.size()))
        LogLine("treasure box ", TreasureBoxTypeName(type), " wants ", rc->count, " rewards from a pool of ",
                rewardsPool.size());
    for (int i : DrawDistinct(static_cast<int>(rewardsPool.size()), rc->count)) out.push_back(rewardsPool[i]);
    return out;
}

std::vector<GameItemData> TreasureBoxAssistant::GrantLevelUpBox() {
    std::vector<GameItemData> rewards = GetRewardsByType(TreasureBoxType::BOX_1);
    RewardItems::Grant(rewards);
    // Without a BOX_1 look the rewards are still granted and returned; only the show is skipped.
    if (const TreasureBoxProfile* look = GetProfileByType(TreasureBoxType::BOX_1))
        RewardItems::ShowBoxOpening(*look, rewards);
    return rewards;
}

}  // namespace swish

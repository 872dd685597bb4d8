// Treasure boxes: the look of each box type, the shared pool random boxes draw from, and how many
// rewards each type holds. The level-up reward draws a box here; weekly boxes carry fixed contents.
#pragma once

#include <string>
#include <vector>

#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "player/GameItem.h"

namespace swish {

class ConfigNode;

enum class TreasureBoxType : int { BOX_1 = 0, BOX_2 = 1, BOX_3 = 2, BOX_4 = 3, BOX_5 = 4, BOX_6 = 5 };

const char* TreasureBoxTypeName(TreasureBoxType type);

// The look of one box type: the chest's resource template and its 2D picture.
struct TreasureBoxProfile {
    TreasureBoxType type = TreasureBoxType::BOX_1;
    std::string chestTemplate;
    std::string sp;
};

struct TreasureBoxRewardsCount {
    TreasureBoxType type = TreasureBoxType::BOX_1;
    int count = 0;
};

struct TreasureBoxConfig {
    std::vector<TreasureBoxProfile> profiles;
    std::vector<GameItemData> rewardsPool;
    std::vector<TreasureBoxRewardsCount> boxRewardsCountList;

    // Reads assets/config/treasure_boxes.json's form.
    static TreasureBoxConfig Load(const ConfigNode& root);
    const TreasureBoxProfile* FindProfile(TreasureBoxType type) const;
};

// Distinct positions drawn uniformly from 0 … poolSize − 1 in the order drawn, as many as `count`
// (never more than the pool holds).
std::vector<int> DrawDistinct(int poolSize, int count);

class TreasureBoxAssistant : public Behaviour, public SharedInstance<TreasureBoxAssistant> {
public:
    // Uses the configuration loaded by RewardCatalogues when none is given.
    TreasureBoxAssistant();
    explicit TreasureBoxAssistant(TreasureBoxConfig config);

    void Awake() override;
    void OnDestroy() override;

    std::vector<TreasureBoxProfile> profiles;
    std::vector<GameItemData> rewardsPool;
    std::vector<TreasureBoxRewardsCount> boxRewardsCountList;

    const TreasureBoxProfile* GetProfileByType(TreasureBoxType type) const;
    const TreasureBoxRewardsCount* GetRewardsCountByType(TreasureBoxType type) const;
    // `count` distinct pool entries in the order drawn; empty when the type has no count.
    std::vector<GameItemData> GetRewardsByType(TreasureBoxType type) const;

    // The level-up box: draws a BOX_1, grants it and shows the opening. Returns what was granted.
    // The box panel receives the look and the rewards as a BoxPanelReceiver<TreasureBoxProfile,
    // std::vector<GameItemData>>.
    std::vector<GameItemData> GrantLevelUpBox();
};

}  // namespace swish

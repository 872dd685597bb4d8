// Keeper of the journey: the level chosen for the next match, the level the map brings forward,
// the catalogue-wide lists (target kinds, extras, props, bonus kinds, spot sets, movements) and the
// journey progress queries.
#pragma once

#include <vector>

#include "core/Share.h"
#include "platform/assets/Config.h"
#include "platform/runtime/Behaviour.h"
#include "journey/LevelProfile.h"
#include "player/JourneyProgress.h"

namespace swish {

// The lists that levels refer to by type, as loaded from level_assistant.json.
struct LevelCatalogueLists {
    std::vector<LevelTargetBase> targets;
    std::vector<LevelProp> levelProps;
    std::vector<LevelExtra> extras;
    std::vector<BoardBonusConfiguration> boardBonusConfigs;
    std::vector<ShootPointMode> shootModes;
    std::vector<BackboardMoveCfg> boardCfgs;
    std::vector<BasketMoveCfg> basketCfgs;
};

class LevelAssistant : public Behaviour, public SharedInstance<LevelAssistant>, public JourneyProgress {
public:
    using SharedInstance<LevelAssistant>::share;

    const LevelProfile* currentStageData = nullptr;
    int goStageId = -1;

    void Awake() override;
    void OnDestroy() override;

    // The first level, in id order, that is not finished; 0 when every level is.
    int CurrentStage() const override;
    // Stars of the levels before the current one; 0 while the current stage is below 2.
    int StageStarCount() const;

    // The first entry of a kind in the configured lists; none when the kind is not listed.
    const LevelExtra* GetExtraByType(GameLimitType type) const;
    const LevelTargetBase* GetLevelTargetByType(LevelTargetType type) const;
    const LevelProp* GetLevelPropByType(PropType type) const;
    const BoardBonusConfiguration* GetBoardBonusConfigByType(BoardBonusType type) const;
    const ShootPointMode* GetShootPointModeByType(ShootPointType type) const;
    const BackboardMoveCfg* GetBoardMoveConfigByType(BackboardMoveType type) const;
    const BasketMoveCfg* GetBasketMoveConfigByType(BasketMoveType type) const;

    // level_assistant.json, then levels.json (which refers to those lists, to the balls and props).
    static void LoadListsConfig(const ConfigNode& root);
    static void LoadLevelsConfig(const ConfigNode& root);
    // The lists every level and every journey screen reads; the bonus kinds are the shared
    // BoardBonusSettings.
    static const LevelCatalogueLists& ConfiguredLists();
};

}  // namespace swish

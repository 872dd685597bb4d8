/*
 * Fills the game's static catalogues from their JSON files in one fixed order, and keeps a flag so
 * that this happens once. LoadAll raises the flag, Clear lowers it after emptying, and the next
 * LoadAll then reads the files again.
 */
#include "flow/GameCatalogues.h"

#include "balls/Ball.h"
#include "session/GameManager.h"
#include "session/GameSceneProfile.h"
#include "journey/LevelAssistant.h"
#include "platform/assets/Config.h"
#include "player/GameItemAssistant.h"
#include "player/Goods.h"
#include "player/PlayerConfig.h"
#include "player/store/Purchase.h"
#include "progression/EnergyAssistant.h"
#include "rewards/RewardCatalogues.h"

namespace swish {

namespace {
// A reference to a function's own static, so LoadAll and Clear assign through the call and
// loaded() reads the same flag.
bool& Loaded() {
    static bool loaded = false;
    return loaded;
}
}  // namespace

void GameCatalogues::LoadAll() {
    if (Loaded()) return;
    LoadItemsConfig(ConfigFile("config/items.json").root());
    Ball::LoadConfig(ConfigFile("config/balls.json").root());
    LoadGoodsConfig(ConfigFile("config/goods.json").root());
    Purchase::LoadConfig(ConfigFile("config/products.json").root());
    EnergyAssistant::LoadConfig(ConfigFile("config/energy.json").root());
    GameSceneAssistant::LoadConfig(ConfigFile("config/courts.json").root());
    GameManager::LoadConfig(ConfigFile("config/game.json").root());
    LevelAssistant::LoadListsConfig(ConfigFile("config/level_assistant.json").root());
    LevelAssistant::LoadLevelsConfig(ConfigFile("config/levels.json").root());
    // Raised only after the last file has been read: a ConfigError thrown above leaves it false,
    // and a later call begins again with the items.
    Loaded() = true;
}

void GameCatalogues::Clear() {
    RewardCatalogues::Clear();
    Level::all().Clear();
    LevelStageReward::all().Clear();
    Ball::Clear();
    GameGoods::all().clear();
    Purchase::Clear();
    Energy::all().Clear();
    // Without this, LoadAll would return at once and the emptied catalogues would stay empty.
    Loaded() = false;
}

bool GameCatalogues::loaded() { return Loaded(); }

// Counts what is in memory and loads nothing itself, so LoadAll must have run for the figures to
// describe the files.
std::map<std::string, int> GameCatalogues::Counts() {
    const auto& lists = LevelAssistant::ConfiguredLists();
    return {
        {"levels", static_cast<int>(Level::all().Count())},
        {"chests", static_cast<int>(LevelStageReward::all().Count())},
        {"balls", static_cast<int>(Ball::all().Count())},
        {"courts", static_cast<int>(GameSceneAssistant::ConfiguredCourts().size())},
        {"goods", static_cast<int>(GameGoods::all().size())},
        {"products", static_cast<int>(Purchase::all().Count())},
        {"energy", static_cast<int>(Energy::all().Count())},
        {"energyLevels", static_cast<int>(EnergyAssistant::ConfiguredLevels().size())},
        {"moneys", static_cast<int>(GameItemAssistant::ConfiguredMoneys().size())},
        {"props", static_cast<int>(GameItemAssistant::ConfiguredProps().size())},
        {"targets", static_cast<int>(lists.targets.size())},
        {"levelProps", static_cast<int>(lists.levelProps.size())},
        {"extras", static_cast<int>(lists.extras.size())},
        {"boardBonusConfigs", static_cast<int>(lists.boardBonusConfigs.size())},
        {"shootModes", static_cast<int>(lists.shootModes.size())},
        {"boardCfgs", static_cast<int>(lists.boardCfgs.size())},
        {"basketCfgs", static_cast<int>(lists.basketCfgs.size())},
    };
}

}  // namespace swish

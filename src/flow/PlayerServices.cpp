#include "flow/PlayerServices.h"

#include "session/GameManager.h"
#include "session/GameSceneProfile.h"
#include "flow/GameCatalogues.h"
#include "journey/LevelAssistant.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "player/GameItemAssistant.h"
#include "player/UserData.h"
#include "progression/EnergyAssistant.h"
#include "ui/guide/GuideManager.h"
#include "versus/ClassicModeAssistant.h"
#include "versus/PlayerManager.h"

namespace swish {

GameObject* PlayerServices::Create(bool startingMoney) {
    GameCatalogues::LoadAll();
    GameObject* global = GameObject::Create("GlobalData");
    GameObject::DontDestroyOnLoad(global);
    // A fresh install (no balance or level stored yet) starts with the configured coins.
    const bool fresh = !PlayerPrefs::HasKey(UserData::k_Coins) && !PlayerPrefs::HasKey(UserData::k_UserLevel);
    // The player record first: the others read the player's level as they start.
    UserData* user = global->AddComponent<UserData>();
    if (startingMoney && fresh && GameManager::ConfiguredUnlockLevels().startingCoin > 0)
        user->Grant(GameMoney(MoneyType::Coin, GameManager::ConfiguredUnlockLevels().startingCoin));
    global->AddComponent<GameItemAssistant>();
    global->AddComponent<EnergyAssistant>();
    global->AddComponent<GameSceneAssistant>();
    global->AddComponent<GameManager>();
    global->AddComponent<LevelAssistant>();
    global->AddComponent<PlayerManager>();
    global->AddComponent<ClassicModeAssistant>();
    global->AddComponent<GuideManager>();
    GuideManager::playerLevel = [] { return UserData::share ? UserData::share->Lv() : 1; };
    GuideManager::ballUpgradeLevel = [] {
        return GameManager::share ? GameManager::share->ballUpgradeLv : GameManager::ConfiguredUnlockLevels().ballUpgradeLv;
    };
    return global;
}

}  // namespace swish

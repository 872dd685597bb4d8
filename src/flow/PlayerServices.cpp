/*
 * Builds the one object that carries the player's services and words a product for the purchase
 * confirmation. Create loads the catalogues, adds the services in a set order and then installs
 * static callbacks through which the purchase screen and the guides ask for product texts and
 * levels. The level callbacks look up `share` at each call and fall back to level 1 or the
 * configured value while the service is absent.
 */
#include "flow/PlayerServices.h"

#include <cstdio>

#include "bridge/DesktopHostScreen.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Text.h"
#include "player/ItemLook.h"
#include "player/store/Purchase.h"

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

// The text comes from the listed goods and the unlimited energy tag, joined by " + ". Only when
// both give nothing does it fall back to the remove-ads label or the bare id. An unknown id comes
// back unchanged and without a price.
std::string PlayerServices::DescribeProduct(const std::string& productId) {
    const PurchaseProfile* product = Purchase::GetProfileById(productId);
    if (!product) return productId;
    std::string goods;
    for (const PurchaseGoods& g : product->goodsList) {
        if (!g.item) continue;
        if (!goods.empty()) goods += " + ";
        goods += FormatN0(g.itemNum) + " " + ItemLooks::Of(g.item).name;
    }
    if (product->isUnlimitedEnergy) goods += std::string(goods.empty() ? "" : " + ") + Localization::Text("Text/Store/UnlimitedEnergyTag");
    if (goods.empty()) goods = product == Purchase::GetRemoveAdPurchase() ? Localization::Text("Text/Menu/REMOVE_ADS") : productId;
    char price[32];
    std::snprintf(price, sizeof price, "$ %.2f", static_cast<double>(product->price));
    return goods + "  \xe2\x80\x94  " + price;
}

GameObject* PlayerServices::Create(bool startingMoney) {
    GameCatalogues::LoadAll();
    GameObject* global = GameObject::Create("GlobalData");
    GameObject::DontDestroyOnLoad(global);
    // A fresh install (no balance or level stored yet) starts with the configured coins.
    const bool fresh = !PlayerPrefs::HasKey(UserData::k_Coins) && !PlayerPrefs::HasKey(UserData::k_UserLevel);
    // The player record first: the others read the player's level as they start.
    UserData* user = global->AddComponent<UserData>();
    // `fresh` was read before UserData was added, so nothing that component stores as it starts
    // can hide a first run.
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
    DesktopHostScreen::describeProduct = [](const std::string& id) { return DescribeProduct(id); };
    GuideManager::playerLevel = [] { return UserData::share ? UserData::share->Lv() : 1; };
    GuideManager::ballUpgradeLevel = [] {
        return GameManager::share ? GameManager::share->ballUpgradeLv : GameManager::ConfiguredUnlockLevels().ballUpgradeLv;
    };
    return global;
}

}  // namespace swish

/*
 * Passes events of the player record on to statistics, analytics, dialogs and the store. It keeps
 * no state, so the calls need no order among themselves, and both analytics calls add the same
 * fixed weight.
 */
#include "player/PlayerReports.h"

#include "bridge/GameDataStatistics.h"
#include "bridge/GameSDKManager.h"
#include "player/store/ShopManager.h"
#include "ui/PopDialogManager.h"

namespace swish {

namespace {
// Counting events carry a weight of one.
constexpr int k_EventWeight = 1;
}  // namespace

void PlayerReports::BalanceChanged() {
    if (GameDataStatistics::share) GameDataStatistics::share->BaseData();
}

void PlayerReports::ItemsReceived(const std::vector<GameItemData>& items) {
    if (PopDialogManager::share) PopDialogManager::share->PopGetItemDialog(items);
}

void PlayerReports::NoMoreMoney(MoneyType type) {
    if (PopDialogManager::share) PopDialogManager::share->PopNoMoreMoneyDialog(type);
}

void PlayerReports::OpenMoneyStore(MoneyType type) {
    // The store is obtained through Ensure instead of a plain share read; a null result still ends
    // the request quietly.
    if (ShopManager* shop = ShopManager::Ensure()) shop->OpenMoneyStore(type);
}

void PlayerReports::Analytics(const std::string& event, const std::vector<std::pair<std::string, std::string>>& values) {
    if (GameSDKManager::share) GameSDKManager::share->UmengOnEventValues(event, values, k_EventWeight);
}

// Single-pair form of Analytics, for an event with one key and one value.
void PlayerReports::AnalyticsValue(const std::string& event, const std::string& key, const std::string& value) {
    if (GameSDKManager::share) GameSDKManager::share->UmengOnEventValue(event, key, value, k_EventWeight);
}

}  // namespace swish

// Where the player record's side effects go: the statistics report after a balance change, the
// analytics events, and the dialogs that show received items or a short balance. Each reaches its
// subsystem's shared instance and does nothing while that subsystem is absent (headless tests).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "player/GameItem.h"
#include "player/Money.h"

namespace swish {

class PlayerReports {
public:
    static void BalanceChanged();
    static void ItemsReceived(const std::vector<GameItemData>& items);
    // The short-balance answers; the wallet (UserData::TrySpend, CheckBalance) is their one caller.
    static void NoMoreMoney(MoneyType type);
    static void OpenMoneyStore(MoneyType type);
    static void Analytics(const std::string& event, const std::vector<std::pair<std::string, std::string>>& values);
    static void AnalyticsValue(const std::string& event, const std::string& key, const std::string& value);
};

}  // namespace swish

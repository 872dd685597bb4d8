#include "player/PlayerReports.h"

namespace swish {

void PlayerReports::BalanceChanged() {}
void PlayerReports::ItemsReceived(const std::vector<GameItemData>&) {}
void PlayerReports::NoMoreMoney(MoneyType) {}
void PlayerReports::Analytics(const std::string&, const std::vector<std::pair<std::string, std::string>>&) {}
void PlayerReports::AnalyticsValue(const std::string&, const std::string&, const std::string&) {}

}  // namespace swish

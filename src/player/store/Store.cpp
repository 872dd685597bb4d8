/*
 * Holds the purchase step, bonus figures, short-balance tip and scroll arithmetic that the store
 * screens share. BonusPercent is the base of the bonus rules: BonusText formats its result and
 * ShowsBadge tests it for zero. The functions keep no state of their own; BuyGoods works on the
 * shared player record.
 */
#include "player/store/Store.h"

#include <algorithm>

#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "core/Log.h"
#include "platform/l10n/Localization.h"
#include "player/UserData.h"

namespace swish {

std::string Store::GoodsAnalyticsName(GoodsStore store, const GoodsProfile& offer) {
    switch (store) {
    case GoodsStore::Coin: return "chip_" + std::to_string(offer.id);
    case GoodsStore::Token: return "token_" + std::to_string(offer.id);
    case GoodsStore::Prop:
        return "prop" + std::to_string(offer.itemBase.itemID) + "_" + std::to_string(offer.goodsId);
    }
    return "";
}

bool Store::BuyGoods(GoodsStore store, const GoodsProfile& offer, bool playSound) {
    if (playSound) AudioAssistant::PlayButton();
    UserData* user = UserData::share;
    if (!user) {
        Log("Store: no player record; nothing bought");
        return false;
    }
    // A failed balance check ends here, so neither the purchase nor the analytics report happens.
    if (!user->CheckBalance(offer.price)) return false;
    user->BuyGoods(&offer);
    if (GameSDKManager::share) GameSDKManager::share->UmengBuy(GoodsAnalyticsName(store, offer), 1, offer.price.num);
    return true;
}

// An offer without an earlier amount has no bonus to show; dividing by it would not be a number.
int Store::BonusPercent(int now, int old) {
    if (old <= 0) return 0;
    // The difference becomes a float before it is multiplied, since times 100 it could overflow an
    // int. 1001 against 1000 gives 0.1, which truncates to 0, so ShowsBadge hides the badge.
    const float percent = static_cast<float>(now - old) * 100.0f / static_cast<float>(old);
    return static_cast<int>(percent);
}

std::string Store::BonusText(int now, int old) {
    const int percent = BonusPercent(now, old);
    // A negative number brings its own minus sign, so only the plus is added by hand.
    return (percent < 0 ? "" : "+") + std::to_string(percent) + "%";
}

bool Store::ShowsBonus(bool isToken, int now, int old) { return isToken || now != old; }

bool Store::ShowsBadge(bool isToken, int now, int old) {
    return ShowsBonus(isToken, now, old) && BonusPercent(now, old) != 0;
}

std::string Store::NoMoreMoneyTip(MoneyType type) {
    const char* key = nullptr;
    switch (type) {
    case MoneyType::Coin: key = "Text/TIPS/LowOnChips"; break;
    case MoneyType::Cash: key = "Text/TIPS/LowOnCashes"; break;
    case MoneyType::Token: key = "Text/TIPS/LowOnTokens"; break;
    }
    if (!key) {
        LogLine("Store: no tip for money type ", static_cast<int>(type));
        return "";
    }
    std::string text = Localization::Text(key);
    // The search is for two characters, a backslash and an n; each pair shrinks to one line break,
    // so at + 1 is the first character after it.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

float Store::SectionScrollPosition(float viewHeight, float contentHeight, float sectionY) {
    const float scrollable = contentHeight - viewHeight;
    if (scrollable <= 0.0f) return 1.0f;  // everything fits: stay at the top
    // Position 1 is the top and 0 the bottom. With a view of 1000, content of 2600 and a section
    // at -840, (-840 + 40) / 1600 + 1 gives 0.5, which leaves the section's edge 40 below the
    // view's top. A section at 0 gives 1.025, clamped to 1.
    return std::clamp((sectionY + 40.0f) / scrollable + 1.0f, 0.0f, 1.0f);
}

}  // namespace swish

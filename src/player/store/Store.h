// The store's rules that do not depend on a screen: buying a goods offer in the coin, token and
// prop stores, the bonus badge of an offer, the no-more-money tip, and where the main store
// scrolls for a section.
#pragma once

#include <string>

#include "player/Goods.h"
#include "player/Money.h"

namespace swish {

enum class GoodsStore { Coin, Token, Prop };

class Store {
public:
    // The analytics name of an offer bought in `store`: "chip_" + id, "token_" + id, or
    // "prop" + item id + "_" + goodsId.
    static std::string GoodsAnalyticsName(GoodsStore store, const GoodsProfile& offer);

    // Plays the button sound, then either opens the no-more-money dialog for the price's currency
    // (and returns false) or buys the offer and reports it to analytics. The prop store's item
    // plays the sound itself before handing the offer over, so it passes `playSound` false.
    static bool BuyGoods(GoodsStore store, const GoodsProfile& offer, bool playSound = true);

    // (now − old) × 100 / old in 32-bit floats, truncated toward zero; 0 when there is no earlier
    // amount to compare with.
    static int BonusPercent(int now, int old);
    // "+20%" ("-33%" for a smaller amount).
    static std::string BonusText(int now, int old);
    // Coin offers and cash products show the badge and the old amount only when the amount
    // changed; token offers always do.
    static bool ShowsBonus(bool isToken, int now, int old);
    // The percentage badge itself: only where ShowsBonus holds and there is a percentage to
    // show, so an unchanged token offer or one without an earlier amount wears no "+0%".
    static bool ShowsBadge(bool isToken, int now, int old);

    // "Text/TIPS/LowOnChips" / "LowOnCashes" / "LowOnTokens" with each backslash-n turned into a
    // line break; empty (and logged) for a value outside the three currencies.
    static std::string NoMoreMoneyTip(MoneyType type);

    // The scroll view's vertical normalised position that shows a section: view height V,
    // content height C, the section's anchored y (negative downward).
    static float SectionScrollPosition(float viewHeight, float contentHeight, float sectionY);
};

}  // namespace swish

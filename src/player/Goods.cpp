/*
 * Keeps the goods catalogue in one function-local vector and answers the store's queries from it.
 * Register appends; the three getters filter through Select, which returns pointers into that
 * vector, so a result holds only until the catalogue next changes.
 */
#include "player/Goods.h"

#include <algorithm>

namespace swish {

std::vector<GoodsProfile>& GameGoods::all() {
    static std::vector<GoodsProfile> goods;
    return goods;
}

void GameGoods::Register(GoodsProfile profile) {
    // The size is read before the append, so the first offer gets id 1.
    profile.id = static_cast<int>(all().size()) + 1;
    all().push_back(std::move(profile));
}

namespace {
template <typename Pred>
std::vector<const GoodsProfile*> Select(Pred pred) {
    std::vector<const GoodsProfile*> out;
    for (const auto& g : GameGoods::all())
        if (pred(g)) out.push_back(&g);
    // Stable sorting keeps offers that share a goodsId in load order.
    std::stable_sort(out.begin(), out.end(),
                     [](const GoodsProfile* a, const GoodsProfile* b) { return a->goodsId < b->goodsId; });
    return out;
}
}  // namespace

std::vector<const GoodsProfile*> GameGoods::GetItemsByType(GameItemType type) {
    return Select([&](const GoodsProfile& g) { return g.itemBase.itemtype == type; });
}

std::vector<const GoodsProfile*> GameGoods::GetPropsByType(PropType type) {
    return Select([&](const GoodsProfile& g) {
        return g.itemBase.itemtype == GameItemType::PROP && g.itemBase.itemID == static_cast<int>(type);
    });
}

std::vector<const GoodsProfile*> GameGoods::GetMoneysByType(MoneyType type) {
    return Select([&](const GoodsProfile& g) {
        return g.itemBase.itemtype == GameItemType::MONEY && g.itemBase.itemID == static_cast<int>(type);
    });
}

}  // namespace swish

// Store offers of an item count for a price, and the goods catalogue.
#pragma once

#include <string>
#include <vector>

#include "player/GameItem.h"
#include "player/Money.h"

namespace swish {

class GoodsBase {
public:
    virtual ~GoodsBase() = default;
    int goodsId = 0;  // sort key inside the store lists
    std::string image;
    GameItem itemBase;
    GameMoney price;
};

class GoodsProfile : public GoodsBase {
public:
    int id = 0;        // 1-based position in the catalogue, assigned at load
    int oldCount = 0;  // the earlier amount, shown struck through
    int nowCount = 0;  // the amount granted
    GoodsProfile GetClone() const { return *this; }
};

// The goods catalogue: offers in load order. Unlike the id-keyed catalogues it appends every
// registration, so it is filled once per run (Load clears it first).
class GameGoods {
public:
    static std::vector<GoodsProfile>& all();
    static void Register(GoodsProfile profile);  // gives it id = count + 1 and appends it

    static std::vector<const GoodsProfile*> GetItemsByType(GameItemType type);
    static std::vector<const GoodsProfile*> GetPropsByType(PropType type);
    static std::vector<const GoodsProfile*> GetMoneysByType(MoneyType type);
};

}  // namespace swish

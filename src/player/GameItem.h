// What a reward, prize or store article is: an item (a currency, a ball or a prop), and an item
// with a count. Every reward source grants them through UserData::AddItem / AddItems.
#pragma once

#include <string>
#include <vector>

#include "player/Money.h"
#include "player/PropType.h"

namespace swish {

enum class GameItemType : int { MONEY = 0, BALL = 1, PROP = 2 };

class GameItem {
public:
    GameItem() = default;
    GameItem(GameItemType type, int id, std::string name = {}) : itemtype(type), itemID(id), itemName(std::move(name)) {}
    virtual ~GameItem() = default;

    GameItemType itemtype = GameItemType::MONEY;
    // MONEY: the MoneyType value; PROP: the PropType value; BALL: the ball id.
    int itemID = 0;
    // For a ball, its unique name, which is also the stem of its preference keys.
    std::string itemName;
    std::string image;  // 2D icon (picture name)
    std::string mat;    // surface for 3D displays of the item (material name)
};

// A ball as an item: knows its ownership, which lives in the preference store under its name.
// The ball catalogue's profiles derive from it.
class BallBase : public GameItem {
public:
    BallBase() { itemtype = GameItemType::BALL; }

    // Purchase price; a price of 0 means the ball is free and owned from the start.
    GameMoney price;

    // "Ball_" + itemName, 1 = owned; a free ball is always owned.
    bool Owned() const;
    void SetOwned(bool owned) const;

    // Every ball registered by the ball catalogue, for granting ball rewards by name.
    static BallBase* FindRegistered(const std::string& itemName);
    static void Register(BallBase* ball);
    static void UnregisterAll();
    static const std::vector<BallBase*>& AllRegistered();
};

class PropBase : public GameItem {
public:
    PropBase() { itemtype = GameItemType::PROP; }
    PropType type = PropType::ENERGY;
};

// An item with a count. The item is shared with the registry or catalogue that owns it.
struct GameItemData {
    const GameItem* item = nullptr;
    int itemNum = 0;

    GameItemData() = default;
    GameItemData(const GameItem* i, int n) : item(i), itemNum(n) {}
};

const char* GameItemTypeName(GameItemType type);

}  // namespace swish

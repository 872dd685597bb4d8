/*
 * Reads currencies, props, items and offers from configuration nodes and fills the item registry
 * and the goods catalogue. The small readers turn one node into an enum, an amount or an item, and
 * report a bad value through Fail on the node that holds it. The two loaders build on them: each
 * collects its records in local vectors first and hands them over once the whole list has been
 * read.
 */
#include "player/PlayerConfig.h"

#include <set>
#include <string>
#include <vector>

#include "player/GameItemAssistant.h"
#include "player/Goods.h"

namespace swish {

MoneyType ReadMoneyType(const ConfigNode& node) {
    // The names stand in enum order, because the result is cast straight to MoneyType: Coin 0,
    // Cash 1, Token 2.
    return static_cast<MoneyType>(node.OneOf({"Coin", "Cash", "Token"}));
}

PropType ReadPropType(const ConfigNode& node) {
    // k_PropTypeNames must likewise list its names in the order of the PropType values.
    return static_cast<PropType>(node.OneOf(std::vector<std::string>(k_PropTypeNames.begin(), k_PropTypeNames.end())));
}

GameItemType ReadGameItemType(const ConfigNode& node) {
    return static_cast<GameItemType>(node.OneOf({"MONEY", "BALL", "PROP"}));
}

int ReadCount(const ConfigNode& node) {
    const int v = node.Int();
    // Both ends are allowed: 0 and 10,000,000 pass, -1 and 10,000,001 fail.
    if (v < 0 || v > k_CatalogueAmountMax)
        node.Fail("expected a number from 0 to " + std::to_string(k_CatalogueAmountMax) + ", found " + std::to_string(v));
    return v;
}

GameMoney ReadGameMoney(const ConfigNode& node) {
    return GameMoney(ReadMoneyType(node["type"]), ReadCount(node["num"]));
}

GameItem ReadGameItem(const ConfigNode& node) {
    GameItem item;
    item.itemtype = ReadGameItemType(node["itemtype"]);
    // What itemID means depends on the type: a MoneyType value, a PropType value or the ball's own
    // id. Only balls are given by name, so the ball has to be registered before anything that
    // refers to it is read.
    switch (item.itemtype) {
        case GameItemType::MONEY: item.itemID = static_cast<int>(ReadMoneyType(node["itemID"])); break;
        case GameItemType::PROP: item.itemID = static_cast<int>(ReadPropType(node["itemID"])); break;
        case GameItemType::BALL: {
            item.itemName = node["itemName"].String();
            const BallBase* ball = BallBase::FindRegistered(item.itemName);
            if (ball == nullptr) node["itemName"].Fail("expected the name of a ball in balls.json");
            item.itemID = ball->itemID;
            break;
        }
    }
    item.image = node.String("image", "");
    return item;
}

// Returns the address of the shared entry instead of a copy, so the result depends on that entry
// staying in place. Money and props are searched in the configured lists that LoadItemsConfig
// supplies, balls by name in their own registry.
const GameItem* ReadRegisteredItem(const ConfigNode& node) {
    const GameItemType type = ReadGameItemType(node["itemtype"]);
    switch (type) {
        case GameItemType::MONEY: {
            const int id = static_cast<int>(ReadMoneyType(node["itemID"]));
            for (const auto& m : GameItemAssistant::ConfiguredMoneys())
                if (m.itemID == id) return &m;
            node["itemID"].Fail("expected a currency listed under moneys in items.json");
        }
        case GameItemType::PROP: {
            const int id = static_cast<int>(ReadPropType(node["itemID"]));
            for (const auto& p : GameItemAssistant::ConfiguredProps())
                if (p.itemID == id) return &p;
            node["itemID"].Fail("expected a prop listed under props in items.json");
        }
        case GameItemType::BALL: {
            const BallBase* ball = BallBase::FindRegistered(node["itemName"].String());
            if (ball == nullptr) node["itemName"].Fail("expected the name of a ball in balls.json");
            return ball;
        }
    }
    node.Fail("expected an item");
}

void LoadItemsConfig(const ConfigNode& root) {
    std::vector<GameItem> moneys;
    std::set<int> seenMoney;
    for (const auto& n : root["moneys"].Items()) {
        GameItem m(GameItemType::MONEY, static_cast<int>(ReadMoneyType(n["itemID"])));
        // insert reports false in second for an id already in the set, so a repeated currency
        // fails at its own entry.
        if (!seenMoney.insert(m.itemID).second) n["itemID"].Fail("expected each currency once");
        m.image = n.String("image", "");
        m.mat = n.String("mat", "");
        moneys.push_back(m);
    }
    // Repeats were refused above, so three distinct ids mean that no currency is missing. The
    // props get the same check against the number of prop names.
    if (seenMoney.size() != 3) root["moneys"].Fail("expected one money item for each of Coin, Cash and Token");
    std::vector<PropBase> props;
    std::set<int> seenProp;
    for (const auto& n : root["props"].Items()) {
        PropBase p;
        p.type = ReadPropType(n["itemID"]);
        p.itemID = static_cast<int>(p.type);
        if (!seenProp.insert(p.itemID).second) n["itemID"].Fail("expected each prop once");
        p.image = n.String("image", "");
        p.mat = n.String("mat", "");
        props.push_back(p);
    }
    if (seenProp.size() != k_PropTypeNames.size()) root["props"].Fail("expected one prop item for each prop type");
    // Handed over only after both lists have passed their checks, so the registry receives a full
    // set.
    GameItemAssistant::SetConfiguredItems(std::move(moneys), std::move(props));
}

void LoadGoodsConfig(const ConfigNode& root) {
    std::vector<GoodsProfile> goods;
    for (const auto& n : root["goods"].Items()) {
        GoodsProfile g;
        g.goodsId = n["goodsId"].Int();
        g.image = n.String("image", "");
        g.itemBase = ReadGameItem(n["item"]);
        g.price = ReadGameMoney(n["price"]);
        g.nowCount = ReadCount(n["nowCount"]);
        // Without an oldCount both amounts are equal: a nowCount of 50 alone gives 50 and 50.
        g.oldCount = n.Has("oldCount") ? ReadCount(n["oldCount"]) : g.nowCount;
        // A ball offer may have an amount of 0; money and props must grant something.
        if (g.nowCount == 0 && g.itemBase.itemtype != GameItemType::BALL) n["nowCount"].Fail("expected an amount above 0");
        goods.push_back(std::move(g));
    }
    // Clearing first restarts the ids at 1, since Register derives them from the catalogue's size.
    // Pointers obtained earlier from the GameGoods getters end here.
    GameGoods::all().clear();
    for (auto& g : goods) GameGoods::Register(std::move(g));
}

}  // namespace swish

// Reading the player-side records from configuration files, with errors that name the file, the
// JSON path and what was expected.
#pragma once

#include "platform/assets/Config.h"
#include "player/GameItem.h"
#include "player/Money.h"
#include "player/PropType.h"

namespace swish {

MoneyType ReadMoneyType(const ConfigNode& node);
PropType ReadPropType(const ConfigNode& node);
GameItemType ReadGameItemType(const ConfigNode& node);
// {"type": "Cash", "num": 10}; a negative amount is refused.
GameMoney ReadGameMoney(const ConfigNode& node);
// {"itemtype": "MONEY", "itemID": "Coin"} / {"itemtype": "PROP", "itemID": "EXTRA_TIME"} /
// {"itemtype": "BALL", "itemName": "ball_3"}, copied into a plain item (ids resolved).
GameItem ReadGameItem(const ConfigNode& node);
// The same description resolved to the registry's shared item (money and prop items, the ball
// catalogue's profiles), for reward lists; fails when the registry holds no such item.
const GameItem* ReadRegisteredItem(const ConfigNode& node);
// The largest amount a catalogue may give or ask for (a price, a reward, a stock): far above any
// fair value, far below where sums of a few of them could overflow a balance.
constexpr int k_CatalogueAmountMax = 10'000'000;
// A whole number from 0 to k_CatalogueAmountMax.
int ReadCount(const ConfigNode& node);

// items.json: the money and prop items of the registry (one per currency and per prop).
void LoadItemsConfig(const ConfigNode& root);
// goods.json: the goods catalogue (replaces what was loaded before).
void LoadGoodsConfig(const ConfigNode& root);

}  // namespace swish

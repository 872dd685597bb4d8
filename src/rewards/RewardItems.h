// The one door of the reward features to the player's record: reading reward items and prices from
// the configuration, granting rewards and showing them, paying, and asking for rewarded videos.
#pragma once

#include <string>
#include <vector>

#include "bridge/VideoForSomething.h"
#include "platform/assets/Config.h"
#include "player/GameItem.h"
#include "player/Money.h"
#include "player/UserData.h"

namespace swish {
struct TreasureBoxProfile;
}

namespace swish::RewardItems {

// A reward entry of a configuration file: the item as the other catalogues describe it, with its
// count: {"itemtype": "MONEY", "itemID": "Coin", "itemNum": 500}, {"itemtype": "PROP", "itemID":
// "EXTRA_TIME", "itemNum": 2}, {"itemtype": "BALL", "itemName": "ball_7"}. Throws ConfigError
// naming the field when the item is unknown or the count is missing or not positive.
GameItemData Read(const ConfigNode& node);
std::vector<GameItemData> ReadList(const ConfigNode& node);
// A price or bonus: {"type": "Coin", "num": 100}.
GameMoney ReadMoney(const ConfigNode& node);

// The money item of a currency with a count, as every money reward is built.
GameItemData MoneyItem(MoneyType type, int count);

bool IsBall(const GameItemData& data);
// The reward is a ball the player owns already.
bool IsOwnedBall(const GameItemData& data);
// An owned ball given again turns into half its price in the ball's price currency.
GameItemData OwnedBallAsMoney(const GameItemData& data);

// Opens the item-received dialog for rewards already granted.
void Show(const GameItemData& data);
void Show(const std::vector<GameItemData>& list);
// Grants through the player record, showing nothing (a chest opening shows them instead).
void Grant(const std::vector<GameItemData>& list);
// Grants through the player record and opens the item-received dialog.
void GrantAndShow(const GameItemData& data);
void GrantAndShow(const std::vector<GameItemData>& list);

int Balance(MoneyType type);
// Gives money through the player's wallet.
void Grant(const GameMoney& money);
void AddExp(int points);
// Pays `price` through the player's wallet: taken when the balance covers it; otherwise nothing is
// taken and the player is told as `whenShort` says (the no-more-money dialog by default). True when paid.
bool Pay(const GameMoney& price, UserData::WhenShort whenShort = UserData::WhenShort::Dialog);

// Shows the chest opening for rewards that were already granted (the box panel template), or the
// item-received dialog while there is no box panel.
void ShowBoxOpening(const TreasureBoxProfile& profile, const std::vector<GameItemData>& rewards);

// A rewarded video is ready to be shown.
bool HasVideo();
// Asks the bridge for a rewarded video for `reason`; whoever waits for that reason is told through
// the bridge's watched-video event.
void ShowVideo(VideoForSomething reason);

}  // namespace swish::RewardItems

/*
 * Connects the reward features to the player record, the dialogs and the video bridge, each
 * reached through a share pointer that may be null. When one is missing the call does nothing or
 * gives a plain answer such as 0 or false, so callers need no checks of their own. Items come in
 * from configuration or from MoneyItem, are granted to the record, and are then shown as a
 * separate step.
 */
#include "rewards/RewardItems.h"

#include "bridge/GameSDKManager.h"
#include "core/Log.h"
#include "player/GameItemAssistant.h"
#include "player/PlayerConfig.h"
#include "player/UserData.h"
#include "platform/runtime/Resources.h"
#include "rewards/TreasureBoxAssistant.h"
#include "ui/PopDialogManager.h"

namespace swish::RewardItems {

GameItemData Read(const ConfigNode& node) {
    const GameItem* item = ReadRegisteredItem(node);
    int count = 1;
    // A ball is owned or not, so its count stays 1 and "itemNum" is not read for it. Other items
    // must give a count.
    if (item->itemtype != GameItemType::BALL) {
        count = ReadCount(node["itemNum"]);
        if (count < 1) node["itemNum"].Fail("a count of at least 1");
    }
    return GameItemData(item, count);
}

std::vector<GameItemData> ReadList(const ConfigNode& node) {
    std::vector<GameItemData> out;
    for (const ConfigNode& n : node.Items()) out.push_back(Read(n));
    return out;
}

GameMoney ReadMoney(const ConfigNode& node) { return ReadGameMoney(node); }

GameItemData MoneyItem(MoneyType type, int count) {
    const GameItem* item = nullptr;
    // The running assistant's item comes first. Without one, the configured moneys are searched by
    // matching itemID to the currency's number, and if that finds nothing the result carries a
    // null item.
    if (GameItemAssistant::share) item = GameItemAssistant::share->GetMoneyByType(type);
    if (!item)
        for (const auto& m : GameItemAssistant::ConfiguredMoneys())
            if (m.itemID == static_cast<int>(type)) item = &m;
    return GameItemData(item, count);
}

bool IsBall(const GameItemData& data) { return data.item && data.item->itemtype == GameItemType::BALL; }

namespace {

const BallBase* BallOf(const GameItemData& data) {
    if (!IsBall(data)) return nullptr;
    // The item may be the ball object itself or a plain item that only carries the ball's name,
    // which is then looked up among the registered balls.
    if (auto* ball = dynamic_cast<const BallBase*>(data.item)) return ball;
    return BallBase::FindRegistered(data.item->itemName);
}

}  // namespace

bool IsOwnedBall(const GameItemData& data) {
    const BallBase* ball = BallOf(data);
    // A ball that cannot be found counts as not owned.
    return ball && ball->Owned();
}

GameItemData OwnedBallAsMoney(const GameItemData& data) {
    const BallBase* ball = BallOf(data);
    // Anything that is not a known ball comes back unchanged, so callers may pass any reward.
    if (!ball) return data;
    // Whole-number division rounds down: a price of 250 gives 125, and a price of 1 gives 0.
    return MoneyItem(ball->price.type, ball->price.num / 2);
}

void Show(const GameItemData& data) { Show(std::vector<GameItemData>{data}); }

void Show(const std::vector<GameItemData>& list) {
    if (PopDialogManager::share) PopDialogManager::share->PopGetItemDialog(list);
}

void Grant(const std::vector<GameItemData>& list) {
    if (!UserData::share) {
        Log("rewards: no player record to grant to");
        return;
    }
    UserData::share->AddItems(list);
}

void GrantAndShow(const GameItemData& data) { GrantAndShow(std::vector<GameItemData>{data}); }

void GrantAndShow(const std::vector<GameItemData>& list) {
    // The grant comes first, so the player record is already up to date when the dialog opens.
    Grant(list);
    Show(list);
}

int Balance(MoneyType type) { return UserData::share ? UserData::share->GetMoney(type) : 0; }

void Grant(const GameMoney& money) {
    if (UserData::share) UserData::share->Grant(money);
}

void AddExp(int points) {
    if (UserData::share) UserData::share->AddExp(points);
}

// False means nothing was bought, whether the money was short or there is no player record.
// Callers must hand over goods only on true.
bool Pay(const GameMoney& price, UserData::WhenShort whenShort) {
    return UserData::share && UserData::share->TrySpend(price, whenShort);
}

// Without a bridge this is false, which also turns off the offers that depend on a video.
bool HasVideo() { return GameSDKManager::share && GameSDKManager::share->HasVideo(); }

void ShowVideo(VideoForSomething reason) {
    if (GameSDKManager::share) GameSDKManager::share->ShowVideo(reason);
}

void ShowBoxOpening(const TreasureBoxProfile& profile, const std::vector<GameItemData>& rewards) {
    PopDialogManager* dialogs = PopDialogManager::share;
    // The rewards were granted before this call, so leaving here skips only the display.
    if (!dialogs) return;
    // Until a box panel exists, the rewards are shown in the item-received dialog, so the player
    // always sees what was granted.
    if (Resources::Exists(dialogs->treasureBoxPanel))
        dialogs->OpenBox(profile, rewards);
    else
        dialogs->PopGetItemDialog(rewards);
}

}  // namespace swish::RewardItems

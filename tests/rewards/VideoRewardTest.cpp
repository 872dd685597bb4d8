// Rewards paid for watched videos, through the real bridge: its video-ready answer and its
// watched-video message decide, as they do in the game.
#include "bridge/GameSDKManager.h"
#include "rewards/RewardCore.h"
#include "rewards/SpinAssistant.h"
#include "rewards/WeeklyTaskAssistant.h"
#include "RewardsFixture.h"

using namespace swish;
using namespace swish::test;

namespace {

// Puts the SDK bridge on top of the fresh player and plays the native side by sending its two
// messages. Each test adds just the reward services it needs.
class VideoRewards : public RewardsTest {
protected:
    void SetUp() override {
        // The base builds the engine first; the bridge is created within that running game.
        RewardsTest::SetUp();
        sdk = GameSDKManager::Create();
    }
    // The native side answers the bridge's video check.
    void VideoReady(bool ready) { sdk->OnMessageCheckVideo(ready ? "true" : "false"); }
    // The native side reports the last asked-for video watched to the end.
    void VideoWatched() { sdk->OnMessageVideo(""); }

    // The cooldowns are one hour for coins and two for cash. The clock is frozen, so neither runs
    // out during a test.
    RewardCore* Centre() {
        return Add<RewardCore>(RewardCenterConfig::Load(
            Text("reward_centre.json", R"({"freeCoin": 500, "freeCash": 2, "freeCoinCd": 3600, "freeCashCd": 7200})").root()));
    }
    // Eight weights of 0.125 add up to exactly one, and each cell pays 10 coins, so the winnings
    // are the same wherever the wheel stops.
    SpinAssistant* Spin() {
        std::string cells;
        // The comma goes before each cell except the first, because JSON allows none after the
        // last.
        for (int i = 0; i < 8; ++i)
            cells += std::string(i ? "," : "") + R"({"itemtype": "MONEY", "itemID": "Coin", "itemNum": 10, "prob": 0.125})";
        return Add<SpinAssistant>(SpinConfig::Load(
            Text("spin.json", R"({"spinCost": {"type": "Token", "num": 2}, "freeSpinMax": 2, "cells": [)" + cells + "]}").root()));
    }

    GameSDKManager* sdk = nullptr;
};

TEST_F(VideoRewards, TheCashGiftNeedsAVideoAndIsPaidWhenItHasBeenWatched) {
    RewardCore* centre = Centre();
    VideoReady(false);
    EXPECT_FALSE(centre->CashState().buttonActive);
    EXPECT_EQ(centre->CashButtonTextKey(), "Text/RewardCenter/Text4");
    EXPECT_FALSE(centre->CashBtnCallback());
    // Closes the coin gift for a minute. HasReward covers both gifts, so from here its answer
    // depends on the cash gift alone.
    centre->SetCoinCdEnd(Clock::Now() + 60);
    EXPECT_FALSE(centre->HasReward()) << "cash waits for a video and the coins for their timer";

    VideoReady(true);
    EXPECT_TRUE(centre->HasReward());
    EXPECT_TRUE(centre->CashState().buttonActive);
    EXPECT_EQ(centre->CashButtonTextKey(), "Text/RewardCenter/Text3");
    // The button only asks for the video and notes the reason; the cash comes with the watched
    // message.
    EXPECT_TRUE(centre->CashBtnCallback());
    EXPECT_EQ(sdk->videoForSomething(), VideoForSomething::FREE_CASH);
    EXPECT_EQ(user().Cash(), 0) << "nothing before the video has been watched";
    VideoWatched();
    EXPECT_EQ(user().Cash(), 2);
    EXPECT_FALSE(centre->CashAvailable());
    // The gift has just been taken and isn't available again, so the second message finds nothing
    // to pay.
    VideoWatched();  // a repeated answer pays nothing more
    EXPECT_EQ(user().Cash(), 2);
}

TEST_F(VideoRewards, AFreeCoinVideoTakesTheCoinGiftWhenItIsReady) {
    Centre();
    sdk->ShowVideo(VideoForSomething::FREE_COIN);
    VideoWatched();
    EXPECT_EQ(user().Coin(), 500);
    // The same reason is sent again with no time passed, so the coin gift is still cooling down
    // and the balance stays at 500.
    sdk->ShowVideo(VideoForSomething::FREE_COIN);
    VideoWatched();
    EXPECT_EQ(user().Coin(), 500);
}

TEST_F(VideoRewards, OtherReasonsPayNoGift) {
    Centre();
    // The bridge reports a watched video without saying what it was for, so the reward centre has
    // to go by the reason given here and leave a spin's video alone.
    sdk->ShowVideo(VideoForSomething::FREE_SPIN);
    VideoWatched();
    EXPECT_EQ(user().Coin(), 0);
    EXPECT_EQ(user().Cash(), 0);
}

TEST_F(VideoRewards, VideoSpinsNeedAVideoAndEndAfterTwoADay) {
    SpinAssistant* spin = Spin();
    VideoReady(false);
    EXPECT_FALSE(spin->CanFreeSpin());
    EXPECT_FALSE(spin->AskVideoSpin());
    VideoReady(true);
    SpinWheel wheel;
    // Two rounds use up freeSpinMax. AskVideoSpin only requests the video, so the test starts the
    // spin itself with VideoSpin, as would follow a watched video.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(spin->CanFreeSpin()) << i;
        EXPECT_TRUE(spin->AskVideoSpin());
        EXPECT_EQ(sdk->videoForSomething(), VideoForSomething::FREE_SPIN);
        EXPECT_EQ(spin->VideoSpin(wheel), SpinStartResult::Started);
        while (!wheel.Update(0.05f)) {
        }
        spin->RollOver(wheel);
    }
    // Two spins at 10 coins each.
    EXPECT_EQ(user().Coin(), 20);
    EXPECT_EQ(user().Token(), 0) << "video spins cost nothing";
    EXPECT_FALSE(spin->CanFreeSpin());
    EXPECT_FALSE(spin->AskVideoSpin());
}

TEST_F(VideoRewards, ABoxVideoIsAskedForOnlyWhileTheBoxWaits) {
    // Gives BOX_1 a look and nothing else: the weekly box lists its own rewards, so the random
    // pool and its counts can stay empty.
    const char* looks = R"({"profiles": [{"type": "BOX_1", "chest": "c", "sprite": "s"}], "rewardsPool": [], "rewardsCount": []})";
    std::string tasks;
    for (int id = 1; id <= 5; ++id)
        tasks += std::string(id > 1 ? "," : "") + "{\"id\": " + std::to_string(id) +
                 R"(, "target": 1, "bonus": {"itemtype": "MONEY", "itemID": "Coin", "itemNum": 1}})";
    const std::string weekly = R"({"tasks": [)" + tasks + R"(], "boxes": [{"id": 1, "target": 1, "box": "BOX_1",
        "rewards": [{"itemtype": "MONEY", "itemID": "Coin", "itemNum": 50}], "openCD": 600, "reduceCD": 300}]})";
    WeeklyTaskAssistant* keeper = Add<WeeklyTaskAssistant>(WeeklyTaskConfig::Load(
        Text("weekly_tasks.json", weekly).root(), TreasureBoxConfig::Load(Text("treasure_boxes.json", looks).root())));
    // A reference into the keeper's own list, so the calls below change the box that AskBoxVideo
    // judges.
    TaskTreasureBox& box = keeper->treasureBoxs[0];
    VideoReady(true);
    EXPECT_FALSE(keeper->AskBoxVideo(box)) << "not full yet";
    // The box has a target of 1, so this one step fills it and starts its wait.
    keeper->UpdateProgress();
    VideoReady(false);
    EXPECT_FALSE(keeper->AskBoxVideo(box)) << "no video ready";
    VideoReady(true);
    EXPECT_TRUE(keeper->AskBoxVideo(box));
    EXPECT_EQ(sdk->videoForSomething(), VideoForSomething::REDUCE_BOX_TIME);
    // Each video takes 300 seconds off the wait of 600, so two bring it to zero. The clock stands
    // still, so the reductions alone end the wait.
    keeper->ReduceBoxCD(box);
    keeper->ReduceBoxCD(box);
    EXPECT_FALSE(box.InCD());
    EXPECT_FALSE(keeper->AskBoxVideo(box)) << "ready boxes need no video";
}

}  // namespace

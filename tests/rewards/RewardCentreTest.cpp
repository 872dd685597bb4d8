/*
 * Checks the two timed gifts of the reward centre, coins from a button and cash after a video.
 * Start adds the service with waits of one hour for coins and two for cash. Taking a gift pays it
 * and starts its wait, which is stored in PlayerPrefs and so survives RestartGame; the tests pass
 * the time with Clock::Advance.
 */
#include "platform/prefs/PlayerPrefs.h"
#include "rewards/RewardCore.h"
#include "RewardsFixture.h"

using namespace swish;
using namespace swish::test;

namespace {

class RewardCentre : public RewardsTest {
protected:
    RewardCore* Start() {
        return Add<RewardCore>(RewardCenterConfig::Load(
            Text("reward_centre.json", R"({"freeCoin": 500, "freeCash": 2, "freeCoinCd": 3600, "freeCashCd": 7200})").root()));
    }
};

TEST_F(RewardCentre, AFreshInstallHasTheCoinGiftReady) {
    RewardCore* core = Start();
    EXPECT_TRUE(core->CoinAvailable());
    EXPECT_TRUE(core->CashAvailable());
    EXPECT_TRUE(core->HasReward());
    const RewardGiftState coin = core->CoinState();
    EXPECT_TRUE(coin.buttonActive);
    EXPECT_FALSE(coin.showCountdown);
}

TEST_F(RewardCentre, TakingTheCoinGiftStartsItsWaitWhichOutlivesARestart) {
    RewardCore* core = Start();
    EXPECT_TRUE(core->CoinBtnCallback());
    EXPECT_EQ(user().Coin(), 500);
    RewardGiftState coin = core->CoinState();
    EXPECT_FALSE(coin.buttonActive);
    EXPECT_TRUE(coin.showCountdown);
    EXPECT_EQ(coin.countdown, "01h 00m 00s");
    EXPECT_FALSE(core->CoinBtnCallback());
    EXPECT_EQ(user().Coin(), 500);

    Clock::Advance(1);
    EXPECT_EQ(core->CoinState().countdown, "00h 59m 59s");
    Clock::Advance(1800);
    RestartGame();
    core = Start();
    // The wait goes on while the game is closed: 3600 less 1 and 1800 seconds leaves 1799. Once
    // those have passed too, the gift is ready exactly at zero.
    EXPECT_EQ(core->CoinState().left, 1799);
    EXPECT_FALSE(core->CoinAvailable());
    Clock::Advance(1799);
    EXPECT_TRUE(core->CoinAvailable());
    EXPECT_TRUE(core->CoinBtnCallback());
    EXPECT_EQ(user().Coin(), 1000);
}

TEST_F(RewardCentre, AWatchedVideoPaysTheCashGiftOnce) {
    RewardCore* core = Start();
    EXPECT_TRUE(core->CollectFreeCash());
    // The first answer has already started the wait, so a repeated one pays nothing.
    EXPECT_FALSE(core->CollectFreeCash()) << "the same video answer twice";
    EXPECT_EQ(user().Cash(), 2);
    EXPECT_EQ(core->CashState().countdown, "02h 00m 00s");
    EXPECT_FALSE(core->CashState().buttonActive);
    EXPECT_FALSE(core->CanAskCashVideo());
    EXPECT_TRUE(PlayerPrefs::HasKey(RewardCore::k_cashCd));
    Clock::Advance(7200);
    EXPECT_TRUE(core->CashAvailable());
}

TEST_F(RewardCentre, ADamagedStoredWaitMeansTheGiftIsReady) {
    // Month 13 and hour 99 cannot be read as a time, and the gift then counts as ready.
    PlayerPrefs::SetString(RewardCore::k_coinCd, "2026-13-45 99:00:00");
    RewardCore* core = Start();
    EXPECT_TRUE(core->CoinAvailable());
}

}  // namespace

/*
 * Plays the prize wheel through SpinAssistant, from paying for a spin to receiving the won cell,
 * on a real preference store. A spin is started with PaidSpin or VideoSpin, the SpinWheel is
 * stepped until it stops, and RollOver then hands out the reward and counts the spin for the
 * achievements. Other tests draw cells without a wheel, restart the game to see when the daily
 * video count is cleared, and load faulty wheel files to see where the error is reported.
 */
#include <set>
#include <string>

#include "core/Log.h"
#include "core/Random.h"
#include "rewards/AchievementAssistant.h"
#include "rewards/RewardTime.h"
#include "rewards/SpinAssistant.h"
#include "RewardsFixture.h"

using namespace swish;
using namespace swish::test;

namespace {

// Seven coin cells (cell i gives 10 × (i + 1) coins) and the ball "ball_2" in the last cell.
std::string Wheel(float ballWeight) {
    // The seven coin cells share what the ball leaves: 0.3 for the ball gives 0.7 / 7 = 0.1 each.
    // A ball weight of -0.1 still adds up to one, so that file is wrong in its sign alone.
    // std::to_string keeps six decimals, so the written weights can miss one by a tiny rounding
    // error.
    const float rest = (1.0f - ballWeight) / 7.0f;
    std::string cells;
    for (int i = 0; i < 7; ++i)
        cells += "{\"itemtype\": \"MONEY\", \"itemID\": \"Coin\", \"itemNum\": " + std::to_string(10 * (i + 1)) +
                 ", \"prob\": " + std::to_string(rest) + "},";
    cells += "{\"itemtype\": \"BALL\", \"itemName\": \"ball_2\", \"prob\": " + std::to_string(ballWeight) + "}";
    return R"({"spinCost": {"type": "Token", "num": 2}, "freeSpinMax": 2, "cells": [)" + cells + "]}";
}

// SPIN_TIME has a target of 5 where the other types have 1, so a single spin stays below its
// target.
const char* k_spinLadder = R"({"achievements": [
  {"type": "REACH_STAGE", "title": "a", "targets": [{"target": 1, "bonus": {"type": "Coin", "num": 1}}]},
  {"type": "BASKET_TIMES", "title": "a", "targets": [{"target": 1, "bonus": {"type": "Coin", "num": 1}}]},
  {"type": "BANK_SHOT", "title": "a", "targets": [{"target": 1, "bonus": {"type": "Coin", "num": 1}}]},
  {"type": "CLEAN_SHOT", "title": "a", "targets": [{"target": 1, "bonus": {"type": "Coin", "num": 1}}]},
  {"type": "PVP_TIMES", "title": "a", "targets": [{"target": 1, "bonus": {"type": "Coin", "num": 1}}]},
  {"type": "STAGE_TIMES", "title": "a", "targets": [{"target": 1, "bonus": {"type": "Coin", "num": 1}}]},
  {"type": "OWN_BALLS", "title": "a", "targets": [{"target": 1, "bonus": {"type": "Coin", "num": 1}}]},
  {"type": "BURN_NET", "title": "a", "targets": [{"target": 1, "bonus": {"type": "Coin", "num": 1}}]},
  {"type": "SPIN_TIME", "title": "a", "targets": [{"target": 5, "bonus": {"type": "Coin", "num": 1}}]},
  {"type": "ARCADE_TIMES", "title": "a", "targets": [{"target": 1, "bonus": {"type": "Coin", "num": 1}}]}]})";

class Spin : public RewardsTest {
protected:
    // The wheel text is kept in _wheel so that Restart can load the same wheel again.
    SpinAssistant* Start(float ballWeight = 0.3f) {
        _wheel = Wheel(ballWeight);
        Add<AchievementAssistant>(AchievementConfig::Load(Text("achievements.json", k_spinLadder).root()));
        return Add<SpinAssistant>(SpinConfig::Load(Text("spin.json", _wheel).root()));
    }
    // The restart makes the engine and its services anew, so a SpinAssistant pointer from before
    // it must be replaced by the one returned here.
    SpinAssistant* Restart() {
        RestartGame();
        Add<AchievementAssistant>(AchievementConfig::Load(Text("achievements.json", k_spinLadder).root()));
        return Add<SpinAssistant>(SpinConfig::Load(Text("spin.json", _wheel).root()));
    }
    // Runs the wheel until it stops, as the screen's frames do.
    static void RunToStop(SpinWheel& wheel) {
        // 600 frames of 1/60 second allow ten seconds, so a wheel that never stops fails the test
        // instead of hanging it. FAIL leaves only this helper; the calling test goes on.
        for (int frame = 0; frame < 600; ++frame)
            if (wheel.Update(1.0f / 60.0f)) return;
        FAIL() << "the wheel never stopped";
    }
    std::string _wheel;
};

TEST_F(Spin, APaidSpinTakesTokensRunsAndGrantsTheWonCell) {
    SpinAssistant* spin = Start();
    SpinWheel wheel;
    // Without tokens the refusal must leave both the wheel and the balance untouched.
    EXPECT_EQ(spin->PaidSpin(wheel, false), SpinStartResult::NotEnoughMoney);
    EXPECT_FALSE(wheel.rolling());
    EXPECT_EQ(user().Token(), 0);

    user().AddMoney(MoneyType::Token, 5);
    // The seed makes the run repeatable, but the checks below don't rely on which cell it picks.
    Random::Seed(3);
    LogCapture log;
    EXPECT_EQ(spin->PaidSpin(wheel, false), SpinStartResult::Started);
    EXPECT_TRUE(log.Contains("********random prob: "));
    EXPECT_TRUE(log.Contains("********reward index: " + std::to_string(wheel.rewardIndex())));
    // The wheel costs 2 tokens, so 5 become 3.
    EXPECT_EQ(user().Token(), 3);
    EXPECT_TRUE(wheel.rolling());
    EXPECT_EQ(spin->PaidSpin(wheel, false), SpinStartResult::Busy);  // a running wheel is not paid again
    EXPECT_EQ(user().Token(), 3);

    RunToStop(wheel);
    const GameItemData won = spin->RollOver(wheel);
    const SpinReward& cell = spin->rewards[static_cast<std::size_t>(wheel.rewardIndex())];
    // A ball shows up as ownership, money as a balance. The player had no coins before, so the
    // balance equals the cell's amount, for example 40 for cell 3.
    if (cell.item->itemtype == GameItemType::BALL) {
        EXPECT_TRUE(Ball::GetProfileByName("ball_2")->Owned());
    } else {
        EXPECT_EQ(user().Coin(), cell.itemNum);
        EXPECT_EQ(won.itemNum, cell.itemNum);
    }
    EXPECT_EQ(AchievementAssistant::share->GetProfileByType(AchievementType::SPIN_TIME)->Progress(), 1);
}

TEST_F(Spin, TheGuideSpinIsFree) {
    SpinAssistant* spin = Start();
    SpinWheel wheel;
    // With no tokens the same call with false is refused; the true flag alone lets the spin start.
    EXPECT_EQ(spin->PaidSpin(wheel, true), SpinStartResult::Started);
    EXPECT_EQ(user().Token(), 0);
}

TEST_F(Spin, AnOwnedBallIsNeverWonAndAnUnownedOneCanBe) {
    SpinAssistant* spin = Start(0.9f);
    std::set<int> wins;
    Random::Seed(21);
    // At nine tenths of the weight, fifty draws without the ball are practically impossible, so a
    // miss points to the draw and not to bad luck.
    for (int i = 0; i < 50; ++i) {
        LogCapture quiet;
        wins.insert(spin->GetReward(0));
    }
    EXPECT_TRUE(wins.count(7)) << "the unowned ball with nine tenths of the weight never won";

    Ball::GetProfileByName("ball_2")->SetOwned(true);
    for (int i = 0; i < 200; ++i) {
        LogCapture quiet;
        // The ball's own index goes in as the argument too, so it must not come back out as the
        // result.
        EXPECT_NE(spin->GetReward(7), 7);
    }
}

TEST_F(Spin, VideoSpinsAreCountedAndResetOnALaterDay) {
    SpinAssistant* spin = Start();
    SpinWheel wheel;
    EXPECT_EQ(spin->VideoSpin(wheel), SpinStartResult::Started);
    RunToStop(wheel);
    spin->RollOver(wheel);
    EXPECT_EQ(spin->VideoSpin(wheel), SpinStartResult::Started);
    // The second spin hasn't been rolled over yet and is already counted, so leaving before the
    // wheel stops doesn't give it back.
    EXPECT_EQ(spin->FreeSpinTimes(), 2);
    EXPECT_FALSE(spin->CanFreeSpin());  // two spins used (and no video either)

    struct Case {
        const char* name;
        double advance;
        int expected;
    } cases[] = {{"the same day", 3600.0, 2}, {"the next day", 86400.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spin->SetFreeSpinTimes(2);
        // The stored date is one day ahead. An hour later it still lies in the future and the
        // count of 2 survives; 86400 seconds later it has been reached and the count returns to 0.
        // The clock keeps its advance from case to case, so the date is stored anew each time.
        RewardTime::StoreMoment(SpinAssistant::k_freeSpinDate, RewardTime::DaysFromToday(1));
        Clock::Advance(c.advance);
        spin = Restart();
        EXPECT_EQ(spin->FreeSpinTimes(), c.expected);
    }
    // A reset date two days in the past.
    spin->SetFreeSpinTimes(2);
    RewardTime::StoreMoment(SpinAssistant::k_freeSpinDate, RewardTime::DaysFromToday(-2));
    // The new date is counted from today and not from the missed one, so a long absence ends with
    // a reset date of tomorrow.
    spin = Restart();
    EXPECT_EQ(spin->FreeSpinTimes(), 0);
    EXPECT_EQ(PlayerPrefs::GetString(SpinAssistant::k_freeSpinDate), DateText::Format(RewardTime::DaysFromToday(1)));
}

TEST_F(Spin, WheelFilesNeedEightCellsWhoseWeightsAddUpToOne) {
    struct Case {
        const char* name;
        std::string json;
        // JSON path the error must name; empty where the path isn't checked.
        const char* path;
    } cases[] = {
        {"one cell", std::string(R"({"spinCost": {"type": "Token", "num": 1}, "cells": [)") +
                            R"({"itemtype": "MONEY", "itemID": "Coin", "itemNum": 1, "prob": 1}]})",
         "/cells"},
        {"weights of 1.3", Wheel(0.3f).replace(Wheel(0.3f).rfind("0.300000"), 8, "0.600000"), "/cells"},
        {"a negative weight", Wheel(-0.1f), "/cells/7/prob"},
        {"no cost", R"({"cells": []})", ""},
    };
    // Each file is meant to break one rule: the single cell has a weight of exactly 1, so only the
    // number of cells is wrong. In the 1.3 case rfind hits the ball's weight, the last in the
    // text, which gives 7 × 0.1 + 0.6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SpinConfig::Load(Text("spin.json", c.json).root());
            ADD_FAILURE() << "accepted";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.file, "spin.json");
            if (*c.path) {
                EXPECT_EQ(e.jsonPath, c.path);
            }
        }
    }
}

}  // namespace

/*
 * Plays the daily reward service through claims, missed days, restarts and damaged preferences,
 * using small calendars built as JSON text. In those calendars a cell's amount equals its id, so
 * the number granted tells which cell was used. Start adds the service and keeps the calendar
 * text; NextDay moves the clock, restarts the game and adds the service again from that same text.
 * Progress crosses the restart through PlayerPrefs, and the tests go on with the pointer NextDay
 * returns.
 */
#include <string>
#include <vector>

#include "rewards/DailyRewardAssistant.h"
#include "rewards/RewardTime.h"
#include "RewardsFixture.h"

using namespace swish;
using namespace swish::test;

namespace {

// `weeks` weeks in which cell id k gives k coins, except the cells named in `special`.
std::string Calendar(int weeks, const std::vector<std::pair<int, std::string>>& special = {}) {
    std::string json = "{\"weeks\": [";
    int id = 1;
    for (int w = 0; w < weeks; ++w) {
        json += w ? ",[" : "[";
        // The id is not reset between weeks, so week 2 holds cells 8 to 14 and week 3 starts at
        // 15.
        for (int d = 0; d < 7; ++d, ++id) {
            std::string cell = "{\"itemtype\": \"MONEY\", \"itemID\": \"Coin\", \"itemNum\": " + std::to_string(id) + "}";
            // A special cell replaces the whole JSON object, not just its amount.
            for (const auto& [sid, text] : special)
                if (sid == id) cell = text;
            json += (d ? "," : "") + cell;
        }
        json += "]";
    }
    return json + "]}";
}

class DailyReward : public RewardsTest {
protected:
    DailyRewardAssistant* Start(const std::string& calendar) {
        // Kept for NextDay, which would otherwise have no calendar to load. Start must therefore
        // come first.
        _calendar = calendar;
        return Add<DailyRewardAssistant>(DailyRewardConfig::Load(Text("daily_rewards.json", calendar).root()));
    }
    // The next day: the game is closed overnight and opened again.
    DailyRewardAssistant* NextDay(int days = 1) {
        // The clock moves before the restart, so the new service already starts on the later day.
        // Whole days keep the time of day unchanged.
        Clock::Advance(days * 86400.0);
        RestartGame();
        return Add<DailyRewardAssistant>(DailyRewardConfig::Load(Text("daily_rewards.json", _calendar).root()));
    }
    std::string _calendar;
};

TEST_F(DailyReward, FreshInstallClaimsTheFirstCellOncePerDay) {
    DailyRewardAssistant* daily = Start(Calendar(4));
    // CurrentDay counts the days claimed in this week and starts at 0, while Week starts at 1.
    EXPECT_EQ(daily->CurrentDay(), 0);
    EXPECT_EQ(daily->Week(), 1);
    EXPECT_EQ(daily->NextTime(), RewardTime::Today());
    EXPECT_EQ(daily->MaxWeek, 4);
    EXPECT_TRUE(daily->CanReceive());
    EXPECT_FALSE(daily->TodayReceived());

    auto granted = daily->Receive();
    ASSERT_TRUE(granted);
    EXPECT_EQ(granted->itemNum, 1);
    EXPECT_EQ(user().Coin(), 1);
    ASSERT_EQ(ShownItems().size(), 1u);
    EXPECT_EQ(ShownItems()[0].itemNum, 1);
    EXPECT_FALSE(daily->CanReceive());
    EXPECT_TRUE(daily->TodayReceived());
    // A claim moves the next claim to tomorrow, and that is what refuses the second one below.
    EXPECT_EQ(daily->NextTime(), RewardTime::DaysFromToday(1));

    EXPECT_FALSE(daily->Receive());  // a second claim the same day gives nothing
    EXPECT_EQ(user().Coin(), 1);
    EXPECT_EQ(ShownItems().size(), 1u);
    // The fixture's day starts at 10:00, so 13 hours more stay within the same date.
    Clock::Advance(13 * 3600);  // still today at 23:00
    EXPECT_FALSE(daily->CanReceive());
}

TEST_F(DailyReward, SevenDaysInARowFinishTheWeekAndTheEighthStartsTheNext) {
    DailyRewardAssistant* daily = Start(Calendar(4));
    int coins = 0;
    for (int day = 1; day <= 8; ++day) {
        if (day > 1) daily = NextDay();
        auto granted = daily->Receive();
        ASSERT_TRUE(granted) << "day " << day;
        EXPECT_EQ(granted->itemNum, day) << "profile of day " << day;
        coins += day;
        // The seventh claim turns the week over at once: the day count is back to 0 and the week
        // is 2 before the eighth day begins.
        if (day == 7) {
            EXPECT_EQ(daily->CurrentDay(), 0);
            EXPECT_EQ(daily->Week(), 2);
        }
    }
    EXPECT_EQ(user().Coin(), coins);
    EXPECT_EQ(daily->CurrentDay(), 1);
    EXPECT_EQ(daily->Week(), 2);
}

TEST_F(DailyReward, AMissedDayStartsTheWeekAgainButKeepsTheWeek) {
    DailyRewardAssistant* daily = Start(Calendar(4));
    for (int day = 1; day <= 10; ++day) {  // all of week 1, then days 1 … 3 of week 2
        if (day > 1) daily = NextDay();
        ASSERT_TRUE(daily->Receive());
    }
    EXPECT_EQ(daily->CurrentDay(), 3);
    EXPECT_EQ(daily->Week(), 2);

    // The claim was due one day after the tenth, and the game is opened two days after. Only the
    // day count is lost; week 2 still begins at cell 8, which is 7 * (2 - 1) + 1.
    daily = NextDay(2);  // a calendar day skipped
    EXPECT_EQ(daily->CurrentDay(), 0);
    EXPECT_EQ(daily->Week(), 2);
    EXPECT_EQ(daily->NextTime(), RewardTime::Today());
    auto granted = daily->Receive();
    ASSERT_TRUE(granted);
    EXPECT_EQ(granted->itemNum, 8);  // day 1 of week 2 again
}

TEST_F(DailyReward, AStoredWeekBeyondTheCalendarIsBroughtBackAtStart) {
    // Must be stored before Start, since the correction happens as the service starts. Week 5 of a
    // three-week calendar becomes 3, whose first cell is 7 * 2 + 1 = 15.
    PlayerPrefs::SetInt(DailyRewardAssistant::k_week, 5);
    DailyRewardAssistant* daily = Start(Calendar(3));
    EXPECT_EQ(daily->MaxWeek, 3);
    EXPECT_EQ(PlayerPrefs::GetInt(DailyRewardAssistant::k_week), 3);
    EXPECT_EQ(daily->Receive()->itemNum, 15);
}

TEST_F(DailyReward, TheLastWeekRepeatsWhetherOrNotTheGameIsRestarted) {
    // Both ways of passing the days must give the same 21 amounts, so the repeat may not depend on
    // the correction made at start.
    for (bool restartEachDay : {true, false}) {
        SCOPED_TRACE(restartEachDay ? "restarted every day" : "left running");
        // Wipes the progress of the first pass so that the second begins at cell 1 again. The
        // clock is not set back.
        PlayerPrefs::DeleteAll();
        DailyRewardAssistant* daily = Start(Calendar(2));
        std::vector<int> granted;
        for (int day = 1; day <= 21; ++day) {
            if (day > 1) {
                if (restartEachDay) {
                    daily = NextDay();
                } else {
                    Clock::Advance(86400.0);
                }
            }
            auto g = daily->Receive();
            ASSERT_TRUE(g) << "day " << day;
            granted.push_back(g->itemNum);
        }
        // Weeks 1 and 2, then week 2 again.
        std::vector<int> expected;
        for (int i = 1; i <= 14; ++i) expected.push_back(i);
        for (int i = 8; i <= 14; ++i) expected.push_back(i);
        EXPECT_EQ(granted, expected);
        // Ends this pass's game, so the next Start adds its service to a new one.
        RestartGame();
    }
}

TEST_F(DailyReward, AnOwnedBallIsGivenAsHalfItsPriceInItsCurrency) {
    const std::string coinBall = R"({"itemtype": "BALL", "itemName": "ball_2"})";  // 3000 coins
    const std::string cashBall = R"({"itemtype": "BALL", "itemName": "ball_3"})";  // 25 cash
    struct Case {
        const char* name;
        // Only a reference, so the two strings above must outlive the table.
        const std::string& cell;
        bool owned;
        int coins, cash;
        bool ownedAfter;
    } cases[] = {
        {"unowned ball", coinBall, false, 0, 0, true},
        {"owned coin ball", coinBall, true, 1500, 0, true},
        {"owned cash ball, rounded down", cashBall, true, 0, 12, true},
    };
    for (const Case& c : cases) {
        // Half of 3000 coins is 1500; half of 25 cash is 12.5 and is paid as 12.
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        RestartGame();
        const BallProfile* ball = Ball::GetProfileByName(c.cell == coinBall ? "ball_2" : "ball_3");
        // Set after the preferences are wiped and the game restarted, and before the claim that
        // looks at it.
        ball->SetOwned(c.owned);
        DailyRewardAssistant* daily = Start(Calendar(1, {{1, c.cell}}));
        auto granted = daily->Receive();
        ASSERT_TRUE(granted);
        EXPECT_EQ(user().Coin(), c.coins);
        EXPECT_EQ(user().Cash(), c.cash);
        EXPECT_EQ(ball->Owned(), c.ownedAfter);
        ASSERT_EQ(ShownItems().size(), 1u);
        // The player is shown what was really given: the money for an owned ball, the ball itself
        // otherwise.
        EXPECT_EQ(ShownItems()[0].item->itemtype, c.owned ? GameItemType::MONEY : GameItemType::BALL);
    }
}

TEST_F(DailyReward, CalendarCellsShowClaimedAndTheNextCell) {
    DailyRewardAssistant* daily = Start(Calendar(2));
    ASSERT_TRUE(daily->Receive());
    daily = NextDay();
    ASSERT_TRUE(daily->Receive());  // two days claimed; the third can be claimed tomorrow
    for (int day = 1; day <= 7; ++day) {
        // Takes the day counted from 1 and the week. With today already claimed, the next cell
        // carries the tomorrow tag and no cell has the current mask.
        const DailyRewardCellState s = daily->CellState(day, 1);
        ASSERT_NE(s.profile, nullptr);
        EXPECT_EQ(s.profile->id, day);
        EXPECT_EQ(s.claimed, day <= 2) << day;
        EXPECT_EQ(s.tomorrowTag, day == 3) << day;
        EXPECT_FALSE(s.currentMask) << day;
    }
    // Once the day comes, cell 3 trades its tomorrow tag for the current mask, and cell 4 stays
    // unmarked until cell 3 is claimed.
    daily = NextDay();
    EXPECT_TRUE(daily->CellState(3, 1).currentMask);
    EXPECT_FALSE(daily->CellState(3, 1).tomorrowTag);
    EXPECT_FALSE(daily->CellState(4, 1).currentMask);
}

TEST_F(DailyReward, ADamagedStoredDateReadsAsToday) {
    // An unreadable date must not lock the player out, so the reward can be claimed at once.
    PlayerPrefs::SetString(DailyRewardAssistant::k_nextTime, "not a date");
    DailyRewardAssistant* daily = Start(Calendar(1));
    EXPECT_TRUE(daily->CanReceive());
}

TEST_F(DailyReward, CalendarFilesMustHoldWholeWeeks) {
    EXPECT_THROW(DailyRewardConfig::Load(Text("daily_rewards.json", R"({"weeks": []})").root()), ConfigError);
    try {
        DailyRewardConfig::Load(
            Text("daily_rewards.json", R"({"weeks": [[{"itemtype": "MONEY", "itemID": "Coin", "itemNum": 1}]]})").root());
        // Reached only when Load accepts the short week. The catch below then checks that the
        // error names the file and the week by its index from 0.
        FAIL() << "a week of one day was accepted";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.file, "daily_rewards.json");
        EXPECT_EQ(e.jsonPath, "/weeks/0");
    }
}

}  // namespace

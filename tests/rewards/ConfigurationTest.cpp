// The shipped reward configuration: loads the way the game loads it and makes a complete game.
#include <map>
#include <set>

#include "platform/l10n/Localization.h"
#include "player/PlayerConfig.h"
#include "rewards/RewardCatalogues.h"
#include "rewards/Task.h"
#include "RewardsFixture.h"

using namespace swish;
using namespace swish::test;

namespace {

// Every test here starts from the shipped files. Ball::Clear runs after the base SetUp, so balls
// registered by that step cannot mix with those read from balls.json.
class ShippedConfiguration : public RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        Ball::Clear();
        LoadItemsConfig(ConfigFile("config/items.json").root());
        Ball::LoadConfig(ConfigFile("config/balls.json").root());
        RewardCatalogues::Load();
    }
    void TearDown() override {
        // Task::all() is shared by the whole program, so the shipped missions must be emptied out
        // here or they would still be there for the next test.
        Task::all().Clear();
        RewardsTest::TearDown();
    }
};

TEST_F(ShippedConfiguration, DailyCalendarRunsFourWeeksWithEveryKindOfReward) {
    const auto& daily = RewardCatalogues::Daily().rewards;
    // Four weeks of seven cells make 28. The calendar may grow, but only by whole weeks: 35 cells
    // pass, 30 fail on the remainder.
    ASSERT_GE(daily.size(), 28u);
    EXPECT_EQ(daily.size() % 7, 0u);
    std::set<int> currencies;
    bool prop = false, lateBall = false;
    for (const auto& cell : daily) {
        // This has to be an ASSERT, because the switch below reads through the pointer.
        ASSERT_NE(cell.reward.item, nullptr);
        switch (cell.reward.item->itemtype) {
            case GameItemType::MONEY: currencies.insert(cell.reward.item->itemID); break;
            case GameItemType::PROP: prop = true; break;
            // Once found, the late ball stays found. Ids count from 1, so cell 14 closes week 2
            // and does not count, while cell 15 opens week 3 and does.
            case GameItemType::BALL: lateBall = lateBall || cell.id > 14; break;
        }
    }
    // The set drops repeats, so this counts different currencies and not the number of money
    // cells.
    EXPECT_EQ(currencies.size(), 3u);
    EXPECT_TRUE(prop);
    EXPECT_TRUE(lateBall);
}

TEST_F(ShippedConfiguration, TheWheelHasEightCellsOneBallAndWeightsOfOne) {
    const auto& cells = RewardCatalogues::Spin().rewards;
    ASSERT_EQ(cells.size(), 8u);
    double sum = 0;
    int balls = 0;
    for (const auto& c : cells) {
        sum += c.prob;
        // The total alone would not show a bad weight: 1.2 and -0.2 also add up to 1, so each cell
        // is checked by itself.
        EXPECT_GT(c.prob, 0.0f);
        balls += c.item->itemtype == GameItemType::BALL ? 1 : 0;
    }
    EXPECT_NEAR(sum, 1.0, 1e-5);
    EXPECT_EQ(balls, 1);
    EXPECT_EQ(RewardCatalogues::Spin().spinCost.type, MoneyType::Token);
}

TEST_F(ShippedConfiguration, WeeklyTasksCoverEveryReportedIdAndBoxesRise) {
    const auto& weekly = RewardCatalogues::Weekly();
    // Kept by hand, with 7, 17 and 18 left out. A task id added to or removed from the
    // configuration must be changed here too, or the set comparison below fails.
    const std::set<int> reported = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 27};
    std::set<int> ids;
    for (const auto& t : weekly.profiles) {
        ids.insert(t.id);
        EXPECT_EQ(reported.count(t.id), 1u) << "task " << t.id << " is never reported";
        EXPECT_NE(t.bonus.item, nullptr);
    }
    EXPECT_GE(weekly.profiles.size(), 20u);
    // The loop catches an id that is not in the list and names it; this comparison also catches a
    // listed id that has no task.
    EXPECT_EQ(ids, reported);
    ASSERT_GE(weekly.treasureBoxs.size(), 3u);
    ASSERT_LE(weekly.treasureBoxs.size(), 4u);
    // Starts at 1 because each box is compared with the one before it. Both comparisons are
    // strict, so two boxes with the same target fail.
    for (std::size_t i = 1; i < weekly.treasureBoxs.size(); ++i) {
        EXPECT_GT(weekly.treasureBoxs[i].target, weekly.treasureBoxs[i - 1].target);
        EXPECT_GT(weekly.treasureBoxs[i].openCD, weekly.treasureBoxs[i - 1].openCD);
    }
    // Targets rise from box to box, so the last one is the highest, and if it fits within the
    // weekly maximum the others do too.
    EXPECT_LE(weekly.treasureBoxs.back().target, weekly.taskWeeklyMax);
}

TEST_F(ShippedConfiguration, EveryBoxTypeHasALookAndACount) {
    const auto& boxes = RewardCatalogues::Boxes();
    // Walks the enum by its numeric values 0 to 5. A further box type is covered only when this
    // bound is raised.
    for (int t = 0; t < 6; ++t) {
        const auto type = static_cast<TreasureBoxType>(t);
        EXPECT_NE(boxes.FindProfile(type), nullptr) << TreasureBoxTypeName(type);
        bool counted = false;
        for (const auto& c : boxes.boxRewardsCountList) counted = counted || c.type == type;
        EXPECT_TRUE(counted) << TreasureBoxTypeName(type);
    }
}

TEST_F(ShippedConfiguration, EveryAchievementTypeHasAtLeastFourRungs) {
    const auto& profiles = RewardCatalogues::Achievements().profiles;
    // Raising k_achievementTypeCount without adding a profile to the configuration fails here.
    EXPECT_EQ(profiles.size(), static_cast<std::size_t>(k_achievementTypeCount));
    for (const auto& p : profiles) EXPECT_GE(p.targets.size(), 4u) << AchievementTypeName(p.type);
}

TEST_F(ShippedConfiguration, MissionsSpanTheSixModesAndCanBeFinishedWhereTheyArePlayed) {
    ASSERT_GE(Task::all().Count(), 18u);
    std::map<SingleType, int> perMode;
    for (const TaskProfile* m : Task::all().All()) {
        // A mode gets a key only when a mission uses it, so a mode without missions shows up below
        // as a map smaller than six.
        ++perMode[m->singleType];
        EXPECT_FALSE(m->Describe().empty());
        // Ball bonuses appear on the hoop only in the ball-limited arcade and free-throw modes,
        // time bonuses only in the timed ones, and the not-miss hoop shows score bonuses alone.
        if (m->targetType == TaskTargetType::Bonus_Ball) {
            EXPECT_TRUE(m->singleType == SingleType::ARCADE || m->singleType == SingleType::FREE_THROW) << m->id;
        }
        if (m->targetType == TaskTargetType::Bonus_Time) {
            EXPECT_TRUE(m->singleType == SingleType::CHALLENGE || m->singleType == SingleType::TIME_ATTACK ||
                        m->singleType == SingleType::THREE_POINT)
                << m->id;
        }
    }
    EXPECT_EQ(perMode.size(), 6u);
    for (const auto& [mode, count] : perMode) EXPECT_GE(count, 3) << static_cast<int>(mode);
}

TEST_F(ShippedConfiguration, EveryShownTextHasItsLocalisation) {
    // The fixture does not load any language, so this must come before the first Has. Only the
    // English texts are checked.
    Localization::Load("en");
    for (const auto& t : RewardCatalogues::Weekly().profiles)
        EXPECT_TRUE(Localization::Has("Text/TaskDes/" + std::to_string(t.id))) << t.id;
    // The key is built from the title, so renaming an achievement in the configuration means
    // renaming its text as well.
    for (const auto& p : RewardCatalogues::Achievements().profiles)
        EXPECT_TRUE(Localization::Has("Text/Achievement/" + p.title)) << p.title;
    EXPECT_TRUE(Localization::Has("Text/RewardCenter/Text3"));
    EXPECT_TRUE(Localization::Has("Text/RewardCenter/Text4"));
}

}  // namespace

#include "platform/runtime/StateReport.h"

namespace {

TEST_F(ShippedConfiguration, TheServicesStartFromTheShippedFilesAndReportTheirState) {
    AddRewardServices(*global);
    ASSERT_NE(WeeklyTaskAssistant::share, nullptr);
    EXPECT_EQ(WeeklyTaskAssistant::share->currentTasks.size(), 4u);
    ASSERT_NE(DailyRewardAssistant::share, nullptr);
    const auto first = DailyRewardAssistant::share->Receive();
    ASSERT_TRUE(first);
    // Works only while the first shipped cell pays money, since its itemID is read as a MoneyType.
    // The balance equals the amount because nothing was paid before.
    EXPECT_EQ(user().GetMoney(static_cast<MoneyType>(first->item->itemID)), first->itemNum);
    ASSERT_NE(TaskManager::share, nullptr);
    ASSERT_NE(RewardCore::share, nullptr);
    EXPECT_TRUE(RewardCore::share->CoinBtnCallback());
    // The daily claim above may have paid coins too (itemID 0), so that part is taken off first.
    // With 100 daily coins and a gift of 500, the balance of 600 less 100 leaves 500.
    EXPECT_EQ(user().Coin() - (first->item->itemID == 0 ? first->itemNum : 0), RewardCatalogues::RewardCenter().freeCoin);

    const auto report = StateReport::Collect();
    ASSERT_TRUE(report.contains("rewards"));
    EXPECT_EQ(report["rewards"]["weeklyTasks"]["tasks"].size(), 4u);
    // False because the report is collected after the claim above.
    EXPECT_FALSE(report["rewards"]["daily"]["canReceive"]);
    EXPECT_EQ(report["rewards"]["missions"].size(), 6u);
}

}  // namespace

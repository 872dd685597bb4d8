/*
 * Checks achievements as ladders of rungs, where progress is counted, each reached rung is
 * collected for a bonus, and collecting moves on to the next. Reports come in through
 * UpdateAchievement or the shared progress event, while some figures are read straight from the
 * service that keeps them. Each test builds its assistant from a configuration written as text,
 * and saved prefs carry counts and rungs across a restart. The last test feeds in broken ladders
 * and expects the path of the fault.
 */
#include <string>

#include "core/Log.h"
#include "core/ProgressEvents.h"
#include "player/JourneyProgress.h"
#include "rewards/AchievementAssistant.h"
#include "versus/ClassicModeAssistant.h"
#include "RewardsFixture.h"

using namespace swish;
using namespace swish::test;

namespace {

// Gives nine types the same short ladder and puts the caller's rungs on BANK_SHOT, which comes
// last. Each of the nine ends in a comma, which is valid only because BANK_SHOT follows; its
// index, 9, also appears in the error paths expected further down.
std::string Ladders(const std::string& bankShotTargets) {
    std::string list;
    const char* types[] = {"REACH_STAGE", "BASKET_TIMES", "CLEAN_SHOT", "PVP_TIMES", "STAGE_TIMES",
                           "OWN_BALLS",   "BURN_NET",     "SPIN_TIME",  "ARCADE_TIMES"};
    for (const char* t : types)
        list += std::string(R"({"type": ")") + t + R"(", "title": ")" + t +
                R"(", "targets": [{"target": 2, "bonus": {"type": "Coin", "num": 50}}, {"target": 3, "bonus": {"type": "Cash", "num": 1}}]},)";
    return R"({"achievements": [)" + list + R"({"type": "BANK_SHOT", "title": "BankShot", "targets": )" +
           bankShotTargets + "}]}";
}

const char* k_bankRungs = R"([{"target": 10, "bonus": {"type": "Coin", "num": 100}},
                               {"target": 50, "bonus": {"type": "Coin", "num": 300}},
                               {"target": 100, "bonus": {"type": "Cash", "num": 5}}])";

class Achievements : public RewardsTest {
protected:
    // Called again after RestartGame to build a new assistant, which then has only the saved prefs
    // to continue from.
    AchievementAssistant* Start() {
        return Add<AchievementAssistant>(AchievementConfig::Load(Text("achievements.json", Ladders(k_bankRungs)).root()));
    }
};

TEST_F(Achievements, RungsAreCollectedOneAfterAnother) {
    AchievementAssistant* arch = Start();
    AchievementProfile& bank = *arch->GetProfileByType(AchievementType::BANK_SHOT);
    for (int i = 0; i < 55; ++i) arch->UpdateAchievement(AchievementType::BANK_SHOT, 1);
    struct Rung {
        int lv;
        const char* text;
        bool claimable;
        int coinsAfter, cashAfter;
    } rungs[] = {
        {1, "10/10", true, 100, 0},
        {2, "50/50", true, 400, 0},
        {3, "55/100", false, 400, 0},
    };
    // With 55 reported, the rungs at 10 and 50 can be collected, paying 100 and then 300 coins,
    // while the one at 100 cannot. The checks on level and text must stay ahead of GetBonus, which
    // moves the ladder on. The text caps the count at the target, so the first rung reads 10/10.
    for (const Rung& r : rungs) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(bank.Lv(), r.lv);
        EXPECT_EQ(bank.ProgressText(), r.text);
        EXPECT_EQ(bank.HasBonus(), r.claimable);
        EXPECT_EQ(arch->GetBonus(bank), r.claimable);
        EXPECT_EQ(user().Coin(), r.coinsAfter);
        EXPECT_EQ(user().Cash(), r.cashAfter);
    }
    EXPECT_EQ(bank.Progress(), 55) << "collecting never lowers the count";
    const auto shown = ShownItems();
    // Two rungs paid, so two dialogs; the refused third attempt shows none.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].item->itemtype, GameItemType::MONEY);
    EXPECT_EQ(shown[1].item->itemID, static_cast<int>(MoneyType::Coin));
    EXPECT_EQ(shown[1].itemNum, 300);
    EXPECT_FLOAT_EQ(bank.ShownFill(), 0.55f);

    // Brings the count from 55 to exactly 100, which is enough: reaching a target counts, passing
    // it is not needed.
    arch->UpdateAchievement(AchievementType::BANK_SHOT, 45);
    EXPECT_TRUE(arch->GetBonus(bank));
    EXPECT_EQ(user().Cash(), 5);
    EXPECT_TRUE(bank.IsFinished());
    // There is no fourth rung, so the level stays on the last one, and IsFinished is what tells a
    // collected last rung from an open one.
    EXPECT_EQ(bank.Lv(), 3);
    EXPECT_FALSE(bank.HasBonus());
    EXPECT_FALSE(arch->GetBonus(bank));  // a finished achievement pays nothing more
    EXPECT_EQ(user().Cash(), 5);
}

TEST_F(Achievements, CountsAndRungsSurviveARestart) {
    AchievementAssistant* arch = Start();
    arch->UpdateAchievement(AchievementType::BURN_NET, 2);
    // The first target is 2, so this collects it and moves to rung 2 before the restart.
    arch->GetBonus(*arch->GetProfileByType(AchievementType::BURN_NET));
    RestartGame();
    arch = Start();
    // Looked up from the new assistant; a reference from before the restart must not be used.
    const AchievementProfile& net = *arch->GetProfileByType(AchievementType::BURN_NET);
    EXPECT_EQ(net.Progress(), 2);
    EXPECT_EQ(net.Lv(), 2);
    // Count and rung are saved under separate keys built from the type's name. Renaming a type
    // would lose the player's saved progress.
    EXPECT_EQ(PlayerPrefs::GetInt("Arch_Progress_BURN_NET"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Arch_BURN_NET"), 2);
}

TEST_F(Achievements, OwnedBallsAreCountedWithoutAnyReport) {
    AchievementAssistant* arch = Start();
    const AchievementProfile& balls = *arch->GetProfileByType(AchievementType::OWN_BALLS);
    EXPECT_EQ(balls.Progress(), 1);  // the free ball
    EXPECT_FALSE(balls.HasBonus());
    Ball::GetProfileByName("ball_2")->SetOwned(true);
    // The count is worked out when asked for: the free ball and this one reach the target of 2
    // with no report sent.
    EXPECT_EQ(balls.Progress(), 2);
    EXPECT_TRUE(balls.HasBonus());
    EXPECT_TRUE(arch->HasBonus());
}

TEST_F(Achievements, FiguresKeptElsewhereAreReadWhereTheyAreKept) {
    AchievementAssistant* arch = Start();
    const AchievementProfile& pvp = *arch->GetProfileByType(AchievementType::PVP_TIMES);
    arch->UpdateAchievement(AchievementType::PVP_TIMES, 7);  // stored, but never read
    // Until the versus service exists the figure is 0, and the 7 stored above does not stand in
    // for it.
    EXPECT_EQ(pvp.Progress(), 0);
    ClassicModeAssistant* versus = Add<ClassicModeAssistant>();
    versus->SetVsTimes(2);
    EXPECT_EQ(pvp.Progress(), 2);
    EXPECT_TRUE(pvp.HasBonus());

    const AchievementProfile& stage = *arch->GetProfileByType(AchievementType::REACH_STAGE);
    EXPECT_EQ(stage.Progress(), JourneyProgress::Stage());
}

TEST_F(Achievements, ReportsFromLowerServicesAndUnknownTypes) {
    AchievementAssistant* arch = Start();
    // The event carries the type as a plain number, so the sender needs no knowledge of the
    // assistant.
    ProgressEvents::EventAchievementProgress.Raise(static_cast<int>(AchievementType::ARCADE_TIMES), 3);
    EXPECT_EQ(arch->GetProfileByType(AchievementType::ARCADE_TIMES)->Progress(), 3);
    LogCapture log;
    // A number without an achievement is logged and otherwise ignored; it does not throw.
    arch->UpdateAchievement(static_cast<AchievementType>(42), 1);
    EXPECT_TRUE(log.Contains("has no achievement"));
}

TEST_F(Achievements, CollectableAchievementsComeFirstOnTheScreen) {
    AchievementAssistant* arch = Start();
    arch->UpdateAchievement(AchievementType::CLEAN_SHOT, 2);
    arch->UpdateAchievement(AchievementType::BURN_NET, 2);
    auto order = arch->SortedForScreen();
    // Sorting only reorders: achievements with nothing to collect stay in the list, behind the
    // others and in their configured order.
    ASSERT_EQ(order.size(), arch->profiles.size());
    // BURN_NET comes after CLEAN_SHOT in the list, so it is moved to the top last.
    EXPECT_EQ(order[0]->type, AchievementType::BURN_NET);
    EXPECT_EQ(order[1]->type, AchievementType::CLEAN_SHOT);
    EXPECT_EQ(order[2]->type, AchievementType::REACH_STAGE);
}

TEST_F(Achievements, LaddersMustRiseAndCoverEveryType) {
    struct Case {
        const char* name;
        std::string json;
        const char* path;
    } cases[] = {
        {"falling rungs", Ladders(R"([{"target": 10, "bonus": {"type": "Coin", "num": 1}}, {"target": 5, "bonus": {"type": "Coin", "num": 1}}])"),
         "/achievements/9/targets/1/target"},
        {"no rungs", Ladders("[]"), "/achievements/9/targets"},
        {"a missing type", R"({"achievements": []})", "/achievements"},
    };
    // The second rung asks for 5 after 10, so the error names that rung, /targets/1, rather than
    // the whole ladder. An empty ladder is reported at its list, and a missing type at the list of
    // achievements.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            AchievementConfig::Load(Text("achievements.json", c.json).root());
            ADD_FAILURE() << "accepted";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.jsonPath, c.path);
        }
    }
}

}  // namespace

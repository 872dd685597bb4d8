/*
 * Checks the calendar and time-text helpers, the choice of courts and their stored difficulty, and
 * the manager's daily counters, records and unlock levels. Each test starts from its own
 * PlayerWorld and then reaches the code through the `share` singletons. What a test writes goes
 * into PlayerPrefs, so calling Reopen and fetching the objects through `share` again shows what
 * survives a restart. Tests that depend on time set or advance Clock instead of waiting.
 */
#include <gtest/gtest.h>

#include "session/GameGlobal.h"
#include "session/GameManager.h"
#include "session/GameSceneProfile.h"
#include "platform/clock/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/PlayerWorld.h"

using namespace swish;

// The week runs from Monday to Sunday, so a Sunday belongs to the Monday six days before it. Both
// helpers move only the date and keep the time of day.
TEST(GameGlobal, WeekHelpersOnASundayAndOnOtherDays) {
    test::PlayerWorld world;
    struct Case {
        std::time_t date, monday, sunday;
    };
    // The last row crosses a year: Thursday 31 December goes back three days to the 28th and
    // forward three days to 3 January 2027.
    const std::vector<Case> cases = {
        // Sunday 20 December 2026: back six days to Monday the 14th, Sunday itself.
        {Clock::MakeLocal(2026, 12, 20, 15, 30), Clock::MakeLocal(2026, 12, 14, 15, 30), Clock::MakeLocal(2026, 12, 20, 15, 30)},
        {Clock::MakeLocal(2026, 12, 14, 8, 0), Clock::MakeLocal(2026, 12, 14, 8, 0), Clock::MakeLocal(2026, 12, 20, 8, 0)},
        {Clock::MakeLocal(2026, 12, 31, 23, 59), Clock::MakeLocal(2026, 12, 28, 23, 59), Clock::MakeLocal(2027, 1, 3, 23, 59)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameGlobal::GetMondayDate(c.date), c.monday) << DateText::Format(c.date);
        EXPECT_EQ(GameGlobal::GetSundayDate(c.date), c.sunday) << DateText::Format(c.date);
    }
    // Without an argument the helpers start from the clock's present moment and keep its 10:00,
    // while GetToday drops the time of day.
    EXPECT_EQ(GameGlobal::GetMondayDate(), Clock::MakeLocal(2026, 12, 14, 10, 0));
    EXPECT_EQ(GameGlobal::GetSundayDate(), Clock::MakeLocal(2026, 12, 20, 10, 0));
    EXPECT_EQ(GameGlobal::GetToday(), Clock::MakeLocal(2026, 12, 20));
}

TEST(GameGlobal, TimeTextsAndStoredMoments) {
    test::PlayerWorld world;
    // Hours are neither wrapped into days nor cut to two digits: 360061 seconds are 100 hours and
    // 61 seconds, hence "100h 01m 01s".
    const std::vector<std::pair<int, std::string>> hms = {
        {3725, "01h 02m 05s"}, {0, "00h 00m 00s"}, {59, "00h 00m 59s"}, {360000 + 61, "100h 01m 01s"}};
    for (const auto& [s, text] : hms) EXPECT_EQ(GameGlobal::SwitchSecondsToHmsTimeString(s), text);
    const std::time_t now = Clock::Now();
    // The result is the stored moment minus the present one, with a floor of 0. Exact equality
    // with 90 needs a clock that stands still between these calls.
    EXPECT_EQ(GameGlobal::GetLeftTime(DateText::Format(now + 90)), 90);
    EXPECT_EQ(GameGlobal::GetLeftTime(DateText::Format(now - 90)), 0);
    EXPECT_EQ(GameGlobal::GetLeftTime(""), 0);
    // Text that cannot be read as a date counts as no time left.
    EXPECT_EQ(GameGlobal::GetLeftTime("yesterday"), 0);
    // The second argument is the fallback, returned when the key is absent and also when its text
    // does not parse, as with the day-first date below.
    EXPECT_EQ(GameGlobal::GetSaveDateTime("Some_Date", 42), 42);
    PlayerPrefs::SetString("Some_Date", DateText::Format(now - 7));
    EXPECT_EQ(GameGlobal::GetSaveDateTime("Some_Date", 42), now - 7);
    PlayerPrefs::SetString("Some_Date", "31/12/2026 10:00");
    EXPECT_EQ(GameGlobal::GetSaveDateTime("Some_Date", 42), 42);
}

TEST(GameSceneAssistant, CourtsByTypeAndByJourneyStage) {
    test::PlayerWorld world;
    GameSceneAssistant& a = *GameSceneAssistant::share;
    ASSERT_EQ(a.sceneProfiles.size(), 5u);
    // The enum values 0 to 4 must stay in step with the court names S1 to S5, because the loop
    // casts the index straight to the type.
    for (int t = 0; t < 5; ++t) {
        const GameSceneProfile* p = a.GetGameSceneProfileByType(static_cast<GameSceneType>(t));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->SceneName(), "S" + std::to_string(t + 1));
    }
    // Expected court for a stage: the nearest unlock stage at or below it.
    auto courtFor = [&](int stage) -> std::string {
        // A plain scan for the largest unlock stage not above the given one. It does not rely on
        // the order of the profiles, so it can check a lookup that might.
        const GameSceneProfile* best = nullptr;
        for (const auto& p : a.sceneProfiles)
            if (p.unlockStage <= stage && (!best || p.unlockStage > best->unlockStage)) best = &p;
        return best ? best->SceneName() : "none";
    };
    const int s2 = a.GetGameSceneProfileByType(GameSceneType::S2)->unlockStage;
    // The stages on both sides of the second court's unlock catch an off-by-one error: s2 - 1
    // still belongs to an earlier court and s2 already opens the new one. 1000 shows that the last
    // court has no upper end.
    for (int stage : {1, 2, s2 - 1, s2, s2 + 1, 60, 1000}) {
        const GameSceneProfile* p = a.GetGameSceneProfileByStage(stage);
        ASSERT_NE(p, nullptr) << stage;
        EXPECT_EQ(p->SceneName(), courtFor(stage)) << stage;
    }
    EXPECT_EQ(a.GetGameSceneProfileByStage(s2)->type, GameSceneType::S2);
    // Stages below 1 lie under the first unlock stage, so callers must be ready for a null
    // profile.
    EXPECT_EQ(a.GetGameSceneProfileByStage(0), nullptr);
    EXPECT_EQ(a.GetGameSceneProfileByStage(-4), nullptr);
}

TEST(GameSceneProfile, StoredDifficultyStartsAtMinAndIsClamped) {
    test::PlayerWorld world;
    const GameSceneProfile& s1 = *GameSceneAssistant::share->GetGameSceneProfileByType(GameSceneType::S1);
    const float min = s1.classicCfg.aiDiff.minDiff;
    EXPECT_FLOAT_EQ(s1.ClassicAIDiff(), min);
    // Writes are clamped to the range 0 to 1, not to the court's minimum. That minimum is only the
    // value read before anything is stored, so a written 0 stays 0.
    const std::vector<std::pair<float, float>> writes = {{0.4f, 0.4f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {0.0f, 0.0f}};
    for (auto [written, stored] : writes) {
        s1.SetClassicAIDiff(written);
        // The default of -1 lies outside the clamped range, so a missing key cannot pass for a
        // stored 0.
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ClassicAI_S1", -1.0f), stored) << written;
    }
    // Puts the difficulty back to a known value, since the loop above left it at 0. The next line
    // then adds exactly one step.
    s1.SetClassicAIDiff(min);
    s1.SetClassicAIDiff(s1.ClassicAIDiff() + s1.classicCfg.aiDiff.incDiff);
    world.Reopen();
    // The profile is looked up again after Reopen, so the value has to come from the preferences
    // and not from the object used before.
    const GameSceneProfile& again = *GameSceneAssistant::share->GetGameSceneProfileByType(GameSceneType::S1);
    EXPECT_FLOAT_EQ(again.ClassicAIDiff(), std::min(1.0f, min + again.classicCfg.aiDiff.incDiff));
    // Losses can take it down to 0, never below; wins up to 1.
    for (int i = 0; i < 40; ++i) again.RecordClassicResult(false);
    EXPECT_FLOAT_EQ(again.ClassicAIDiff(), 0.0f);
    // Starting from exactly 0, one win must leave the increment itself, which shows the size of a
    // single step without the minimum mixed in.
    again.RecordClassicResult(true);
    EXPECT_FLOAT_EQ(again.ClassicAIDiff(), again.classicCfg.aiDiff.incDiff);
    for (int i = 0; i < 40; ++i) again.RecordClassicResult(true);
    EXPECT_FLOAT_EQ(again.ClassicAIDiff(), 1.0f);
    // Other courts keep their own key.
    EXPECT_FALSE(PlayerPrefs::HasKey("ClassicAI_S2"));
}

// Starts at 22:00, so two advances of one hour reach midnight exactly. The reset must happen when
// the clock equals the stored moment, not only once it has passed it.
TEST(GameManager, DailyVideoCountersResetOnTheStoredDay) {
    test::PlayerWorld world(Clock::MakeLocal(2026, 12, 20, 22, 0));
    EXPECT_EQ(PlayerPrefs::GetString("Video_Tomorrow"), "2026-12-21 00:00:00");
    GameManager::share->SetVideoForCashTimes(3);
    // Written directly to the preferences, to show that the same daily reset clears this counter
    // along with the cash one.
    PlayerPrefs::SetInt("CoinVideoTimes", 2);
    Clock::Advance(60 * 60);  // 23:00, same day
    world.Reopen();
    EXPECT_EQ(GameManager::share->VideoForCashTimes(), 3);
    Clock::Advance(60 * 60);  // midnight: the stored day has come
    world.Reopen();
    EXPECT_EQ(GameManager::share->VideoForCashTimes(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinVideoTimes"), 0);
    // The reset also moves the stored moment on by a day. Otherwise the next start on the 21st
    // would clear the counters again.
    EXPECT_EQ(PlayerPrefs::GetString("Video_Tomorrow"), "2026-12-22 00:00:00");
    // A stored text that is no date must not block the reset, or the counters would stay at their
    // old values for good.
    PlayerPrefs::SetString("Video_Tomorrow", "garbage");
    GameManager::share->SetVideoForCashTimes(1);
    GameManager::share->ResetVideoTimes();
    EXPECT_EQ(GameManager::share->VideoForCashTimes(), 0);
}

TEST(GameManager, ChallengeProgressAndSingleRecords) {
    test::PlayerWorld world;
    GameManager& g = *GameManager::share;
    EXPECT_FALSE(PlayerPrefs::HasKey("CD_Level"));
    // Reading the progress for the first time gives level 0 and also creates the key, as the
    // checks before and after this line show.
    EXPECT_EQ(g.GetChallengeProgress().level, 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("CD_Level"));
    g.SaveChallengeProgress({4, 120});
    g.SingleRecordFlush(SingleType::THREE_POINT, 33);
    // NONE is no real record: the 99 is dropped, and reading it after the restart gives 0.
    g.SingleRecordFlush(SingleType::NONE, 99);
    world.Reopen();
    GameManager& again = *GameManager::share;
    EXPECT_EQ(again.GetChallengeProgress().level, 4);
    EXPECT_EQ(again.GetChallengeProgress().score, 120);
    EXPECT_EQ(again.GetSingleRecord(SingleType::THREE_POINT), 33);
    EXPECT_EQ(PlayerPrefs::GetInt("SR_ThreePoint"), 33);
    EXPECT_EQ(again.GetSingleRecord(SingleType::NONE), 0);
    // A number cast to the enum without a record behind it reads as 0 too, so the lookup must
    // tolerate such values.
    EXPECT_EQ(again.GetSingleRecord(static_cast<SingleType>(6)), 0);
}

TEST(GameManager, TheEarlyGameOpensStepByStep) {
    test::PlayerWorld world;
    const GameManager& g = *GameManager::share;
    // Nothing in this chain may open at level 1. The upgrade, the versus mode and the mini-games
    // follow at strictly rising levels, so no two of them open together.
    EXPECT_GT(g.ballUpgradeLv, 1);
    EXPECT_LT(g.ballUpgradeLv, g.pvpUnlockLv);
    EXPECT_LT(g.pvpUnlockLv, g.miniGameUnlockLv);
    EXPECT_LE(g.miniGameUnlockLv, g.arcadeUnlockLv);  // the arcade sits on the mini-games page
}

// Anyone changing the court figures must keep these orders: a prize above its own entry fee in
// both modes, and unlock stage and minimum difficulty rising from one court to the next.
TEST(Courts, EachCourtCostsAndPaysMoreThanTheLast) {
    test::PlayerWorld world;
    const auto& courts = GameSceneAssistant::share->sceneProfiles;
    for (std::size_t i = 0; i < courts.size(); ++i) {
        const auto& c = courts[i];
        EXPECT_GT(c.classicCfg.prize.num, c.classicCfg.entryFee.num) << c.SceneName();
        EXPECT_GT(c.tourCfg.prize.num, c.tourCfg.entryFee.num) << c.SceneName();
        // The first court has no predecessor, so only its prizes are checked.
        if (i == 0) continue;
        const auto& p = courts[i - 1];
        EXPECT_GT(c.unlockStage, p.unlockStage);
        EXPECT_GT(c.classicCfg.aiDiff.minDiff, p.classicCfg.aiDiff.minDiff);
        // Amounts of different types cannot be compared by number, so a fee must rise only where
        // both courts charge the same type.
        if (c.classicCfg.entryFee.type == p.classicCfg.entryFee.type) {
            EXPECT_GT(c.classicCfg.entryFee.num, p.classicCfg.entryFee.num);
        }
    }
}

/*
 * Checks a cooldown whose starting moment is stored as text under a key, so the time left can be
 * worked out again after a restart. One test covers the minutes and seconds text, one carries a
 * running cooldown across a reopened world, and one plants stored moments and reads back the state
 * they produce.
 */
#include <gtest/gtest.h>

#include "platform/clock/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/CDManager.h"
#include "support/PlayerWorld.h"

using namespace swish;

TEST(CDManager, FormatsMinutesAndSeconds) {
    const std::vector<std::pair<float, std::string>> cases = {
        {125.7f, "02:05"}, {59.9f, "00:59"}, {0.0f, "00:00"}, {600.0f, "10:00"}, {-3.0f, "00:00"}};
    // The fraction is dropped, not rounded: 125.7 counts as 125 seconds, 2 * 60 + 5.
    for (const auto& [s, text] : cases) EXPECT_EQ(CDManager::TransToDataTime(s), text) << s;
}

TEST(CDManager, ACooldownContinuesAfterARestart) {
    test::PlayerWorld world;
    auto* cd = world.global()->AddComponent<CDManager>(60.0f, "Gift_CD");
    world.Step();
    EXPECT_FALSE(cd->IsInCD());
    cd->StartCD();
    EXPECT_TRUE(cd->CheckCD());
    Clock::Advance(20);
    world.Reopen();
    // The same key ties this new component to the earlier start.
    auto* again = world.global()->AddComponent<CDManager>(60.0f, "Gift_CD");
    world.Step();
    ASSERT_TRUE(again->IsInCD());
    EXPECT_NEAR(again->GetLeftTime(), 40.0f, 0.1f);
    world.engine().RunFor(41.0);
    EXPECT_FALSE(again->CheckCD());
    EXPECT_FALSE(again->IsInCD());
}

TEST(CDManager, RestoresIdleFromAnOldUnreadableOrFutureMoment) {
    test::PlayerWorld world;
    struct Case {
        std::string stored;
        bool running;
        float left;
    };
    const std::time_t now = Clock::Now();
    // Time left is 60 minus the age: 61 seconds old is over, 10 seconds old leaves 50.
    const std::vector<Case> cases = {
        {DateText::Format(now - 61), false, 0.0f},
        {"", false, 0.0f},
        {"not a date", false, 0.0f},
        {DateText::Format(now - 10), true, 50.0f},
        {DateText::Format(now + 3600), true, 60.0f},  // clock set back: never more than the cooldown
    };
    for (const auto& c : cases) {
        PlayerPrefs::SetString("Box_CD", c.stored);
        CDManager cd(60.0f, "Box_CD");
        cd.InitCD();
        EXPECT_EQ(cd.IsInCD(), c.running) << c.stored;
        EXPECT_NEAR(cd.GetLeftTime(), c.left, 0.1f) << c.stored;
    }
}

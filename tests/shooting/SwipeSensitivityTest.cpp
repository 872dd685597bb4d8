// The swipe sensitivity: the setting's range and grid, where it is kept, what a run plays at, and
// the one mapping from a swipe to a shot on the real court.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "shooting/SwipeSensitivity.h"
#include "support/TempDir.h"
#include "SwipeCourt.h"

namespace swish {
namespace {

// Every test starts from no stored setting and no run value, and leaves none behind.
class SensitivityTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        SwipeSensitivity::SetRunValue(std::nullopt);
        PlayerPrefs::DeleteKey(SwipeSensitivity::k_SwipeSensitivity);
    }
};

TEST_F(SensitivityTest, SettingsKeepToTheRangeAndTheTenthsGrid) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in, out;
    } cases[] = {{1.0f, 1.0f}, {0.6f, 0.6f}, {1.6f, 1.6f}, {0.1f, 0.6f},  {0.0f, 0.6f}, {-3.0f, 0.6f},
                 {2.0f, 1.6f}, {1.04f, 1.0f}, {1.26f, 1.3f}, {0.71f, 0.7f}, {nan, 1.0f}, {inf, 1.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SwipeSensitivity::Clamp(c.in), c.out) << c.in;
    for (const float bad : {0.5f, 1.7f, nan, -inf}) EXPECT_FALSE(SwipeSensitivity::InRange(bad)) << bad;
    for (const float good : {0.6f, 1.0f, 1.6f}) EXPECT_TRUE(SwipeSensitivity::InRange(good)) << good;
    EXPECT_EQ(SwipeSensitivity::Text(1.0f), "1.0\xc3\x97");
    EXPECT_EQ(SwipeSensitivity::Text(1.3f), "1.3\xc3\x97");
}

TEST_F(SensitivityTest, TheStoredSettingSurvivesARestartAndBadStoredValuesReadSafely) {
    test::TempDir dir;
    const auto file = dir / "prefs.db";
    {
        PrefStore store(file);
        PlayerPrefs::Use(&store);
        EXPECT_FLOAT_EQ(SwipeSensitivity::Current(), 1.0f);  // nothing stored: the standard
        SwipeSensitivity::Store(1.34f);
        EXPECT_FLOAT_EQ(SwipeSensitivity::Current(), 1.3f);
        PlayerPrefs::Use(nullptr);
    }
    {
        PrefStore store(file);  // the next start of the game
        PlayerPrefs::Use(&store);
        EXPECT_FLOAT_EQ(store.GetFloat(SwipeSensitivity::k_SwipeSensitivity), 1.3f);
        EXPECT_FLOAT_EQ(SwipeSensitivity::Stored(), 1.3f);
        EXPECT_FLOAT_EQ(SwipeSensitivity::Current(), 1.3f);
        // Stored by an older or a damaged game: read within the range, never written back.
        store.SetFloat(SwipeSensitivity::k_SwipeSensitivity, 9.0f);
        EXPECT_FLOAT_EQ(SwipeSensitivity::Current(), 1.6f);
        store.SetFloat(SwipeSensitivity::k_SwipeSensitivity, 0.1f);
        EXPECT_FLOAT_EQ(SwipeSensitivity::Current(), 0.6f);
        EXPECT_FLOAT_EQ(store.GetFloat(SwipeSensitivity::k_SwipeSensitivity), 0.1f);
        PlayerPrefs::Use(nullptr);
    }
}

TEST_F(SensitivityTest, ARunValueOverridesTheStoredSettingWithoutStoringIt) {
    SwipeSensitivity::Store(1.5f);
    SwipeSensitivity::SetRunValue(1.0f);  // the computer hand's run
    EXPECT_FLOAT_EQ(SwipeSensitivity::Current(), 1.0f);
    EXPECT_FLOAT_EQ(SwipeSensitivity::Stored(), 1.5f);
    // What the player chooses during such a run is stored and played at once.
    SwipeSensitivity::Store(0.8f);
    EXPECT_FLOAT_EQ(SwipeSensitivity::Current(), 0.8f);
    EXPECT_FLOAT_EQ(SwipeSensitivity::Stored(), 0.8f);
    SwipeSensitivity::SetRunValue(std::nullopt);
    EXPECT_FLOAT_EQ(SwipeSensitivity::Current(), 0.8f);
}

// The S1 court with an accurate ball at one mid-range spot, swiped through the real input path.
class SensitivityCourtTest : public SensitivityTest {
protected:
    void SetUp() override {
        SensitivityTest::SetUp();
        court.UsePlayer(court.AddShooter());
        court.t.Step();
    }

    // The launch velocity of a straight swipe of `swipe` pixels at `sensitivity` from the spot.
    glm::vec3 Launch(float swipe, float sensitivity) {
        SwipeSensitivity::SetRunValue(sensitivity);
        court.shooter->ResetPos(ShootPoint{0.0f, 4.0f});
        court.StepUntilReady();
        EXPECT_TRUE(court.shooter->ballIsReady);
        court.Swipe(swipe);
        EXPECT_FALSE(court.shooter->ballIsReady) << "the swipe of " << swipe << " px did not shoot";
        const glm::vec3 v = court.shooter->ballVelocity;
        court.t.RunFor(4.0);  // the ball settles before the next one
        return v;
    }

    test::SwipeCourt court;
    int goals = 0;
    EventSubscription<GoalType, ShootBase*> scored{ShootBase::EventOnGoal, [this](GoalType, ShootBase*) { ++goals; }};
};

TEST_F(SensitivityCourtTest, AShorterSwipeAtAHigherSensitivityThrowsTheSameShot) {
    const float length = 240.0f;
    const glm::vec3 standard = Launch(length, 1.0f);
    for (const float s : {0.6f, 0.8f, 1.3f, 1.6f}) {
        SCOPED_TRACE("sensitivity " + std::to_string(s));
        const glm::vec3 v = Launch(length / s, s);
        EXPECT_NEAR(glm::length(v), glm::length(standard), 0.01f);
        EXPECT_NEAR(glm::distance(v, standard), 0.0f, 0.02f);
        EXPECT_NEAR(court.shooter->lastSwipe(), length / s, 0.01f);
        EXPECT_NEAR(court.shooter->lastDrag(), length, 0.01f);
    }
    // And the same pixels throw harder the higher the sensitivity.
    EXPECT_GT(glm::length(Launch(length, 1.6f)), glm::length(standard) + 0.1f);
    EXPECT_LT(glm::length(Launch(length, 0.6f)), glm::length(standard) - 0.1f);
}

TEST_F(SensitivityCourtTest, TheExactSwipeAtAnySensitivityIsTheExactLaunch) {
    for (const float s : {0.6f, 1.0f, 1.6f}) {
        SCOPED_TRACE("sensitivity " + std::to_string(s));
        SwipeSensitivity::SetRunValue(s);
        const float exact = court.shooter->ExactSwipe();
        EXPECT_NEAR(exact * s, court.shooter->ExactDrag(), 0.01f);
        const int before = goals;
        Launch(exact, s);
        EXPECT_NEAR(court.shooter->lastDrag(), court.shooter->ExactDrag(), 0.01f);
        EXPECT_EQ(goals, before + 1);
    }
}

}  // namespace
}  // namespace swish

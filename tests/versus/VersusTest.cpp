/*
 * Checks the versus mode against a fresh player world in each test: the profile built for the
 * human, the random rivals drawn for them, and the classic mode's bonus table and match counter.
 * Player values are set through UserData and read back through PlayerManager. The two saved
 * numbers are read again after Reopen, which shows that they outlive the session.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "balls/Ball.h"
#include "core/Random.h"
#include "player/UserData.h"
#include "support/PlayerWorld.h"
#include "versus/ClassicModeAssistant.h"
#include "versus/PlayerManager.h"

using namespace swish;

TEST(PlayerManager, TheHumansProfileComesFromThePlayerRecord) {
    test::PlayerWorld world;
    UserData::share->SetLv(6);
    UserData::share->SetCurrentBall(3);
    UserData::share->SetPlayerName("Ace");
    const PlayerProfile p = PlayerManager::share->GetUserInfo();
    EXPECT_EQ(p.name, "Ace");
    EXPECT_EQ(p.lv, 6);
    EXPECT_EQ(p.usingBall, 3);
    EXPECT_FLOAT_EQ(p.fight, 1.0f);
    PlayerManager::share->SetPlayerId(7781);
    world.Reopen();
    EXPECT_EQ(PlayerManager::share->PlayerId(), 7781);
}

TEST(PlayerManager, RivalsStayNearThePlayersLevelWithABallTheyMayUse) {
    test::PlayerWorld world;
    // The seed is set once, so the three player levels draw from one running sequence.
    Random::Seed(11);
    for (int humanLv : {1, 2, 8}) {
        UserData::share->SetLv(humanLv);
        std::set<int> levels;
        for (int i = 0; i < 200; ++i) {
            const PlayerProfile r = PlayerManager::share->GetRivalInfo(0.4f);
            levels.insert(r.lv);
            EXPECT_TRUE(std::regex_match(r.name, std::regex("Guest [0-9]{6}"))) << r.name;
            // The pattern above would accept six zeros, so that number is ruled out separately.
            EXPECT_NE(r.name, "Guest 000000");
            EXPECT_FLOAT_EQ(r.fight, 0.4f);
            const BallProfile* ball = Ball::GetProfile(r.usingBall);
            // This must stop the test, as the next line dereferences the profile.
            ASSERT_NE(ball, nullptr);
            EXPECT_LE(ball->unlockLevel, r.lv);
        }
        // Set equality fails on a level outside the range and also on one that 200 draws never
        // produced. Level 1 has no lower neighbour, so its rivals are 1 or 2, while level 8 gives
        // 7, 8 and 9.
        const std::set<int> expected = humanLv == 1 ? std::set<int>{1, 2}
                                       : humanLv == 2 ? std::set<int>{1, 2, 3}
                                                      : std::set<int>{humanLv - 1, humanLv, humanLv + 1};
        EXPECT_EQ(levels, expected) << humanLv;
    }
}

TEST(ClassicModeAssistant, BonusTableAndMatchCount) {
    test::PlayerWorld world;
    ClassicModeAssistant& c = *ClassicModeAssistant::share;
    EXPECT_EQ(c.boardBonusDuration, 3);
    EXPECT_EQ(c.extraTime, 10);
    EXPECT_FALSE(c.currentRival.has_value());
    const auto& list = c.GetBonusList();
    // A wrong size ends the test here, before the loop indexes three entries.
    ASSERT_EQ(list.size(), 3u);
    const std::vector<std::pair<BoardBonusType, float>> expected = {
        {BoardBonusType::BONUS_2P, 0.5f}, {BoardBonusType::BONUS_4P, 0.3f}, {BoardBonusType::BONUS_6P, 0.2f}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i].cfg.type, expected[i].first);
        EXPECT_FLOAT_EQ(list[i].prob, expected[i].second);
        EXPECT_GT(list[i].cfg.value, 0);
    }
    c.GetBonusList();
    EXPECT_EQ(c.bonusList.size(), 3u);  // rebuilt, not appended
    EXPECT_EQ(c.VsTimes(), 0);
    c.SetVsTimes(c.VsTimes() + 1);
    world.Reopen();
    // Read through share again, since c was bound before the reopen.
    EXPECT_EQ(ClassicModeAssistant::share->VsTimes(), 1);
}

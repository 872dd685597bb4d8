// The match record's hook into the shot chart: the human player's launches counted where they
// were taken from, one stored session per match, the computer's shots left out.
#include <gtest/gtest.h>

#include "platform/runtime/GameObject.h"
#include "player/ShotChart.h"
#include "shooting/GamePlayer.h"
#include "shooting/ShootBase.h"
#include "support/PlayerWorld.h"

namespace swish {
namespace {

using Grid = ShotChartGrid;

// A shooter standing under the ring with its ball `side` metres to the right and `out` metres
// out from the hoop, as the court places a shooter at a spot.
struct Stand {
    GameObject* go = nullptr;
    ShootBase* shooter = nullptr;
    Stand(ShooterType type, float side, float out) {
        go = GameObject::Create("Player");
        go->transform()->SetPosition({0.0f, 2.7f, 0.0f});
        shooter = go->AddComponent<ShootBase>();
        shooter->shooterType = type;
        shooter->ballParent = GameObject::Create("BallParent", go->transform())->transform();
        MoveTo(side, out);
    }
    void MoveTo(float side, float out) { shooter->ballParent->localPosition = {side, 0.0f, -out}; }
};

TEST(ShotChartHook, CountsTheHumansShotsWhereTheyWereLaunchedEachMatchAsOneSession) {
    test::PlayerWorld world;
    Stand me(ShooterType::PLAYER, 3.0f, 4.0f);
    Stand rival(ShooterType::RIVAL, -3.0f, 4.0f);
    GamePlayer player(me.shooter), computer(rival.shooter);
    EXPECT_EQ(player.ChartSpot(), std::make_optional(glm::vec2(3.0f, 4.0f)));
    EXPECT_FALSE(computer.ChartSpot());
    EXPECT_FALSE(GamePlayer().ChartSpot());

    // The outcome counts where the ball left from, even when the spot moved on before it came.
    player.RecordShot();
    me.MoveTo(-6.0f, 1.0f);
    player.RecordGoal(GoalType::PERFECT, nullptr);
    player.RecordShot();
    player.RecordMiss();
    computer.RecordShot();
    computer.RecordGoal(GoalType::NORMAL, nullptr);
    player.RecordGoal(GoalType::NORMAL, nullptr);  // no launch noted for it: not counted

    const int right = Grid::CellOf({3.0f, 4.0f}), corner = Grid::CellOf({-6.0f, 1.0f});
    EXPECT_EQ(Grid::Column(right), 6);
    EXPECT_EQ(player.matchChart().at(right), (ShotTally{1, 0}));
    EXPECT_EQ(player.matchChart().at(corner), (ShotTally{0, 1}));
    EXPECT_TRUE(computer.matchChart().empty());
    EXPECT_EQ(player.goals, 2) << "the record's own counts are untouched";
    EXPECT_EQ(player.shots, 2);
    ShotChartHistory h = ShotChartStore::Load();
    ASSERT_EQ(h.sessions().size(), 1u);
    EXPECT_EQ(h.sessions()[0], player.matchChart());

    // A new match: a launch of the old one is forgotten, and the next outcome opens a new session.
    player.RecordShot();
    player.Reset();
    player.RecordMiss();
    EXPECT_EQ(ShotChartStore::Load().sessions().size(), 1u) << "a match without counted shots takes no place";
    player.RecordShot();
    player.RecordGoal(GoalType::HITBOARD, nullptr);
    h = ShotChartStore::Load();
    ASSERT_EQ(h.sessions().size(), 2u);
    EXPECT_EQ(h.sessions()[1].at(corner), (ShotTally{1, 0}));
    EXPECT_EQ(player.matchChart(), h.sessions()[1]);
}

}  // namespace
}  // namespace swish

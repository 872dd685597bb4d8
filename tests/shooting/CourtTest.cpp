/*
 * Checks the built court and the hoop on it: names, tags and measurements, what an aim ray meets,
 * the effects of goals and board hits, the drawing of hoop bonuses and the shooter's run report.
 * Most tests build a ShotCourt and read the hoop through BackboardCore::share, which belongs to
 * the court now standing. Goals are raised directly as events, so effects can be tested without a
 * flying ball. Fades and flights advance only through the test engine's steps.
 */
#include <gtest/gtest.h>

#include "core/ProgressEvents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/StateReport.h"
#include "shooting/BackboardCanvas.h"
#include "shooting/EffectPlayer.h"
#include "shooting/HoopCore.h"
#include "shooting/ShotFixture.h"

namespace swish {
namespace {

using test::ShotCourt;

// Returns the first object of that name in the running engine, or null. It needs a current engine,
// so a court must be built before the call.
GameObject* Named(const std::string& name) {
    for (GameObject* go : Engine::current()->Objects())
        if (go->name == name) return go;
    return nullptr;
}

TEST(Court, HasTheHoopToMeasureWithTheNamesAndTagsTheRulesTest) {
    ShotCourt court;
    BackboardCore* b = BackboardCore::share;
    ASSERT_NE(b, nullptr);
    const glm::vec3 ring = b->hoopTrans->position();
    EXPECT_NEAR(ring.y, 3.05f, 1e-5f);
    // A null tag means that the object's tag is not checked, only that it exists and has a
    // collider.
    const std::pair<const char*, const char*> contract[] = {
        {"Floor", "Floor"}, {"Board", "Board"}, {"Ring", "ring"}, {"PlayZone", nullptr},
        {"trigger1", nullptr}, {"trigger2", nullptr}};
    for (auto [name, tag] : contract) {
        GameObject* go = Named(name);
        ASSERT_NE(go, nullptr) << name;
        if (tag) {
            EXPECT_EQ(go->tag, tag) << name;
        }
        EXPECT_NE(go->GetComponent<Collider>(), nullptr) << name;
    }
    EXPECT_TRUE(Named("trigger1")->GetComponent<Collider>()->isTrigger());
    EXPECT_TRUE(Named("trigger2")->GetComponent<Collider>()->isTrigger());
    // A falling ball has to meet trigger1 before trigger2, and both after it has passed the ring.
    // Moving either one would upset that order.
    EXPECT_LT(Named("trigger2")->transform()->position().y, Named("trigger1")->transform()->position().y);
    EXPECT_LT(Named("trigger1")->transform()->position().y, ring.y);

    // The board: 1.80 x 1.05 with its face 0.15 m behind the ring's inner edge.
    auto* board = Named("Board")->GetComponent<BoxCollider>();
    EXPECT_NEAR(board->size().x, 1.80f, 1e-6f);
    EXPECT_NEAR(board->size().y, 1.05f, 1e-6f);
    // Taking 0.025 from the board's z gives its face, and adding 0.225 to the ring's z gives its
    // inner edge, so face and ring centre lie 0.375 m apart.
    EXPECT_NEAR(b->boardTrans->position().z - 0.025f - ring.z, 0.225f + 0.15f, 1e-5f);
    // The bank-shot frame: where a touching ball's centre passes, one radius out from the face.
    EXPECT_NEAR(b->tagTrans->position().z - ring.z, 0.225f + 0.15f - 0.12f, 1e-5f);
    // Every frame the shooters, the camera and the computer read is there.
    for (Transform* t : {b->refPoint, b->cameraLook, b->hoopTrans, b->tagTrans, b->hitPoint, b->basketTrans, b->boardTrans})
        EXPECT_NE(t, nullptr);
    // The player position stands on the ring's vertical axis. Its height is not part of the check.
    EXPECT_NEAR(b->PlayerPosition().x, ring.x, 1e-6f);
    EXPECT_NEAR(b->PlayerPosition().z, ring.z, 1e-6f);
}

// The second point only gives the direction, and the ray runs on past it. That is why aiming at
// the hoop reports the surface behind it, and the triggers on the way must not stop it.
TEST(Court, TheAimRayFindsSurfacesBehindTheHoopAndPassesTheTriggers) {
    ShotCourt court;
    const glm::vec3 ring = BackboardCore::share->hoopTrans->position();
    struct Case {
        glm::vec3 from, to;
        const char* hit;
    };
    // Aiming 2 m above the ring clears the board, and 3 m to the side passes its half width of 0.9
    // m, so both rays end at the wall. The last two cases look left and down.
    const Case cases[] = {
        {{0, 2.0f, -5}, ring + glm::vec3(0, 0.3f, 0), "Board"},
        {{0, 2.0f, -5}, ring + glm::vec3(0, -0.1f, 0), "Board"},  // through trigger1 and the net
        {{0, 2.0f, -5}, ring + glm::vec3(0, 2.0f, 0), "AimWall"},
        {{0, 2.0f, -5}, ring + glm::vec3(3.0f, 0, 0), "AimWall"},
        {{0, 2.0f, -5}, {-20, 2.0f, -5}, "AimWallLeft"},
        {{0, 2.0f, -5}, {0, 0, -4}, "Floor"},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.from, c.to - c.from, hit, 1000.0f, Layers::DefaultMask)) << c.hit;
        EXPECT_EQ(hit.collider->name(), c.hit);
    }
}

TEST(Backboard, PlaysTheGoalEffectOfEachKindAndLightsTheRingForAFireBall) {
    // Registers a maker for the path that the ball data names further down, so the effect can be
    // created without a real asset.
    Resources::Register("Test/GoldBurst", [](Transform* parent) { return GameObject::Create("GoldBurst", parent); });
    {
        // The braces end the first court before the second is built, so the two never stand
        // together and `share` then means the new one.
        ShotCourt court;
        BackboardCore* b = BackboardCore::share;
        ShootBase* s = court.shooter;
        ShootBase::EventOnGoal.Raise(GoalType::NORMAL, s);
        ShootBase::EventOnGoal.Raise(GoalType::HITBOARD, s);
        // The effects are indexed by kind of goal: 0 for a normal one, 1 for one off the board and
        // 2 for a clean one. Goals without a burning ball leave the ring unlit.
        EXPECT_EQ(b->goalEffects[0]->playCount(), 1);
        EXPECT_EQ(b->goalEffects[1]->playCount(), 1);
        EXPECT_FALSE(b->hoopFire->activeSelf());

        // A clean goal with the court's own effect, then one for a ball with its own.
        ShootBase::EventOnGoal.Raise(GoalType::PERFECT, s);
        // A shooter whose ball names no effect of its own uses the court's.
        EXPECT_EQ(s->PerfectGoalEffect(), b->goalEffects[2]);
        EXPECT_EQ(b->goalEffects[2]->playCount(), 1);
    }

    ShotCourt other;
    BackboardCore* ob = BackboardCore::share;
    ShootBallData data;
    data.goalEffect = "Test/GoldBurst";
    other.shooter->SetBallData(data);
    // The fire has to be set before the goal is raised, because the goal handler is what lights
    // the ring.
    other.shooter->SetBallFire(true);
    ShootBase::EventOnGoal.Raise(GoalType::PERFECT, other.shooter);
    EffectPlayer* own = other.shooter->PerfectGoalEffect();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->gameObject()->name, "GoldBurst");
    // The ball's own effect hangs under the same parent as the court's, so it appears in the same
    // place.
    EXPECT_EQ(own->transform()->parent(), ob->goalEffects[2]->transform()->parent());
    ShootBase::EventOnGoal.Raise(GoalType::PERFECT, other.shooter);
    EXPECT_EQ(other.shooter->PerfectGoalEffect(), own);  // made once per shooter
    EXPECT_EQ(own->playCount(), 2);
    // The ball's effect replaces the court's and does not play on top of it.
    EXPECT_EQ(ob->goalEffects[2]->playCount(), 0);
    EXPECT_TRUE(ob->hoopFire->activeSelf());
}

TEST(Backboard, BoardHitsSparkOnTheFaceWhereTheBallStruck) {
    ShotCourt court;
    BackboardCore* b = BackboardCore::share;
    // The point lies 0.02 off the frame's plane. The spark keeps the sideways and upward offsets
    // but is laid flat on the canvas, so its local z comes out as 0.
    const glm::vec3 struck = b->tagTrans->position() + glm::vec3(0.3f, 0.2f, 0.02f);
    b->BallHitBoard(court.shooter, struck);
    EffectPlayer* e = b->hitEffect[static_cast<int>(ShooterType::PLAYER)];
    EXPECT_EQ(e->playCount(), 1);
    const glm::vec3 local = b->canvas->transform()->InverseTransformPoint(e->transform()->position());
    EXPECT_NEAR(local.x, 0.3f, 1e-4f);
    EXPECT_NEAR(local.y, 0.2f, 1e-4f);
    EXPECT_NEAR(local.z, 0.0f, 1e-5f);
    // Each type of shooter has its own spark, so a hit by the player must leave the rival's
    // untouched.
    EXPECT_EQ(b->hitEffect[static_cast<int>(ShooterType::RIVAL)]->playCount(), 0);
}

TEST(Backboard, BurningTheNetIsAnnouncedAndCountedAndRestartPutsEverythingBack) {
    ShotCourt court;
    BackboardCore* b = BackboardCore::share;
    int burned = 0;
    std::vector<std::pair<int, int>> progress;
    // Both subscriptions are made before the net burns, as an event raised earlier would not be
    // counted.
    EventSubscription<> s1(BackboardCore::EventNetBurned, [&] { ++burned; });
    EventSubscription<int, int> s2(ProgressEvents::EventAchievementProgress,
                                   [&](int type, int n) { progress.emplace_back(type, n); });
    b->BurnNet();
    EXPECT_EQ(burned, 1);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0], std::make_pair(BackboardCore::k_BurnNetAchievement, 1));

    // These are the positions from building the court. Restart must return to them, although
    // everything below moves, scales or lights something first.
    const glm::vec3 board = b->boardTrans->localPosition, basket = b->basketTrans->localPosition;
    b->boardTrans->localPosition += glm::vec3(1, 0, 0);
    b->basketTrans->localPosition += glm::vec3(-1, 0.5f, 0);
    b->basketTrans->localScale = glm::vec3(1.3f);
    // Two materials are listed so that index 1 exists. Restart has to go back to index 0.
    b->netMats = {"Net", "NetFire"};
    b->SetNetMaterial(1);
    b->hoopFire->SetActive(true);
    BoardBonus bonus;
    bonus.cfg.sp = "Sprite/Board/4P";
    b->canvas->ShowBonus(bonus);
    b->Restart();
    EXPECT_EQ(b->boardTrans->localPosition, board);
    EXPECT_EQ(b->basketTrans->localPosition, basket);
    EXPECT_EQ(b->basketTrans->localScale, glm::vec3(1.0f));
    EXPECT_EQ(b->netMatIdx(), 0);
    EXPECT_FALSE(b->hoopFire->activeSelf());
    EXPECT_FALSE(b->canvas->bonusImage.shown);
}

TEST(Backboard, TheBoardBonusImageFadesInOverAFifthOfASecond) {
    ShotCourt court;
    BackboardCanvas* c = BackboardCore::share->canvas;
    BoardBonus bonus;
    bonus.cfg.sp = "Sprite/Board/6P";
    c->ShowBonus(bonus);
    EXPECT_EQ(c->bonusImage.sprite, "Sprite/Board/6P");
    EXPECT_EQ(c->bonusImage.alpha, 0.0f);
    // Five steps of 0.02 s make 0.1 s, half of the fade. The ten steps after that run past its
    // end, and the alpha must stop at exactly 1.
    court.t.Step(5, 0.02f);
    EXPECT_NEAR(c->bonusImage.alpha, 0.5f, 1e-4f);
    court.t.Step(10, 0.02f);
    EXPECT_EQ(c->bonusImage.alpha, 1.0f);
    c->HideBonus();
    EXPECT_FALSE(c->bonusImage.shown);
}

// The slots are running sums, with the score chance split in three. For 60/20/20 they end at 20,
// 40, 60, 80 and 100, so a roll of 20 still gives the first score bonus and 21 the second.
TEST(HoopCore, DrawsTheBonusOfTheSlotTheRollFallsIn) {
    struct Case {
        int score, ball, time, r;
        HoopBonusType type;
        int value;
        int colour;
    };
    const Case cases[] = {
        {60, 20, 20, 1, HoopBonusType::SCORE, 2, 0},   {60, 20, 20, 20, HoopBonusType::SCORE, 2, 0},
        {60, 20, 20, 21, HoopBonusType::SCORE, 4, 1},  {60, 20, 20, 41, HoopBonusType::SCORE, 6, 2},
        {60, 20, 20, 61, HoopBonusType::BALL, 1, 1},   {60, 20, 20, 81, HoopBonusType::TIME, 5, 0},
        {60, 20, 20, 100, HoopBonusType::TIME, 5, 0},  {100, 0, 0, 99, HoopBonusType::SCORE, 6, 2},
        {100, 0, 0, 100, HoopBonusType::NONE, 0, 0},   {0, 0, 0, 1, HoopBonusType::NONE, 0, 0},
        {0, 100, 0, 50, HoopBonusType::BALL, 1, 1},
    };
    for (const Case& c : cases) {
        test::TestEngine t;
        auto* hoop = GameObject::Create("Hoop")->AddComponent<HoopCore>();
        t.Step(1);
        hoop->SetPercent(c.score, c.ball, c.time);
        std::vector<bool> shows;
        EventSubscription<bool> sub(HoopCore::EventBonusShow, [&](bool on) { shows.push_back(on); });
        hoop->ShowBonus(c.r);
        // The hoop counts as showing even when the roll fell in no slot and the type is NONE.
        // Callers must look at the type as well.
        EXPECT_TRUE(hoop->IsBonusShow());
        EXPECT_EQ(hoop->BonusType(), c.type) << c.score << "/" << c.ball << "/" << c.time << " r=" << c.r;
        EXPECT_EQ(hoop->BonusValue(), c.value) << "r=" << c.r;
        // Only the red, green and blue parts are compared, because the alpha starts at 0 and fades
        // in separately.
        EXPECT_EQ(glm::vec3(hoop->_hoopEdge.color), glm::vec3(hoop->_edgeColors[c.colour])) << "r=" << c.r;
        EXPECT_EQ(hoop->_hoopEdge.color.a, 0.0f);
        ASSERT_EQ(shows, std::vector<bool>{true});
        // A second draw while one is on show changes nothing.
        hoop->ShowBonus(1);
        EXPECT_EQ(hoop->BonusType(), c.type);
        EXPECT_EQ(shows.size(), 1u);
        // Twelve steps make 0.24 s, enough for the edge to become fully opaque.
        t.Step(12, 0.02f);
        EXPECT_EQ(hoop->_hoopEdge.color.a, 1.0f);
        hoop->HideBonus();
        EXPECT_EQ(hoop->BonusType(), HoopBonusType::NONE);
        EXPECT_EQ(hoop->BonusValue(), 0);
        EXPECT_EQ(shows.back(), false);
    }
}

// The score chance is divided in whole numbers: 100 gives 33 three times and the last point is
// lost. That is why a roll of 100 on 100/0/0 draws no bonus. The ball and time chances pass
// through unchanged, and the array form sets all five slots directly.
TEST(HoopCore, SplitsTheScoreChanceOverItsThreeSlots) {
    test::TestEngine t;
    auto* hoop = GameObject::Create("Hoop")->AddComponent<HoopCore>();
    hoop->SetPercent(100, 7, 9);
    EXPECT_EQ(hoop->probs(), (std::array<int, 5>{33, 33, 33, 7, 9}));
    hoop->SetPercent(std::array<int, 5>{10, 20, 30, 40, 0});
    EXPECT_EQ(hoop->probs(), (std::array<int, 5>{10, 20, 30, 40, 0}));
}

}  // namespace
}  // namespace swish

namespace swish {
namespace {

TEST(Court, TheRunReportShowsEachShootersShot) {
    test::ShotCourt court;
    court.Place({0.0f, 4.0f});
    court.Shoot(court.ExactDrag());
    // Ten steps are 0.2 s, so the report is taken while the ball is still in flight and the shot
    // counts as running.
    court.t.Step(10, 0.02f);
    const auto report = StateReport::Collect();
    ASSERT_TRUE(report.contains("court"));
    const auto& s = report["court"]["shooters"];
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["type"], "PLAYER");
    EXPECT_EQ(s[0]["isShooting"], true);
    EXPECT_EQ(s[0]["ballsInPlay"], 1);
    EXPECT_NEAR(report["court"]["ring"][1].get<float>(), 3.05f, 1e-5f);
    court.Settle();
    // Collected again, because the earlier report holds the values from the moment it was made and
    // does not follow the shot.
    EXPECT_EQ(StateReport::Collect()["court"]["shooters"][0]["goalType"], "PERFECT");
}

TEST(Shooter, ClearingTheBallsLeavesNoBallInHand) {
    test::ShotCourt court;
    court.shooter->ClearBalls();
    // The current ball must become null together with the emptied list, or the shooter would go on
    // holding a ball that is gone.
    EXPECT_EQ(court.shooter->currentBall, nullptr);
    EXPECT_TRUE(court.shooter->balls.empty());
    court.t.Step(1, 0.02f);
    // Asking for a ball after the clearing makes exactly one and puts it in hand, so the shooter
    // can be used again.
    court.shooter->PoolBall();
    ASSERT_NE(court.shooter->currentBall, nullptr);
    EXPECT_EQ(court.shooter->balls.size(), 1u);
}

}  // namespace
}  // namespace swish

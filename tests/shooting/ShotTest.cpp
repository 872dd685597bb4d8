#include <gtest/gtest.h>

#include "audio/AudioAssistant.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/NetCore.h"
#include "platform/physics/SphereCollider.h"
#include "shooting/ShotFixture.h"

namespace swish {
namespace {

using test::ShotCourt;

struct Spot {
    float z;
    float angle;
    PositionDirection dir;
};

TEST(Shot, AnExactSwipeFromAnySpotIsACleanGoal) {
    const Spot spots[] = {
        {2.0f, 0.0f, PositionDirection::CENTER},   {2.0f, -70.0f, PositionDirection::CENTER},
        {2.0f, 69.0f, PositionDirection::CENTER},  {3.0f, 30.0f, PositionDirection::LEFT},
        {3.0f, 30.0f, PositionDirection::RIGHT},   {4.0f, 0.0f, PositionDirection::CENTER},
        {4.5f, -45.0f, PositionDirection::LEFT},   {4.5f, -45.0f, PositionDirection::RIGHT},
        {5.5f, 60.0f, PositionDirection::CENTER},  {6.8f, 0.0f, PositionDirection::CENTER},
        {6.8f, -70.0f, PositionDirection::RIGHT},  {6.8f, 69.0f, PositionDirection::LEFT},
    };
    for (const Spot& s : spots) {
        ShotCourt court;
        court.Place({s.angle, s.z}, s.dir);
        court.Shoot(court.ExactDrag());
        court.Settle();
        EXPECT_EQ(court.Outcome(), "PERFECT") << s.z << " m at " << s.angle << " side " << static_cast<int>(s.dir)
                                              << ": " << court.Touches();
        EXPECT_EQ(court.Touches(), "trigger1,trigger2") << s.z << " m at " << s.angle;
    }
}

}  // namespace
}  // namespace swish

namespace swish {
namespace {

// Aims the exact solver at a point `up` above and `back` behind the ring centre: a bank shot.
glm::vec3 BoardShot(ShotCourt& court, float up, float back) {
    Transform* ball = court.shooter->currentBall->transform();
    const glm::vec3 aim = BackboardCore::share->hoopTrans->position() + glm::vec3(0.0f, up, back);
    float shape = -1.0f;
    const ShootInfo info = ShootBase::CalculateShootVelocity(ball->InverseTransformPoint(aim), -9.81f, shape);
    return ball->TransformDirection(info.Velocity());
}

TEST(Shot, RingAndBoardContactsDecideTheKindOfGoal) {
    struct Case {
        const char* name;
        float drag;             // pixels off the exact swipe (when not a bank shot)
        float up, back;         // bank shot aim, when back > 0
        const char* outcome;
        const char* touches;
    };
    const Case cases[] = {
        {"grazes the ring", -2.25f, 0, 0, "NORMAL", "ring,trigger1,trigger2"},
        {"off the board", 0, 0.2f, 0.35f, "HITBOARD", "Board,trigger1,trigger2"},
        {"board then ring", 0, 0.3f, 0.4f, "HITBOARD", "Board,trigger1,ring,trigger2"},
        {"ring then board", -2.0f, 0, 0, "HITBOARD", "ring,Board,trigger1,ring,trigger2"},
        {"short off the ring", -3.0f, 0, 0, "FAIL", "ring,Floor"},
    };
    for (const Case& c : cases) {
        ShotCourt court;
        court.Place({0.0f, 4.0f});
        if (c.back > 0.0f)
            court.Shoot(BoardShot(court, c.up, c.back));
        else
            court.Shoot(court.ExactDrag() + c.drag);
        court.Settle();
        EXPECT_EQ(court.Outcome(), c.outcome) << c.name << ": " << court.Touches();
        EXPECT_EQ(court.Touches(), c.touches) << c.name;
    }
}

// An arc from the ball through `aim`, turned to face it: the exact (slowest) one, or one launched
// `flatter` degrees above the straight line to the point, faster and flatter.
glm::vec3 ArcThrough(ShotCourt& court, const glm::vec3& aim, float flatter = 0.0f) {
    const glm::vec3 ball = court.shooter->currentBall->transform()->position();
    glm::vec3 flat = aim - ball;
    const float rise = flat.y;
    flat.y = 0.0f;
    const float d = glm::length(flat);
    float shape = -1.0f;
    ShootInfo info = ShootBase::CalculateShootVelocity({0.0f, rise, d}, -9.81f, shape);
    if (flatter > 0.0f) {
        info.angle = std::atan(rise / d) + glm::radians(flatter);
        const float c = std::cos(info.angle);
        info.power = std::sqrt(9.81f * d * d / (2.0f * c * c * (d * std::tan(info.angle) - rise)));
    }
    return flat / d * (info.power * std::cos(info.angle)) + glm::vec3(0.0f, info.power * std::sin(info.angle), 0.0f);
}

TEST(Shot, AnArcStruckAtTheBankPointDropsInAndAFastOneReboundsOut) {
    const ShootPoint spots[] = {{0.0f, 2.5f}, {0.0f, 4.5f}, {20.0f, 3.5f}, {-40.0f, 3.0f}, {50.0f, 5.5f}, {-10.0f, 6.5f}};
    for (const ShootPoint& spot : spots) {
        ShotCourt court;
        court.Place(spot);
        const glm::vec3 ball = court.shooter->currentBall->transform()->position();
        const glm::vec3 aim = BackboardCore::share->BankPoint(ball);
        // On the ball's side of the ring and above it, on the plane a touching ball passes.
        const glm::vec3 ring = BackboardCore::share->hoopTrans->position();
        EXPECT_NEAR(aim.z, BackboardCore::share->tagTrans->position().z, 1e-4f);
        EXPECT_GT(aim.y, ring.y + 0.2f);
        if (spot.angle != 0.0f) {
            EXPECT_GT((aim.x - ring.x) * ball.x, 0.0f) << spot.angle;
        }
        const glm::vec3 v = ArcThrough(court, aim);
        court.Shoot(v);
        court.Settle();
        EXPECT_EQ(court.Outcome(), "HITBOARD") << spot.angle << " " << spot.z << ": " << court.Touches();
        EXPECT_EQ(court.Touches().rfind("Board", 0), 0u) << court.Touches();

        // A flat, hard throw at the same point comes back off the board.
        court.Place(spot);
        court.Shoot(ArcThrough(court, aim, 12.0f));
        court.Settle();
        EXPECT_EQ(court.Outcome(), "FAIL") << spot.angle << " " << spot.z << ": " << court.Touches();
        EXPECT_EQ(court.Touches().rfind("Board", 0), 0u) << spot.angle << " " << spot.z << ": " << court.Touches();
    }
}

TEST(Shot, AYawedBallMissesToTheSide) {
    for (float yaw : {-8.0f, 8.0f}) {
        ShotCourt court;
        court.Place({0.0f, 4.0f});
        court.shooter->currentBall->transform()->SetLocalEulerAngles({0.0f, yaw, 0.0f});
        BallCore* ball = court.Shoot(court.ExactDrag());
        court.Settle();
        EXPECT_EQ(court.Outcome(), "FAIL") << yaw;
        EXPECT_EQ(court.Touches().find("trigger1"), std::string::npos) << yaw;
        // Turned right (positive yaw) lands to the right of the hoop, and the other way round.
        EXPECT_GT(ball->transform()->position().x * yaw, 0.0f) << yaw;
    }
}

// The ball's impact sounds are the sound player's lists, looked up by name and played on the
// ball's own source: change a list and the ball plays what it now holds; empty it and nothing.
TEST(Shot, ImpactSoundsAreTheSoundPlayersListsPlayedOnTheBall) {
    ShotCourt court;
    AudioAssistant* audio = AudioAssistant::Create();
    Sound* net = audio->GetSoundByName("BallImpactNet");
    const Sound* cheers = audio->GetSoundByName("Cheers");
    ASSERT_TRUE(net && cheers);
    ASSERT_GE(cheers->clips.size(), 2u);
    net->clips = {cheers->clips[1], cheers->clips[0]};
    court.Place({0.0f, 4.0f});
    BallCore* clean = court.Shoot(court.ExactDrag());
    court.Settle();
    ASSERT_EQ(court.Outcome(), "PERFECT");
    EXPECT_EQ(clean->voice().lastSound, "BallImpactNet");
    EXPECT_EQ(clean->voice().lastClip, cheers->clips[1].get());  // clip 0 of the list as it stands

    net->clips.clear();
    court.Place({0.0f, 4.0f});
    BallCore* next = court.Shoot(court.ExactDrag());
    court.Settle();
    ASSERT_EQ(court.Outcome(), "PERFECT");
    EXPECT_EQ(next->voice().lastSound, "BallImpactNet");
    EXPECT_EQ(next->voice().lastClip, nullptr);
}

TEST(Shot, AMissOnTheFloorFadesOutOneSecondLaterAndTheScoredBallsFloorContactCountsForNothing) {
    ShotCourt court;
    court.Place({0.0f, 4.0f});
    BallCore* missed = court.Shoot(court.ExactDrag() - 3.0f);
    court.Settle();
    ASSERT_EQ(court.Outcome(), "FAIL");
    EXPECT_FALSE(court.shooter->isShooting);
    EXPECT_TRUE(missed->dropDown);
    EXPECT_TRUE(missed->gameObject()->activeSelf());
    court.t.Step(45, 0.02f);  // 0.9 s
    EXPECT_TRUE(missed->gameObject()->activeSelf());
    court.t.Step(15, 0.02f);
    EXPECT_FALSE(missed->gameObject()->activeSelf());

    // The next ball scores; its later bounces on the floor raise nothing more.
    court.Place({0.0f, 4.0f});
    int fails = 0, goals = 0;
    EventSubscription<ShootBase*> f(ShootBase::EventOnFail, [&](ShootBase*) { ++fails; });
    EventSubscription<GoalType, ShootBase*> g(ShootBase::EventOnGoal, [&](GoalType, ShootBase*) { ++goals; });
    BallCore* scored = court.Shoot(court.ExactDrag());
    court.Settle();
    ASSERT_EQ(court.Outcome(), "PERFECT");
    EXPECT_EQ(scored->voice().lastSound, "BallImpactNet");
    EXPECT_EQ(scored->voice().lastIndex, 0);
    court.t.Step(150, 0.02f);
    EXPECT_EQ(goals, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_FALSE(scored->gameObject()->activeSelf());  // reached the floor and faded out
}

TEST(Shot, ABallComingToRestOnThePlayZoneIsAMiss) {
    ShotCourt court;
    court.Place({0.0f, 4.0f});
    BallCore* ball = court.Shoot(glm::vec3(0.0f));
    GameObject* zone = nullptr;
    for (Transform* c : BackboardCore::share->transform()->children())
        if (c->gameObject()->name == "PlayZone") zone = c->gameObject();
    ASSERT_NE(zone, nullptr);
    ball->transform()->SetPosition(zone->transform()->position() + glm::vec3(0.0f, 0.3f, 0.0f));
    court.Settle();
    EXPECT_EQ(court.Outcome(), "FAIL");
    EXPECT_TRUE(ball->dropDown);
    EXPECT_EQ(court.Touches(), "");  // never touched the floor
    court.t.Step(55, 0.02f);
    EXPECT_FALSE(ball->gameObject()->activeSelf());
}

TEST(Shot, ABallEnteringTheLowerTriggerFromBelowIsSlowedToAThirdAndDoesNotScore) {
    ShotCourt court;
    court.Place({0.0f, 4.0f});
    BallCore* ball = court.Shoot(glm::vec3(0.0f, 3.2f, 0.0f));
    ball->transform()->SetPosition(BackboardCore::share->hoopTrans->position() - glm::vec3(0.0f, 0.75f, 0.0f));
    glm::vec3 before{0.0f}, after{0.0f};
    EventSubscription<BallCoreBase*, Collider&> sub(BallCoreBase::EventTriggerEnter, [&](BallCoreBase* b, Collider& c) {
        if (b != ball || c.name() != "trigger2") return;
        before = ball->sphere()->tickStartVelocity();
        after = ball->rigidbody()->velocity();
    });
    court.Settle(2.0);
    ASSERT_GT(before.y, 0.5f) << "never reached the trigger";
    const float tick = PhysicsWorld::Current()->tickLength();
    EXPECT_NEAR(after.y, (before.y - 9.81f * tick) / 3.0f, 0.02f);
    EXPECT_EQ(court.Outcome(), "FAIL");  // it fell back to the floor: no goal
    EXPECT_EQ(court.Touches().find("trigger1"), std::string::npos);
}

TEST(Shot, ThePoolMakesABallOnlyWhenEveryBallIsInUse) {
    ShotCourt court;
    ShootBase* s = court.shooter;
    ASSERT_EQ(s->balls.size(), 1u);
    std::vector<Transform*> pooled;
    EventSubscription<ShootBase*, Transform*> sub(ShootBase::EventPoolBall,
                                                   [&](ShootBase*, Transform* b) { pooled.push_back(b); });
    court.Place({0.0f, 4.0f});
    BallCore* first = court.Shoot(court.ExactDrag() - 3.0f);
    court.t.Step(10, 0.02f);
    s->PoolBall();  // the first is still flying: a second is made
    ASSERT_EQ(s->balls.size(), 2u);
    BallCore* second = s->currentBall;
    EXPECT_NE(second, first);
    EXPECT_EQ(second->transform()->parent(), s->ballParent);
    EXPECT_TRUE(second->rigidbody()->isKinematic());
    EXPECT_FALSE(second->gameObject()->activeSelf());  // shown by the concrete shooter
    EXPECT_EQ(pooled.back(), second->transform());
    second->gameObject()->SetActive(true);

    court.t.RunFor(4.0, 0.02f);  // the first lands and fades out (the shooter pooled on its miss)
    EXPECT_FALSE(first->gameObject()->activeSelf());
    second->gameObject()->SetActive(true);
    s->PoolBall();
    EXPECT_EQ(s->balls.size(), 2u);
    EXPECT_EQ(s->currentBall, first);  // reused, not made
}

TEST(Shot, TheNetSwingsWhenABallDropsThrough) {
    ShotCourt court;
    Cloth* cloth = NetCore::share->cloth();
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(NetCore::share->colliderPairs().size(), court.shooter->balls.size());
    court.t.Step(100, 0.02f);  // let it hang still
    const float still = cloth->MeanNodeSpeed();
    court.Place({0.0f, 4.0f});
    court.Shoot(court.ExactDrag());
    float most = 0.0f;
    for (int i = 0; i < 150; ++i) {
        court.t.Step(1, 0.02f);
        most = std::max(most, cloth->MeanNodeSpeed());
    }
    EXPECT_EQ(court.Outcome(), "PERFECT");
    EXPECT_LT(still, 0.02f);
    EXPECT_GT(most, 0.05f);
}

}  // namespace
}  // namespace swish

namespace swish {
namespace {

// Loads the court `loads + 1` times, shooting once in each, and returns where the last shot's
// ball is 1.2 s after its launch.
glm::vec3 LastShotAfterLoads(int loads) {
    test::TestEngine t;
    CourtBuilder::Register();
    glm::vec3 end{0.0f};
    for (int k = 0; k <= loads; ++k) {
        t.engine.LoadScene("S1");
        t.Step(1, 0.02f);
        CourtBuilder::playerShooter = [](GameObject* go) { return go->AddComponent<test::TestShooter>(); };
        GameObject* player = CourtBuilder::MakePlayer(nullptr);
        CourtBuilder::playerShooter = nullptr;
        player->transform()->SetPosition(BackboardCore::share->PlayerPosition());
        auto* s = player->GetComponent<test::TestShooter>();
        s->Init();
        s->PoolBall();
        s->ResetPos(ShootPoint{25.0f, 5.0f}, PositionDirection::CENTER);
        s->currentBall->gameObject()->SetActive(true);
        t.Step(1, 0.02f);
        BallCore* ball = s->currentBall;
        s->Shoot(s->ExactDrag() + 0.15f * s->dragDamping);  // long, so contacts shape the path
        t.Step(60, 0.02f);
        end = ball->transform()->position();
    }
    return end;
}

TEST(Shot, PlaysOutBitForBitWhenTheCourtIsLoadedAgain) {
    const glm::vec3 first = LastShotAfterLoads(0);
    const glm::vec3 third = LastShotAfterLoads(2);
    EXPECT_EQ(first.x, third.x);
    EXPECT_EQ(first.y, third.y);
    EXPECT_EQ(first.z, third.z);
}

}  // namespace
}  // namespace swish

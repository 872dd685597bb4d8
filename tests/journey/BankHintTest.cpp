#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "journey/LevelLauncher.h"
#include "journey/LevelMainUIPanel.h"
#include "journey/LevelModeController.h"
#include "journey/LevelScene.h"
#include "journey/LevelUIManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "rewards/RewardCatalogues.h"
#include "session/GameGlobal.h"
#include "shooting/BackboardCore.h"
#include "shooting/BankHint.h"
#include "shooting/ShootBase.h"
#include "shooting/SwipeBot.h"
#include "shooting/SwipeShooter.h"
#include "support/PlayerWorld.h"

namespace swish {
namespace {

ShootPoint Spot(float angle, float z) {
    ShootPoint p;
    p.angle = angle;
    p.z = z;
    return p;
}

// A level on a real court, with its camera and screens, that wants bank shots.
class BankHintCourt : public ::testing::Test {
public:
    void SetUp() override {
        _level.levelId = 7;
        _level.limit.type = GameLimitType::BALL;
        _level.limit.limitBall = 40;
        _level.shootPos.type = ShootPointType::CUSTOM;
        _level.shootPos.points = {Spot(-30, 3.3f), Spot(30, 3.3f)};
        LevelTarget banks;
        banks.type = LevelTargetType::BACKBOARD_GOALS;
        banks.value = 1;
        LevelTarget points;  // keeps the match going once the bank shot is in
        points.type = LevelTargetType::POINTS;
        points.value = 1000;
        _level.targets = {banks, points};
        _level.starScores = {500, 600, 700};
        world = std::make_unique<test::PlayerWorld>();
        AddRewardServices(*world->global());
        world->engine().engine.AddHook(EnginePhase::Input, [] { Input::BeginFrame(); });
        GameGlobal::sceneData = nullptr;
        LevelScene::pendingLevel = &_level;
        LevelScene::startScreenOnArrival = false;
        LevelScene::Register();
        world->engine().engine.LoadScene(LevelLauncher::k_Scene);
        world->Step(2);
        c = LevelModeController::Instance();
        ASSERT_NE(c, nullptr);
        shooter = dynamic_cast<SwipeShooter*>(c->shooter());
        ASSERT_NE(shooter, nullptr);
        world->engine().RunFor(3.2);  // the countdown
        ASSERT_TRUE(c->IsGameStarted());
    }
    void TearDown() override {
        LevelScene::pendingLevel = nullptr;
        world.reset();
    }

    // Puts the ball at `spot` and waits until it can be swiped.
    void PlaceAt(const ShootPoint& spot) {
        shooter->ResetPos(spot);
        for (int i = 0; i < 240 && !shooter->ballIsReady; ++i) world->Step();
        ASSERT_TRUE(shooter->ballIsReady);
        world->Step();
    }

    std::unique_ptr<test::PlayerWorld> world;
    LevelModeController* c = nullptr;
    SwipeShooter* shooter = nullptr;
    LevelProfile _level;
};

TEST_F(BankHintCourt, TheHintIsWorkedOutFromTheSpotMirroredLeftAndRightAndLiesOnTheBoardFace) {
    const BackboardCore* board = BackboardCore::share;
    ASSERT_NE(board, nullptr);
    BankHint* hint = LevelUIManager::share->mainPanel->bankHint;
    ASSERT_NE(hint, nullptr);
    const glm::vec3 ring = board->tagTrans->InverseTransformPoint(board->hoopTrans->position());

    struct Seen {
        glm::vec3 face;     // in the board's target frame
        BankHint::OnScreen screen;
    };
    auto look = [&](const ShootPoint& spot) {
        PlaceAt(spot);
        const std::optional<BankHint::Aim> aim = BankHint::AimFor(*shooter);
        EXPECT_TRUE(aim.has_value());
        EXPECT_TRUE(hint->Showing());  // the level wants bank shots
        Seen s{aim ? board->tagTrans->InverseTransformPoint(aim->face) : glm::vec3(0.0f), hint->drawn()};

        // On the face itself: a ray from half a metre out along the board's normal meets the
        // board's collider after exactly that half metre.
        const glm::vec3 in = glm::normalize(board->tagTrans->TransformDirection({0.0f, 0.0f, 1.0f}));
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(aim->face - in * 0.5f, in, hit, 1.0f, Layers::DefaultMask));
        EXPECT_EQ(hit.collider ? hit.collider->gameObject()->name : std::string(), "Board");
        EXPECT_NEAR(hit.distance, 0.5f, 2e-3f);
        return s;
    };
    const Seen left = look(Spot(-30, 3.3f));
    const Seen right = look(Spot(30, 3.3f));
    const Seen ahead = look(Spot(0, 3.6f));

    // The two side spots strike the board on either side of the ring, at the same height and the
    // same distance from it; straight ahead strikes above the ring.
    EXPECT_GT(std::fabs(left.face.x - ring.x), 0.05f);
    EXPECT_NEAR(left.face.x - ring.x, -(right.face.x - ring.x), 1e-3f);
    EXPECT_NEAR(left.face.y, right.face.y, 1e-3f);
    EXPECT_GT(left.face.y, ring.y);
    EXPECT_NEAR(ahead.face.x, ring.x, 1e-3f);
    // On the screen: the mark and the swipe's end lean the same way from the ball, the other way
    // from the other side, and not at all straight ahead.
    for (const Seen* s : {&left, &right}) {
        const float mark = s->screen.mark.x - s->screen.ball.x, swipe = s->screen.swipeEnd.x - s->screen.ball.x;
        EXPECT_GT(std::fabs(mark), 10.0f);
        EXPECT_GT(mark * swipe, 0.0f);
        EXPECT_GT(s->screen.mark.y, s->screen.ball.y);
        EXPECT_GT(s->screen.swipeEnd.y, s->screen.ball.y + 100.0f);
    }
    EXPECT_NEAR(left.screen.mark.x - left.screen.ball.x, -(right.screen.mark.x - right.screen.ball.x), 2.0f);
    EXPECT_NEAR(ahead.screen.mark.x, ahead.screen.ball.x, 2.0f);
    EXPECT_NEAR(ahead.screen.swipeEnd.x, ahead.screen.ball.x, 2.0f);
}

TEST_F(BankHintCourt, TheHintShowsWhileTheBallIsHeldAndTheLevelWantsABankShot) {
    BankHint* hint = LevelUIManager::share->mainPanel->bankHint;
    PlaceAt(Spot(-30, 3.3f));
    EXPECT_TRUE(hint->Showing());
    // While the ball moves to the next spot there is nothing to aim from.
    shooter->ResetPos(Spot(30, 3.3f));
    world->Step();
    EXPECT_FALSE(hint->Showing());
    for (int i = 0; i < 240 && !shooter->ballIsReady; ++i) world->Step();
    world->Step();
    EXPECT_TRUE(hint->Showing());
    // Once the bank-shot target is met, the hint goes.
    ShootBase::EventShoot.Raise(shooter);
    ShootBase::EventOnGoal.Raise(GoalType::HITBOARD, shooter);
    world->Step(2);
    ASSERT_FALSE(c->WantsBankShot());
    EXPECT_EQ(c->result(), LevelResult::None);
    for (int i = 0; i < 240 && !shooter->ballIsReady; ++i) world->Step();
    world->Step();
    EXPECT_FALSE(hint->Showing());
    EXPECT_FALSE(hint->gameObject()->activeSelf());
}

// A hand that banks only by the hint, without the bot's bank plan: from both sides its throws go
// in off the board.
TEST_F(BankHintCourt, AHandFollowingTheHintBanksFromEitherSide) {
    auto* bot = GameObject::Create("Bot")->AddComponent<SwipeBot>();
    bot->skill = 1.0f;  // a steady hand: every throw the hint draws should drop in off the board
    bot->followHint = true;
    bot->bankIntent = [] { return true; };
    int banks = 0, shots = 0;
    EventSubscription<ShootBase*> shot(ShootBase::EventShoot, [&](ShootBase* s) { shots += s == shooter; });
    EventSubscription<GoalType, ShootBase*> goal(ShootBase::EventOnGoal, [&](GoalType t, ShootBase* s) {
        banks += s == shooter && t == GoalType::HITBOARD;
    });
    for (int frame = 0; frame < 60 * 120 && shots < 12; ++frame) world->Step();
    for (int frame = 0; frame < 60 * 4; ++frame) world->Step();  // the last ball settles
    ASSERT_GE(shots, 12);
    EXPECT_EQ(bot->hintSwipes(), bot->swipes());
    EXPECT_GE(banks, shots - 1) << banks << " bank goals of " << shots;
}

}  // namespace
}  // namespace swish

/*
 * Checks the path of a moving backboard and basket, first as a calculation and then on real
 * objects. AdvanceMovement adds the step times the record's speed to a path time held by the
 * caller, reads both curves there and returns the start plus the scaled offset, or nothing if the
 * record does not move. BoardMover keeps the start positions and path times itself, so Capture has
 * to come before the records and updates.
 */
#include <gtest/gtest.h>

#include "shooting/BoardMovement.h"

namespace swish {
namespace {

// The x curve rises from 0.5 to 1 and falls back, and the y curve runs from -1 to 1, both over two
// units of path time. The rect holds the amplitude of each axis.
MoveCurve2D SwingCurve() {
    MoveCurve2D c;
    c.curveX = AnimationCurve::Linear({{0.0f, 0.5f}, {1.0f, 1.0f}, {2.0f, 0.5f}});
    c.curveY = AnimationCurve::Linear({{0.0f, -1.0f}, {2.0f, 1.0f}});
    c.rect = {2.0f, 0.5f};
    return c;
}

// The move type is left at its default, and that alone decides: no position comes back and the
// path time does not advance. A null record gives nothing either.
TEST(BoardMovement, NoneNeverMovesWhateverTheCurvesAndSpeed) {
    Backboard board;
    board.cfg.moveCurve = SwingCurve();
    board.speed = 3.0f;
    Basket basket;
    basket.cfg.moveCurve = SwingCurve();
    basket.speed = 3.0f;
    float boardTime = 0.0f, basketTime = 0.0f;
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(AdvanceMovement(&board, boardTime, 0.1f, {1, 2, 3}).has_value());
        EXPECT_FALSE(AdvanceMovement(&basket, basketTime, 0.1f, {1, 2, 3}).has_value());
    }
    EXPECT_FLOAT_EQ(boardTime, 0.0f);
    EXPECT_FALSE(AdvanceMovement(static_cast<const Backboard*>(nullptr), boardTime, 0.1f, {}).has_value());
}

TEST(BoardMovement, FollowsTheCurvesScaledByTheAmplitudeFromTheStart) {
    Backboard board;
    board.cfg.moveType = BackboardMoveType::TYPE_HORIZANTAL;
    board.cfg.moveCurve = SwingCurve();
    board.speed = 0.5f;
    float t = 0.0f;
    const glm::vec3 start{0.0f, 3.0f, 1.0f};
    // A step of 2 at speed 0.5 gives path time 1. There the x curve is 1, times 2 makes 2, and the
    // y curve is 0, so the height stays at 3.
    auto p = AdvanceMovement(&board, t, 2.0f, start);  // path time 1
    ASSERT_TRUE(p.has_value());
    EXPECT_FLOAT_EQ(t, 1.0f);
    EXPECT_NEAR(p->x, 2.0f * 1.0f, 1e-5);
    EXPECT_NEAR(p->y, 3.0f + 0.5f * 0.0f, 1e-5);
    EXPECT_FLOAT_EQ(p->z, 1.0f);
}

// A moving type with no speed still returns a position, and not the start: 0.5 times 2 puts x at
// 1, and -1 times 0.5 puts y at -0.5.
TEST(BoardMovement, SpeedZeroStaysAtTheCurvesValueAtTimeZero) {
    Basket basket;
    basket.cfg.moveType = BasketMoveType::TYPE_CIRCLE;
    basket.cfg.moveCurve = SwingCurve();
    float t = 0.0f;
    for (int i = 0; i < 10; ++i) {
        auto p = AdvanceMovement(&basket, t, 0.5f, {0, 0, 0});
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(p->x, 1.0f, 1e-5);
        EXPECT_NEAR(p->y, -0.5f, 1e-5);
    }
    EXPECT_FLOAT_EQ(t, 0.0f);
}

}  // namespace
}  // namespace swish

#include "platform/runtime/GameObject.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

TEST(BoardMover, MovesBasketAndBoardFromTheirStartAndRestartsThere) {
    test::TestEngine t;
    auto* board = GameObject::Create("Board");
    auto* basket = GameObject::Create("Basket");
    board->transform()->localPosition = {0.0f, 3.0f, 0.0f};
    basket->transform()->localPosition = {0.0f, 3.05f, -0.3f};
    BoardMover mover;
    mover.Capture(board->transform(), basket->transform());

    Backboard boardRec;
    boardRec.cfg.moveType = BackboardMoveType::TYPE_VERTICAL;
    boardRec.cfg.moveCurve.curveY = AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}});
    boardRec.cfg.moveCurve.rect = {0.0f, 0.4f};
    boardRec.speed = 1.0f;
    Basket basketRec;  // NONE: the basket stays
    // This curve is a constant 1 with amplitude 1, so a basket that wrongly moved would jump a
    // whole unit at once and fail the check below.
    basketRec.cfg.moveCurve.curveX = AnimationCurve::Linear({{0.0f, 1.0f}, {1.0f, 1.0f}});
    basketRec.cfg.moveCurve.rect = {1.0f, 0.0f};
    basketRec.speed = 1.0f;
    mover.InitBoard(&boardRec);
    mover.InitBasket(&basketRec);

    // Five steps of 0.1 reach path time 0.5, where the linear curve is 0.5, so the board has risen
    // by 0.2.
    for (int i = 0; i < 5; ++i) mover.Update(0.1f);
    EXPECT_NEAR(board->transform()->localPosition.y, 3.0f + 0.4f * 0.5f, 1e-5);
    EXPECT_EQ(basket->transform()->localPosition, glm::vec3(0.0f, 3.05f, -0.3f));

    mover.EnlargeBasket(true);
    EXPECT_EQ(basket->transform()->localScale, glm::vec3(1.2f));
    mover.EnlargeBasket(false);
    EXPECT_EQ(basket->transform()->localScale, glm::vec3(1.0f));

    // Restart also clears the path time. With only the position put back, the next update would
    // jump to the middle of the path.
    mover.Restart();
    EXPECT_EQ(board->transform()->localPosition, glm::vec3(0.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(mover.boardUpdateTime(), 0.0f);
    // Without records (modes other than the journey pass none) nothing moves.
    BoardMover idle;
    idle.Capture(board->transform(), basket->transform());
    idle.Update(1.0f);
    EXPECT_EQ(board->transform()->localPosition, glm::vec3(0.0f, 3.0f, 0.0f));
}

}  // namespace
}  // namespace swish

// Paths along which a backboard or a basket moves: two curves (x and y offset factors against
// time) scaled by an amplitude in metres, advanced at the record's speed. The movement type only
// names the path for the level catalogue and switches movement off when NONE.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/render/AnimationCurve.h"

namespace swish {

struct MoveCurve2D {
    AnimationCurve curveX;
    AnimationCurve curveY;
    glm::vec2 rect{0.0f};  // amplitudes, metres

    glm::vec3 Offset(float time) const {
        return {rect.x * curveX.Evaluate(time), rect.y * curveY.Evaluate(time), 0.0f};
    }
};

enum class BackboardMoveType {
    NONE = 0,
    TYPE_HORIZANTAL = 1,
    TYPE_VERTICAL = 2,
    TYPE_CIRCLE = 3,
    TYPE_S = 4,
};

enum class BasketMoveType {
    NONE = 0,
    TYPE_HORIZANTAL = 1,
    TYPE_VERTICAL = 2,
    TYPE_CIRCLE = 3,
};

struct BackboardMoveCfg {
    BackboardMoveType moveType = BackboardMoveType::NONE;
    MoveCurve2D moveCurve;
};

struct BasketMoveCfg {
    BasketMoveType moveType = BasketMoveType::NONE;
    MoveCurve2D moveCurve;
};

struct Backboard {
    BackboardMoveCfg cfg;
    float speed = 0.0f;  // path time advanced per second
};

struct Basket {
    BasketMoveCfg cfg;
    float speed = 0.0f;
};

// One frame of movement: advances `updateTime` and returns the new local position, or nothing
// when there is no record or it does not move.
std::optional<glm::vec3> AdvanceMovement(const Backboard* board, float& updateTime, float deltaTime,
                                         const glm::vec3& startPos);
std::optional<glm::vec3> AdvanceMovement(const Basket* basket, float& updateTime, float deltaTime,
                                         const glm::vec3& startPos);

}  // namespace swish

namespace swish {

class Transform;

// The moving parts of one backboard assembly: the board and the basket each follow their own
// record from where they stood on the first frame.
class BoardMover {
public:
    // Remembers the start positions; call on the first frame.
    void Capture(Transform* boardTrans, Transform* basketTrans);
    void InitBoard(const Backboard* board) { _board = board ? std::optional<Backboard>(*board) : std::nullopt; }
    void InitBasket(const Basket* basket) { _basket = basket ? std::optional<Basket>(*basket) : std::nullopt; }
    // One frame: the basket first, then the board.
    void Update(float deltaTime);
    // Back to the start positions and path time 0.
    void Restart();
    void EnlargeBasket(bool on);

    // Where the basket and the board will stand (local positions) `seconds` from now if they keep
    // moving; their present positions when they do not move.
    glm::vec3 BasketAhead(float seconds) const;
    glm::vec3 BoardAhead(float seconds) const;

    float boardUpdateTime() const { return _boardUpdateTime; }
    float basketUpdateTime() const { return _basketUpdateTime; }

private:
    Transform* _boardTrans = nullptr;
    Transform* _basketTrans = nullptr;
    std::optional<Backboard> _board;
    std::optional<Basket> _basket;
    glm::vec3 _boardStartPos{0.0f};
    glm::vec3 _basketStartPos{0.0f};
    float _boardUpdateTime = 0.0f;
    float _basketUpdateTime = 0.0f;
};

}  // namespace swish

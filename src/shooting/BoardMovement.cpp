/*
 * Moves the board and the basket along their curves, each with its own path time. A position is
 * always the captured start plus the curve's offset, never a step from the last position, so frame
 * errors do not build up. Until Capture has supplied the transforms, Update and Restart move
 * nothing.
 */
#include "shooting/BoardMovement.h"

namespace swish {

namespace {

std::optional<glm::vec3> Advance(const MoveCurve2D& curve, float speed, float& updateTime, float deltaTime,
                                 const glm::vec3& startPos) {
    // Path time, not seconds: at speed 0.5 a frame of 0.02 s advances it by 0.01.
    updateTime += speed * deltaTime;
    return startPos + curve.Offset(updateTime);
}

}  // namespace

std::optional<glm::vec3> AdvanceMovement(const Backboard* board, float& updateTime, float deltaTime,
                                         const glm::vec3& startPos) {
    if (!board || board->cfg.moveType == BackboardMoveType::NONE) return std::nullopt;
    return Advance(board->cfg.moveCurve, board->speed, updateTime, deltaTime, startPos);
}

std::optional<glm::vec3> AdvanceMovement(const Basket* basket, float& updateTime, float deltaTime,
                                         const glm::vec3& startPos) {
    if (!basket || basket->cfg.moveType == BasketMoveType::NONE) return std::nullopt;
    return Advance(basket->cfg.moveCurve, basket->speed, updateTime, deltaTime, startPos);
}

}  // namespace swish

#include "platform/runtime/Transform.h"

namespace swish {

void BoardMover::Capture(Transform* boardTrans, Transform* basketTrans) {
    _boardTrans = boardTrans;
    _basketTrans = basketTrans;
    // Every later offset is added to this position, so capturing a part already displaced would
    // shift its whole path.
    if (_boardTrans) _boardStartPos = _boardTrans->localPosition;
    if (_basketTrans) _basketStartPos = _basketTrans->localPosition;
}

void BoardMover::Update(float deltaTime) {
    if (_basketTrans && _basket) {
        if (auto p = AdvanceMovement(&*_basket, _basketUpdateTime, deltaTime, _basketStartPos))
            _basketTrans->localPosition = *p;
    }
    if (_boardTrans && _board) {
        if (auto p = AdvanceMovement(&*_board, _boardUpdateTime, deltaTime, _boardStartPos))
            _boardTrans->localPosition = *p;
    }
}

glm::vec3 BoardMover::BasketAhead(float seconds) const {
    if (!_basketTrans) return glm::vec3(0.0f);
    if (!_basket || _basket->cfg.moveType == BasketMoveType::NONE) return _basketTrans->localPosition;
    // Reads the curve ahead without advancing the clock: at path time 2 and speed 0.5, 3 seconds
    // ahead is read at 3.5.
    return _basketStartPos + _basket->cfg.moveCurve.Offset(_basketUpdateTime + _basket->speed * seconds);
}

glm::vec3 BoardMover::BoardAhead(float seconds) const {
    if (!_boardTrans) return glm::vec3(0.0f);
    if (!_board || _board->cfg.moveType == BackboardMoveType::NONE) return _boardTrans->localPosition;
    return _boardStartPos + _board->cfg.moveCurve.Offset(_boardUpdateTime + _board->speed * seconds);
}

void BoardMover::Restart() {
    // Clocks and positions go back together, so the parts stand at their start even if no Update
    // follows.
    _boardUpdateTime = _basketUpdateTime = 0.0f;
    if (_boardTrans) _boardTrans->localPosition = _boardStartPos;
    if (_basketTrans) _basketTrans->localPosition = _basketStartPos;
}

void BoardMover::EnlargeBasket(bool on) {
    // The scale is set outright, not multiplied, so repeated calls do not add up.
    if (_basketTrans) _basketTrans->localScale = glm::vec3(on ? 1.2f : 1.0f);
}

}  // namespace swish

#include "shooting/BoardMovement.h"

namespace swish {

namespace {

std::optional<glm::vec3> Advance(const MoveCurve2D& curve, float speed, float& updateTime, float deltaTime,
                                 const glm::vec3& startPos) {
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

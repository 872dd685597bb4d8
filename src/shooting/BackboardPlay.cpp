// The backboard assembly's moving parts and its board bonuses.
#include "audio/AudioAssistant.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "shooting/BackboardCanvas.h"
#include "shooting/BackboardCore.h"

namespace swish {

void BackboardCore::InitBoard(const Backboard* board) { _mover.InitBoard(board); }

void BackboardCore::InitBasket(const Basket* basket) { _mover.InitBasket(basket); }

void BackboardCore::BackboardUpdate() { _mover.Update(Time::deltaTime); }

void BackboardCore::EnlargeBasket(bool on) { _mover.EnlargeBasket(on); }

void BackboardCore::ResetMovement() { _mover.Restart(); }

namespace {

// A moved child's shift in world space (the movement is in its parent's frame).
glm::vec3 Shift(const Transform* node, const glm::vec3& localAhead) {
    if (!node) return glm::vec3(0.0f);
    const glm::vec3 d = localAhead - node->localPosition;
    return node->parent() ? node->parent()->TransformVector(d) : d;
}

}  // namespace

glm::vec3 BackboardCore::HoopAhead(float seconds) const {
    if (!hoopTrans) return glm::vec3(0.0f);
    return hoopTrans->position() + Shift(basketTrans, _mover.BasketAhead(seconds));
}

glm::vec3 BackboardCore::BankPoint(const glm::vec3& from, float seconds) const {
    // Measured on moderate arcs off this board: a touch about 0.4 m above the ring drops in, and
    // the bounce gives back a little under the speed into the face, so the ball is sent at the
    // ring's mirror image drawn three quarters of the way behind the plane.
    constexpr float kRise = 0.4f;
    constexpr float kMirror = 0.75f;
    const glm::vec3 ringWorld = HoopAhead(seconds);
    if (!tagTrans) return ringWorld + glm::vec3(0.0f, kRise, 0.0f);
    const glm::vec3 boardShift = Shift(boardTrans, _mover.BoardAhead(seconds));
    // In the target frame, x along the board, y up, z into it; the ring and the ball lie at z < 0.
    const glm::vec3 ring = tagTrans->InverseTransformPoint(ringWorld - boardShift);
    const glm::vec3 ball = tagTrans->InverseTransformPoint(from - boardShift);
    const glm::vec3 mirror{ring.x, ring.y, -ring.z * kMirror};
    glm::vec3 point{ring.x, ring.y + kRise, 0.0f};
    if (mirror.z - ball.z > 1e-4f) {
        const float s = -ball.z / (mirror.z - ball.z);
        point.x = ball.x + (mirror.x - ball.x) * s;
    }
    return tagTrans->TransformPoint(point) + boardShift;
}

void BackboardCore::InitBoardBonuses(std::vector<BoardBonus> list) { boardBonus.Init(std::move(list)); }

void BackboardCore::RandomBonus() {
    if (boardBonus.Draw()) ShowBonus();
}

void BackboardCore::ShowBonus() {
    if (!boardBonus.CurrentBonus()) return;
    AudioAssistant::Shot("BoardBonusActive");
    if (canvas) canvas->ShowBonus(*boardBonus.CurrentBonus());
}

}  // namespace swish

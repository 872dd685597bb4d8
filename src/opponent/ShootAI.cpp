/*
 * Runs the opponent's shooting cycle: a timer waits out the pause, random draws choose a shot, and
 * the base class launches it. UpdateShooter leads to AutoShoot, and that to one of four shot
 * methods. Three of these differ only in the yaw and in the error added to the exact drag; the
 * bank shot solves a launch velocity of its own. A launched ball leaves its holder, and ResetBall
 * hangs it there again.
 */
#include "opponent/ShootAI.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"
#include "shooting/BackboardCore.h"
#include "shooting/BallCore.h"
#include "shooting/CourtBuilder.h"

namespace swish {

namespace {

constexpr float k_DegToRad = 0.017453292f;
constexpr float k_RadToDeg = 57.29578f;

// The board frame of the bank shot: on the board face, x along the board as the hoop's x, y up
// and z out of the face towards the ring and the shooters. The court's target node looks into the
// board, so its depth axis is read reversed.
glm::vec3 ToBoard(const Transform* tag, const glm::vec3& world) {
    const glm::vec3 local = tag->InverseTransformPoint(world);
    return {local.x, local.y, -local.z};
}
glm::vec3 BoardToWorld(const Transform* tag, const glm::vec3& board) {
    return tag->TransformPoint({board.x, board.y, -board.z});
}
glm::vec3 BoardDirToWorld(const Transform* tag, const glm::vec3& board) {
    return tag->TransformDirection({board.x, board.y, -board.z});
}

}  // namespace

const char* AIShotKindName(AIShotKind kind) {
    switch (kind) {
        case AIShotKind::RANDOM: return "RandomShoot";
        case AIShotKind::NORMAL: return "NormalGoal";
        case AIShotKind::PERFECT: return "PerfectGoal";
        case AIShotKind::BANK: return "BankGoal";
    }
    return "";
}

void ShootAI::RegisterTemplate() {
    if (Resources::Exists(k_Template)) return;
    Resources::Register(k_Template, [](Transform* parent) {
        GameObject* go = GameObject::Create("Competitor", parent);
        GameObject* holder = GameObject::Create("BallParent", go->transform());
        auto* ai = go->AddComponent<ShootAI>();
        CourtBuilder::ApplyTuning(*ai);
        ai->ballParent = holder->transform();
        return go;
    });
}

void ShootAI::Init() {
    ShootBase::Init();
    shooterType = ShooterType::RIVAL;
    PoolBall();
}

void ShootAI::ResetBallData() {
    ShootBase::ResetBallData();
    if (!ballLook.empty()) ballMat = ballLook;
}

void ShootAI::UpdateShooter() {
    // Time counts only while no shot is under way. The timer restarts even when AutoShoot finds no
    // ball, so the next try comes a full delay later.
    if (isShooting) return;
    _dt += Time::deltaTime;
    if (_dt < _shootDelayTime) return;
    _dt = 0.0f;
    AutoShoot();
}

AIShotKind ShootAI::ChooseShot(float fight, bool bonusShowing) {
    // Takes up to three separate draws. With fight 0.8 and uniform draws from 0 to 1, the random
    // throw gets 20%, the preferred shot 0.8 * 0.8 = 64%, the second 0.8 * 0.2 * 0.8 = 12.8% and
    // the plain goal the last 3.2%.
    if (Random::Value() > fight) return AIShotKind::RANDOM;
    const AIShotKind preferred = bonusShowing ? AIShotKind::BANK : AIShotKind::PERFECT;
    const AIShotKind second = bonusShowing ? AIShotKind::PERFECT : AIShotKind::BANK;
    if (Random::Value() <= fight) return preferred;
    return Random::Value() <= fight ? second : AIShotKind::NORMAL;
}

void ShootAI::AutoShoot() {
    if (!currentBall) return;
    const bool bonus = BackboardCore::share && BackboardCore::share->CurrentBonus().has_value();
    // Keeps the choice, not the outcome: a bank shot that falls back to NormalGoal still reads as
    // BANK.
    _lastShot = ChooseShot(playerPf.fight, bonus);
    switch (_lastShot) {
        case AIShotKind::RANDOM: RandomShoot(); break;
        case AIShotKind::NORMAL: NormalGoal(); break;
        case AIShotKind::PERFECT: PerfectGoal(); break;
        case AIShotKind::BANK: BankGoal(); break;
    }
    ++_shotsTaken;
    // The ball flies free: it must not follow the shooter to its next spot.
    if (currentBall) currentBall->transform()->SetParent(nullptr, true);
}

void ShootAI::SetYaw(float degrees) {
    _angleOffset = degrees;
    if (currentBall) currentBall->transform()->SetLocalEulerAngles({0.0f, degrees, 0.0f});
}

void ShootAI::DragShoot(float e) {
    // Cancels the swipe terms of the drag formula, leaving only e / dragDamping on top of the
    // solver's exact speed, whatever the ball's power.
    Shoot(ExactDrag() + e);
}

void ShootAI::NormalGoal() {
    Debug("AI:NormalGoal");
    SetYaw(0.0f);
    DragShoot(Random::Range(-50.0f, 50.0f));
}

void ShootAI::PerfectGoal() {
    Debug("AI:PerfectGoal");
    SetYaw(0.0f);
    DragShoot(0.0f);
}

void ShootAI::RandomShoot() {
    Debug("AI:RandomShoot");
    SetYaw(Random::Range(-maxAngleOffset, maxAngleOffset));
    // The range leans towards hard throws: its middle is +50, not 0.
    DragShoot(Random::Range(-100.0f, 200.0f));
}

// Seen from above this is a mirror problem: aim at the ring's image, as far behind the board as
// the ring stands before it. In height the flight is two arcs joined at the contact point, where
// the ball is taken to keep 0.6 of its speed along the board and all of its vertical speed.
// Gravity is signed, negative for down.
std::optional<BankShot> ShootAI::SolveBankShot(const glm::vec3& P, const glm::vec3& B, const glm::vec3& Q, float g) {
    const glm::vec3 H{P.x, 0.0f, P.z};
    const float d = glm::length(H);
    if (!(d > 0.0f)) return std::nullopt;
    const float cosTheta = std::clamp(glm::dot(H / d, glm::vec3(-1.0f, 0.0f, 0.0f)), -1.0f, 1.0f);
    const float theta = std::acos(cosTheta) * k_RadToDeg;
    const float thetaRad = theta * k_DegToRad;
    // The angle between aiming at the ring and aiming at its image, negative for a ball at
    // positive x. With P = (3, 0, 4) and Q.z = 0.5, d is 5, theta 126.9 and alpha atan(-0.6 /
    // 5.8), about -5.9 degrees.
    const float alpha = std::atan(2.0f * Q.z * std::cos(thetaRad) / (d + 2.0f * Q.z * std::sin(thetaRad))) * k_RadToDeg;
    const float thetaP = theta > 90.0f ? 180.0f - theta : theta;
    const float s1 = alpha < 0.0f ? 1.0f : -1.0f;
    // In the same example the tangent is that of 90 - 5.9 - 53.1 = 31 degrees, 0.6, so the contact
    // lies 0.3 from the ring centre, on the ball's side.
    const float X = Q.x + s1 * Q.z * std::tan((90.0f - std::fabs(alpha) - thetaP) * k_DegToRad);
    const float Y = Q.y + 0.55f;
    const glm::vec3 contact{X, Y, 0.0f};
    const glm::vec3 r = contact - B;
    const glm::vec3 u = Q - contact;
    // The squared speed along the board, found by eliminating vy from the two arcs. When r.x is
    // zero this gives zero or NaN, and the test below refuses both.
    const float v2 = r.x * u.x * g * (0.3f * r.x + 0.5f * u.x) / (0.36f * r.x * u.y - 0.6f * r.y * u.x);
    if (!std::isfinite(v2) || !(v2 > 0.0f) || !std::isfinite(alpha)) return std::nullopt;
    const float s2 = alpha < 0.0f ? -1.0f : 1.0f;
    const float vx = s2 * std::sqrt(v2);
    // r.x / vx is the time to the board: vy makes up for the fall during it, and vz reaches the
    // face at that moment.
    const float vy = r.y * vx / r.x - 0.5f * g * r.x / vx;
    const float vz = r.z * vx / r.x;
    const glm::vec3 v{vx, vy, vz};
    if (!std::isfinite(vy) || !std::isfinite(vz)) return std::nullopt;
    return BankShot{v, contact, alpha};
}

void ShootAI::BankGoal() {
    Debug("AI:BankGoal");
    BackboardCore* board = BackboardCore::share;
    if (!currentBall || !board || !board->hoopTrans || !board->tagTrans) {
        NormalGoal();
        return;
    }
    const glm::vec3 ball = currentBall->transform()->position();
    const glm::vec3 P = board->hoopTrans->InverseTransformPoint(ball);
    const glm::vec3 B = ToBoard(board->tagTrans, ball);
    const glm::vec3 Q = ToBoard(board->tagTrans, board->hoopTrans->position());
    const std::optional<BankShot> shot = SolveBankShot(P, B, Q, Physics::gravity().y);
    if (!shot) {
        // Straight in front of the board there is no side to bank from: a plain shot instead.
        NormalGoal();
        return;
    }
    if (board->hitPoint) board->hitPoint->SetPosition(BoardToWorld(board->tagTrans, shot->contact));
    SetYaw(shot->yaw);
    Shoot(BoardDirToWorld(board->tagTrans, shot->velocity));
}

void ShootAI::ResetPos() {
    ShootPoint p;
    p.angle = static_cast<float>(Random::RangeInclusive(-70, 69));
    p.z = std::clamp(Random::Range(_distanceMinZ, _distanceMaxZ), 2.0f, 6.8f);
    ResetPos(p);
}

void ShootAI::ResetPos(const ShootPoint& pos) { ResetPos(pos, PositionDirection::CENTER); }

void ShootAI::ResetPos(const ShootPoint& pos, PositionDirection dir) {
    ShootBase::ResetPos(pos, dir);
    ResetBall();
}

void ShootAI::ResetBall() {
    if (!currentBall) return;
    if (Rigidbody* rb = currentBall->rigidbody()) {
        rb->SetKinematic(true);
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
    }
    Transform* t = currentBall->transform();
    // Undoes the last shot's detachment. Passing false gives up the world pose, and the zeroed
    // local pose also clears the yaw.
    t->SetParent(ballParent, false);
    t->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    t->localPosition = glm::vec3(0.0f);
    currentBall->gameObject()->SetActive(true);
    ballIsReady = true;
}

void ShootAI::ClearBalls() {
    ShootBase::ClearBalls();
    // A ball destroyed in flight never settles; the next one must not wait for it.
    isShooting = false;
    onGoal = false;
    PoolBall();
}

void ShootAI::OnGoal(GoalType type) {
    ShootBase::OnGoal(type);
    EventOnGoal.Raise(type, this);
}

void ShootAI::OnFail() {
    ShootBase::OnFail();
    EventOnFail.Raise(this);
}

}  // namespace swish

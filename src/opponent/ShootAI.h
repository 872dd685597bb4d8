// The computer opponent's shooter in versus matches. It uses the same balls, placement, launch
// solver and contact rules as the player's swipe shooter; instead of reading a swipe it waits a
// moment after each resolved ball and picks one of four shots by its profile's `fight` chance: a
// random (usually missing) throw, a plain goal, a clean goal or a bank shot off the board.
#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "shooting/ShootBase.h"

namespace swish {

enum class AIShotKind { RANDOM = 0, NORMAL = 1, PERFECT = 2, BANK = 3 };
const char* AIShotKindName(AIShotKind kind);

// A bank shot worked out in the board's frame.
struct BankShot {
    glm::vec3 velocity{0.0f};  // board-frame axes
    glm::vec3 contact{0.0f};   // the point on the board face the ball is sent at, board frame
    float yaw = 0.0f;          // degrees the ball turns on its holder
};

class ShootAI : public ShootBase {
public:
    static constexpr const char* k_Template = "Prefabs/Competitor";

    float _shootDelayTime = 0.8f;  // pause between a resolved ball and the next shot
    float _dt = 0.0f;
    float maxAngleOffset = 5.0f;   // largest sideways turn of a random shot, degrees
    float _angleOffset = 0.0f;
    // A skin of its own worn over its ball's (so it never looks like the player's); empty: none.
    std::string ballLook;

    // Registers the opponent's template (a shooter like the player's, carrying this one).
    static void RegisterTemplate();

    void Init() override;
    void ResetBallData() override;
    void UpdateShooter() override;
    void ResetPos() override;
    void ResetPos(const ShootPoint& pos) override;
    void ResetPos(const ShootPoint& pos, PositionDirection dir) override;
    void ClearBalls() override;
    void OnGoal(GoalType type) override;
    void OnFail() override;

    void AutoShoot();
    void NormalGoal();
    void PerfectGoal();
    void BankGoal();
    void RandomShoot();
    void ResetBall();

    // The weighted choice: above `fight` a random throw; otherwise a strong opponent banks when a
    // bonus shows on the board and shoots clean when none does.
    static AIShotKind ChooseShot(float fight, bool bonusShowing);
    // The bank shot from a ball at `ballInHoop` (hoop frame) and `ballInBoard` (board frame) to the
    // ring centre at `ringInBoard`, under vertical gravity `g`; nothing when no finite shot exists
    // (the ball straight in front of the hoop, or no real speed).
    static std::optional<BankShot> SolveBankShot(const glm::vec3& ballInHoop, const glm::vec3& ballInBoard,
                                                 const glm::vec3& ringInBoard, float g);

    AIShotKind lastShot() const { return _lastShot; }
    int shotsTaken() const { return _shotsTaken; }

private:
    // Launches through the drag-distance path with an added speed of e / dragDamping.
    void DragShoot(float e);
    void SetYaw(float degrees);

    AIShotKind _lastShot = AIShotKind::RANDOM;
    int _shotsTaken = 0;
};

}  // namespace swish

// The basket assembly of a court: the board, the ring and net, the named frames the shooters, the
// camera and the computer read, the goal and hit effects, and the board's bonus display. Moving
// the board and basket and drawing board bonuses build on it in the mode controllers.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "core/Event.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "shooting/BoardBonus.h"
#include "shooting/BoardMovement.h"
#include "shooting/ShootTypes.h"

namespace swish {

class BackboardCanvas;
class EffectPlayer;
class GameObject;
class ShootBase;
class Transform;

class BackboardCore : public Behaviour, public SharedInstance<BackboardCore> {
public:
    static inline Event<> EventNetBurned;
    // The achievement that counts burned nets.
    static constexpr int k_BurnNetAchievement = 7;

    BackboardCanvas* canvas = nullptr;
    Transform* tagTrans = nullptr;
    Transform* basketTrans = nullptr;
    Transform* boardTrans = nullptr;
    Transform* hoopTrans = nullptr;
    // What the shooters' solver aims at: a little above the ring centre, so that the exact arc
    // crosses the ring where the window of goals is widest (a ball a little long still drops in
    // off the back of the ring; one a little short bounces out off the front).
    Transform* aimTrans = nullptr;
    Transform* cameraLook = nullptr;
    Transform* refPoint = nullptr;
    Transform* hitPoint = nullptr;
    GameObject* net = nullptr;                      // the net's visible mesh
    std::array<EffectPlayer*, 2> hitEffect{};       // by ShooterType
    std::array<EffectPlayer*, 3> goalEffects{};     // by GoalType
    std::vector<std::string> netMats{"Net"};        // index 0 is the normal net
    GameObject* hoopFire = nullptr;
    BoardBonusDraw boardBonus;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    glm::vec3 PlayerPosition() const;
    const std::optional<BoardBonus>& CurrentBonus() const { return boardBonus.CurrentBonus(); }
    int netMatIdx() const { return _netMatIdx; }
    void SetNetMaterial(int index);

    virtual void OnGoal(GoalType type, ShootBase* shooter);
    virtual void BallHitBoard(ShootBase* shooter, const glm::vec3& point);
    void BurnNet();
    virtual void Restart();
    virtual void HideBonus();

    // Moving board and basket (the level's records; other modes pass none and nothing moves).
    void InitBoard(const Backboard* board);
    void InitBasket(const Basket* basket);
    // One frame of movement, the basket first; called by the controllers while play runs.
    void BackboardUpdate();
    void EnlargeBasket(bool on);
    // Board bonuses: the match's list, the weighted draw and its display.
    void InitBoardBonuses(std::vector<BoardBonus> list);
    bool CanActiveBonus() const { return boardBonus.CanActiveBonus(); }
    void RandomBonus();
    void ShowBonus();
    void RefreshBoardBonus() { RandomBonus(); }
    // Where the ring centre will be (world) `seconds` from now if the basket keeps moving: what a
    // hand leads a moving hoop by.
    glm::vec3 HoopAhead(float seconds) const;
    // The point an arc from `from` should strike, `seconds` from now, to bank off the board into
    // the ring: above the ring, on the ball's side of it, on the plane a touching ball's centre
    // passes (`tagTrans`).
    glm::vec3 BankPoint(const glm::vec3& from, float seconds = 0.0f) const;
    float boardUpdateTime() const { return _mover.boardUpdateTime(); }
    float basketUpdateTime() const { return _mover.basketUpdateTime(); }

    glm::vec3 boardStartPos() const { return _boardStartPos; }
    glm::vec3 basketStartPos() const { return _basketStartPos; }

protected:
    // Hooks for the board and basket movement clocks, reset by Restart.
    virtual void ResetMovement();

    int _netMatIdx = 0;
    glm::vec3 _boardStartPos{0.0f};
    glm::vec3 _basketStartPos{0.0f};
    BoardMover _mover;

private:
    EventHandle _goalHandle = 0, _readyHandle = 0, _pauseHandle = 0;
    int _reportSection = -1;
};

}  // namespace swish

// One of the machine's balls: it knows whether it is in flight, whether it has scored and how
// cleanly, and reports the goal when it drops through both rings of triggers, or the miss when
// it lands on the ramp without having scored.
#pragma once

#include "core/Event.h"
#include "platform/runtime/GameObject.h"
#include "shooting/BallCoreBase.h"
#include "shooting/ShootTypes.h"

namespace swish {

class ArcadeBall : public BallCoreBase {
public:
    static inline Event<ArcadeBall*, GoalType> EventOnGoal;
    static inline Event<ArcadeBall*> EventOnFail;

    Rigidbody* rb = nullptr;
    Weak<GameObject> effect;  // the glow around the ball while it is in hand or in flight

    bool _isShooting = false;
    bool _isGoal = false;
    GoalType _goalType = GoalType::PERFECT;
    bool _passed1 = false;
    bool IsReady = false;
    // A ball that never comes down (wedged on the cabinet) would hold the clock at 0 for ever:
    // after this long in the air it counts as landed.
    static constexpr float k_MaxFlightSeconds = 6.0f;
    float _flightTime = 0.0f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    // Ready for the hand: not in flight, no goal, clean so far, upper trigger not passed.
    void ClearFlags();
    void SetEffect(bool on);
    // Landed without a goal: out of flight, and the miss is reported.
    void Land();
};

}  // namespace swish

// A court in a fresh engine with one shooter on it, for shots through the real physics world.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "shooting/BackboardCore.h"
#include "shooting/BallCore.h"
#include "shooting/CourtBuilder.h"
#include "shooting/ShootBase.h"
#include "support/TestEngine.h"

namespace swish::test {

// A concrete shooter as the real ones are: raises the outcome events after the base outcome.
class TestShooter : public ShootBase {
public:
    std::vector<std::string> outcomes;
    void OnGoal(GoalType type) override {
        ShootBase::OnGoal(type);
        outcomes.push_back(type == GoalType::PERFECT ? "PERFECT" : type == GoalType::NORMAL ? "NORMAL" : "HITBOARD");
        EventOnGoal.Raise(type, this);
    }
    void OnFail() override {
        ShootBase::OnFail();
        outcomes.push_back("FAIL");
        EventOnFail.Raise(this);
    }
};

class ShotCourt {
public:
    TestEngine t;
    TestShooter* shooter = nullptr;
    // What the flying ball met, in order: the tags the contact rules test, and the goal triggers.
    std::vector<std::string> touches;

    ShotCourt() {
        CourtBuilder::Register();
        CourtBuilder::playerShooter = [](GameObject* go) { return go->AddComponent<TestShooter>(); };
        CourtBuilder::BuildCourt("S1");
        GameObject* player = CourtBuilder::MakePlayer(nullptr);
        CourtBuilder::playerShooter = nullptr;
        player->transform()->SetPosition(BackboardCore::share->PlayerPosition());
        shooter = player->GetComponent<TestShooter>();
        // The cases give swipe offsets in pixels worth 0.05 m/s each, whatever the shipped tuning.
        shooter->dragDamping = 20.0f;
        shooter->powerDamping = 20.0f;
        shooter->dragOffset = 0.4f;
        // The solver's own arc through the ring centre, not the court's aim point above it.
        shooter->ringTrans = BackboardCore::share->hoopTrans;
        shooter->Init();
        shooter->PoolBall();
        _enter = std::make_unique<EventSubscription<BallCoreBase*, const Collision&>>(
            BallCoreBase::EventCollisionEnter, [this](BallCoreBase* b, const Collision& c) {
                const std::string& tag = c.gameObject->tag;
                if (b == _flying && (tag == "ring" || tag == "Board" || tag == "Floor")) touches.push_back(tag);
            });
        _trigger = std::make_unique<EventSubscription<BallCoreBase*, Collider&>>(
            BallCoreBase::EventTriggerEnter, [this](BallCoreBase* b, Collider& c) {
                if (b == _flying && c.name().rfind("trigger", 0) == 0) touches.push_back(c.name());
            });
        t.Step(2, 0.02f);
    }

    // Puts the current ball at a spot, shown on its holder and turned by `yaw` degrees.
    void Place(ShootPoint spot, PositionDirection dir = PositionDirection::CENTER, float yaw = 0.0f) {
        shooter->ResetPos(spot, dir);
        shooter->currentBall->gameObject()->SetActive(true);
        shooter->currentBall->transform()->SetLocalEulerAngles({0.0f, yaw, 0.0f});
        t.Step(1, 0.02f);
    }

    // The swipe that gives the solver's exact velocity.
    float ExactDrag() const { return shooter->ExactDrag(); }

    BallCore* Shoot(float drag) {
        _flying = shooter->currentBall;
        touches.clear();
        shooter->outcomes.clear();
        shooter->Shoot(drag);
        return _flying;
    }
    BallCore* Shoot(const glm::vec3& vel) {
        _flying = shooter->currentBall;
        touches.clear();
        shooter->outcomes.clear();
        shooter->Shoot(vel);
        return _flying;
    }

    // Runs until the shot is settled (or `seconds` pass).
    void Settle(double seconds = 5.0) {
        const double end = Time::time + seconds;
        while (Time::time < end && shooter->outcomes.empty()) t.Step(1, 0.02f);
    }

    std::string Outcome() const { return shooter->outcomes.empty() ? "none" : shooter->outcomes.front(); }
    std::string Touches() const {
        std::string s;
        for (const auto& x : touches) s += (s.empty() ? "" : ",") + x;
        return s;
    }

private:
    BallCore* _flying = nullptr;
    std::unique_ptr<EventSubscription<BallCoreBase*, const Collision&>> _enter;
    std::unique_ptr<EventSubscription<BallCoreBase*, Collider&>> _trigger;
};

}  // namespace swish::test

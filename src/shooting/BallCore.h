// The ball in play: launched with backspin and a trail, shows its fire effect while the shooter is
// on fire, and fades out (returning to its shooter's pool) one second after it is finished.
#pragma once

#include <glm/glm.hpp>

#include "shooting/BallCoreBase.h"
#include "shooting/ShootTypes.h"

namespace swish {

class GameObject;

class BallCore : public BallCoreBase {
public:
    GameObject* fire = nullptr;  // default flames, a child of the ball template
    float delayTimer = 0.0f;
    bool dropDown = false;

    static constexpr float k_FadeOutSeconds = 1.0f;

    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    // The look put on the ball's renderer; empty keeps the template's.
    const std::string& material() const { return _material; }
    void SetMaterial(const std::string& m) { _material = m; }

    void SetProfile(const ShootBallData& pf) { _pf = pf; }
    const ShootBallData& profile() const { return _pf; }
    virtual void Shoot(const glm::vec3& vel);
    virtual void BallFire(bool on);
    bool fireShowing() const;
    void SetDropDown();
    // Holds the ball still on its holder (kinematic), as the pool hands it out.
    void Hold();

    GameObject* trail() const { return _ballTrail; }
    GameObject* effect() const { return _effect; }

private:
    ShootBallData _pf;
    std::string _material;
    GameObject* _effect = nullptr;
    GameObject* _ballTrail = nullptr;
};

}  // namespace swish

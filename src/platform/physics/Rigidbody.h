// Makes its object's collider a moving body. Dynamic bodies are moved by the world and write their
// pose back to the transform; kinematic bodies follow their transform and push what they touch.
// A transform moved by game code teleports the body, keeping its velocity.
//
// Velocities are those of the analytic motion: the world steps a semi-implicit integrator, which on
// its own lets a thrown body fall ½·|g|·dt·t below the true parabola; in free flight the body
// compensates by keeping its integrator velocity half a step of gravity ahead of the reported one.
// A ball launched (or bouncing off) at v therefore passes where the closed-form trajectory of v
// says, at every step. While it touches something the contact solver rules and nothing is added,
// so a body at rest reads as at rest.
#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"

class btRigidBody;

namespace swish {

class Collider;

class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool useGravity = true;

    bool isKinematic() const { return _isKinematic; }
    // Switching re-inserts the body: Bullet leaves a body frozen when only its flags change.
    void SetKinematic(bool kinematic);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);
    // Continuous collision for a fast small body: sweeps a sphere of sweptRadius once it moves more
    // than motionThreshold in a step.
    void EnableContinuous(float motionThreshold, float sweptRadius);
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    Collider* collider() const;
    btRigidBody* bulletBody() const;

private:
    friend class PhysicsWorld;
    glm::vec3 BiasVelocity() const;  // what the integrator runs ahead of the reported velocity

    bool _isKinematic = false;
    glm::vec3 _velocity{0.0f};  // held while the body is not in the world
    glm::vec3 _angularVelocity{0.0f};
    float _ccdThreshold = 0.0f;
    float _ccdRadius = 0.0f;
};

}  // namespace swish

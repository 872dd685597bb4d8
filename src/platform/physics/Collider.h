// Base of the colliders: the shape of a scene object for the physics world. Tag, name and layer
// are its object's. An object with a Rigidbody is a body (dynamic or kinematic); without one it is
// static and follows its transform when game code moves it. Set sizes and flags right after adding
// the component: the world builds the Bullet object at its next step.
#pragma once

#include <memory>
#include <string>

#include "platform/physics/Physics.h"
#include "platform/runtime/Behaviour.h"

class btCollisionShape;
class btCollisionObject;

namespace swish {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    const PhysicMaterial& material() const { return _material; }
    void SetMaterial(const PhysicMaterial& m);

    const std::string& name() const;
    const std::string& tag() const;
    int layer() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }
    Rigidbody* attachedRigidbody() const;
    // Lets the cloth of the world collide with this collider (the cloth meets nothing else).
    void SetClothCollision(bool on);
    bool clothCollision() const { return _clothCollision; }
    // Serial number in creation order: the stable order of contact callbacks.
    std::uint64_t serial() const { return _serial; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Whether it touched another (solid) collider in the last physics tick.
    bool touching() const { return _touching; }
    // Velocity of its body when the current physics tick began.
    glm::vec3 tickStartVelocity() const { return _tickStartVelocity; }

    // For the world and the cloth: the Bullet object (nullptr before the first step).
    btCollisionObject* bulletObject() const { return _object.get(); }

protected:
    Collider();
    // Builds the shape at unit scale; the world scales it by the transform's scale.
    virtual std::unique_ptr<btCollisionShape> MakeShape() const = 0;
    virtual bool IsConcaveStatic() const { return false; }
    void MarkDirty();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;
    PhysicsWorld* _world = nullptr;  // set while registered
    bool _dirty = true;
    bool _inWorld = false;
    bool _isTrigger = false;
    bool _clothCollision = false;
    PhysicMaterial _material;
    std::uint64_t _serial;
    // Pose last written to or read from Bullet, to notice game code moving the transform.
    glm::vec3 _syncedPosition{0.0f};
    glm::vec4 _syncedRotation{0.0f};
    glm::vec3 _syncedScale{1.0f};
    int _syncedLayer = -1;
    std::uint64_t _syncedVersion = 0;  // the transform's world version the pose above was taken at
    glm::vec3 _tickStartVelocity{0.0f};
    mutable Rigidbody* _body = nullptr;  // what attachedRigidbody found, at the engine's structure version
    mutable std::uint64_t _bodyVersion = ~std::uint64_t{0};
    bool _touching = false;
};

}  // namespace swish

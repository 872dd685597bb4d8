// The physics layer's small records and its static queries: materials, contacts, ray casts,
// gravity and the layers the colliders sit on.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace swish {

class Collider;
class Rigidbody;
class GameObject;
class PhysicsWorld;

// Layers are bit positions in a mask, 0 … 28; the upper bits are kept for the cloth.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;  // triggers sit here so aim rays pass through them
inline constexpr int DefaultMask = 1 << Default;
inline constexpr int AllMask = (1 << 29) - 1;
}  // namespace Layers

// Surface response of a collider. Bullet multiplies the two colliders' restitutions and frictions.
struct PhysicMaterial {
    float restitution = 0.0f;
    float friction = 0.5f;
    float rollingFriction = 0.0f;
};

struct ContactPoint {
    glm::vec3 point{0.0f};   // world position, on the other collider's surface
    glm::vec3 normal{0.0f};  // world direction from the other collider towards this one
    float separation = 0.0f; // negative when the surfaces overlap
    float impulse = 0.0f;
};

// One contact pair as seen by one side: `collider` is the other side.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other side's body; nullptr for a static collider
    GameObject* gameObject = nullptr;
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

class Physics {
public:
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
    // Closest hit along the ray within maxDistance, against colliders whose layer is in layerMask
    // (triggers included, unless their layer is left out of the mask).
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = 1000.0f, int layerMask = Layers::AllMask);
};

// While one lives, ray casts take the scene as the first of them found it: for a planner that
// casts thousands of rays at a scene it does not move, so the colliders' poses are checked once.
class RaycastBatch {
public:
    RaycastBatch();
    ~RaycastBatch();
    RaycastBatch(const RaycastBatch&) = delete;
    RaycastBatch& operator=(const RaycastBatch&) = delete;

private:
    PhysicsWorld* _world = nullptr;
};

}  // namespace swish

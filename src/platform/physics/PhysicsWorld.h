// The Bullet world of the running engine. It is made on first use and lives on a hidden scene
// object kept across scene loads, so it ends with its engine: a fresh engine gets a fresh world,
// which makes headless runs bit-identical.
//
// Each fixed step of the engine it pushes moved transforms into Bullet, steps the simulation in
// `substeps` internal ticks, writes dynamic bodies back, and after every tick reads the contact
// manifolds and dispatches OnCollisionEnter / Stay / Exit and OnTriggerEnter / Exit to the
// behaviours of both objects, pairs in creation order of their colliders.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Physics.h"
#include "platform/runtime/Engine.h"

class btCollisionShape;
class btSoftRigidDynamicsWorld;
class btDynamicsWorld;
class btSoftBodyWorldInfo;

namespace swish {

class Collider;

class PhysicsWorld {
public:
    // The world of the running engine, made on first use; nullptr when no engine runs.
    static PhysicsWorld* Current();
    // The world if one exists already (never makes one).
    static PhysicsWorld* Existing();
    // A new, empty world for a scene that is being built, so that every load of a scene plays out
    // the same. Keeps the current world when colliders kept across loads still live in it.
    static PhysicsWorld* Fresh();

    explicit PhysicsWorld(Engine* engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& g);
    // Internal ticks per fixed step of the engine.
    int substeps() const { return _substeps; }
    void SetSubsteps(int n);
    float tickLength() const;

    // One fixed step: what the engine's hook calls.
    void Step(float dt);
    // Brings Bullet up to date with the scene (new colliders, moved transforms) without stepping.
    void Sync();
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 int layerMask);
    // Between these (nested freely), ray casts sync the scene only once (see RaycastBatch).
    void BeginRaycastBatch() { ++_raycastBatches; }
    void EndRaycastBatch();

    // Work done just before each internal tick (the cloth moves its anchors here).
    using TickHook = std::function<void(float tick)>;
    std::uint64_t AddPreTick(TickHook hook);
    void RemovePreTick(std::uint64_t id);

    // Work done inside each internal tick, once the rigid bodies have moved and before the soft
    // bodies are solved (the cloth lays its contacts with the balls here).
    std::uint64_t AddContactTick(TickHook hook);
    void RemoveContactTick(std::uint64_t id);

    btSoftRigidDynamicsWorld* bullet() const;
    btSoftBodyWorldInfo& softBodyInfo();
    std::size_t ColliderCount() const { return _colliders.size(); }
    // The cells of the distance field the cloth collides through, for every shape it has met.
    int ClothDistanceCells() const;
    // How many of those cells were worked out from their shape (not handed on from one let go).
    int ClothDistanceCellsWorkedOut() const;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;
    struct PairState;

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Build(Collider* c);
    void RemoveFromBullet(Collider* c);
    void ForgetShape(Collider* c);
    void LendKeptCells(const btCollisionShape* shape);
    void AddToBullet(Collider* c);
    void PushPose(Collider* c);
    void PullPoses();
    void OnTick(float tick);
    void RunHooks(std::map<std::uint64_t, TickHook>& hooks, float tick);
    void Dispatch();

    Engine* _engine;
    std::unique_ptr<Impl> _impl;
    std::vector<Collider*> _colliders;  // registration order
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    int _substeps = 1;
    Engine::HookId _hook = 0;
    std::map<std::uint64_t, TickHook> _preTick;
    std::uint64_t _nextPreTick = 0;
    std::map<std::uint64_t, TickHook> _contactTick;
    std::vector<std::uint64_t> _preTickIds;  // scratch lists, kept to spare a tick's allocations
    std::vector<Collider*> _syncList;
    int _raycastBatches = 0;
    bool _batchSynced = false;  // the open batch's first ray cast has synced the scene
};

}  // namespace swish

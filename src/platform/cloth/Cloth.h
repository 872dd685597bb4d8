// A hanging cloth tube (a net) simulated as a Bullet soft body: `rows` rings of `columns` nodes
// from a top ring of topRadius down to a bottom ring of bottomRadius, `depth` below the object's
// origin. The top ring is pinned to the object and follows it as it moves. The cloth collides only
// with the sphere colliders handed to it (node by node, by our own test), never with anything else,
// and raises no contact events.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"

class btSoftBody;

namespace swish {

class PhysicsWorld;
class SphereCollider;

struct ClothSettings {
    int columns = 16;
    int rows = 7;
    float topRadius = 0.23f;
    float bottomRadius = 0.14f;
    float depth = 0.40f;
    float mass = 0.05f;          // whole cloth, kg
    // Link stiffness, contact hardness and friction act once per solver iteration: fewer
    // iterations with stiffer links hang and stretch the same for less work.
    int iterations = 2;            // position solver iterations per physics tick
    float stiffness = 0.84f;       // link stiffness 0 … 1
    float contactHardness = 0.2f;  // soft on the ball: the net gives way rather than pushing it back
    float friction = 0.6f;         // how much the ball drags the cords along
    float damping = 0.04f;
    float collisionMargin = 0.035f;  // collision thickness around each node: the sampling of the ball
    // How far from a sphere's surface a node starts to be pushed out. The net was tuned against
    // Bullet's distance field, whose coarse cells made a lumpy ball of that contact: from 2 cm
    // inside a 0.12 m ball to 3 cm outside it, by direction. A round one 1 cm out still swings the
    // net for a clean goal through its narrow bottom and keeps the goals' rates; at the nominal
    // margin (3.5 cm) the cords hold a clean shot back onto the ring.
    float touchDistance = 0.01f;
    // A cloth whose nodes have moved slower than restSpeed (mean, m/s) for restTicks physics ticks,
    // with no collider sphere about to reach it and its pinned ring still, stops being solved until
    // one of those changes: a hanging net costs nothing while nobody shoots. The pose it came to
    // rest in is kept; while the ring stays where it was, a net that has swung out and is slower
    // than settleSpeed for settleTicks ticks eases back into that pose over settleEaseTicks ticks
    // instead of being solved through the last, invisible millimetres of its swing.
    float restSpeed = 0.01f;
    int restTicks = 30;
    float settleSpeed = 0.04f;
    int settleTicks = 10;
    int settleEaseTicks = 16;
    // A sphere wakes the cloth when its path over the next wakeLookahead seconds passes within
    // wakeSlack of the cloth's bounds (which reach a little beyond the nodes' collision margin).
    float wakeSlack = 0.05f;
    float wakeLookahead = 0.05f;
    // While the pinned ring moves (a hoop on a motion path) and no sphere has come near for
    // carrySeconds, the cloth is carried rigidly with the ring instead of solved: it no longer
    // sways from the ring's own motion, and a ball coming near wakes it as before. 0: always solved.
    float carrySeconds = 0.0f;
};

class Cloth : public Behaviour {
public:
    // Sphere pairs in the manner of a capsule list: the second of a pair may be empty.
    using SpherePair = std::pair<SphereCollider*, SphereCollider*>;

    void Configure(const ClothSettings& settings);
    const ClothSettings& settings() const { return _settings; }
    void SetSphereColliders(const std::vector<SpherePair>& pairs);
    const std::vector<SpherePair>& sphereColliders() const { return _spheres; }

    // Node positions in world space, row by row from the top ring.
    std::vector<glm::vec3> vertices() const;
    // The same into `out`, reusing its storage.
    void CopyVertices(std::vector<glm::vec3>& out) const;
    std::size_t NodeCount() const;
    // Mean speed of the free nodes, m/s: how much the cloth is swinging.
    float MeanNodeSpeed() const;
    // Whether the cloth is resting (not solved, and not easing into its rest pose) now.
    bool resting() const { return _state == State::Resting; }
    // Whether the cloth is carried with its moving ring (not solved) now.
    bool carried() const { return _state == State::Carried; }
    // A pose to show instead of the solved one (world positions, as vertices() gives them): a
    // replay draws a recorded net while the simulation stands still. Cleared, the solved nodes show again.
    void ShowPose(const std::vector<glm::vec3>& pose) { _shownPose = pose; }
    void ClearPose() { _shownPose.clear(); }

    Cloth();
    ~Cloth() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Build();
    void Release();
    void PreTick(float tick);
    void Touch(float tick);
    glm::vec3 RestLocal(int row, int column) const;
    enum class State { Solving, Settling, Resting, Carried };
    bool SphereNear(float tick);
    void SetState(State state);
    void Settle();
    void ResetState();

    ClothSettings _settings;
    std::vector<glm::vec3> _shownPose;
    std::vector<SpherePair> _spheres;
    // Whether each registered sphere still exists: a destroyed ball's collider is never touched.
    std::vector<std::pair<std::weak_ptr<bool>, std::weak_ptr<bool>>> _sphereLives;
    std::unique_ptr<btSoftBody> _body;
    PhysicsWorld* _world = nullptr;
    std::uint64_t _hook = 0;
    std::uint64_t _contactHook = 0;
    // Each registered sphere's centre at the last tick, two per pair, to tell its speed.
    std::vector<glm::vec3> _lastCentres;
    // The pose the cloth last came to rest in with its ring where it is now; empty when unknown.
    std::vector<glm::vec3> _restPose;
    std::vector<glm::vec3> _easeFrom;
    State _state = State::Solving;
    std::uint64_t _pinnedVersion = 0;  // the object's pose the pinned ring was last put at
    int _stillTicks = 0;
    int _slowTicks = 0;
    int _easeTick = 0;
    int _farTicks = 0;            // ticks since a sphere was last near
    glm::mat4 _pinnedAt{1.0f};    // the object's world matrix the pinned ring was last put at
};

}  // namespace swish

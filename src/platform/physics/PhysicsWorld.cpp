#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <BulletSoftBody/btSoftBodyHelpers.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace swish {

namespace {

// Cloth filtering: the cloth is alone in its group and only meets colliders that opted in.
constexpr int k_ClothGroup = 1 << 30;
constexpr int k_ClothTargetGroup = 1 << 29;
constexpr float k_KeepTouching = 0.005f;
constexpr int k_GraceTicks = 1;

PhysicsWorld* s_world = nullptr;
GameObject* s_holder = nullptr;

btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat Glm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
glm::vec4 Key(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

// Keeps the world alive exactly as long as its engine: the engine destroys it at teardown.
class PhysicsWorldHolder : public Behaviour {
public:
    std::unique_ptr<PhysicsWorld> world;
    void OnDestroy() override {
        if (s_world == world.get()) {
            s_world = nullptr;
            s_holder = nullptr;
        }
        world.reset();
    }
};

struct ClosestOwnHit : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return obj->getUserPointer() != nullptr;
    }
};

}  // namespace

struct PhysicsWorld::PairState {
    Collider* a = nullptr;  // lower serial
    Collider* b = nullptr;
    std::weak_ptr<bool> aAlive, bAlive;
    bool trigger = false;
    int missed = 0;  // ticks in a row without a touching point
    std::vector<ContactPoint> onA;  // as seen by a: points on b, normals towards a
};

namespace {

// Bullet's pools start at 4 096 contact manifolds and pair algorithms, cleared page by page
// whenever a world is made, that is at every scene load; our courts meet a few dozen at once. A
// pool that runs out hands out heap memory instead, which changes nothing but where they live.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// The cloth's distance field of a sphere depends on nothing but its radius and scale, yet Bullet
// keys its cells by the shape's address. A ball is rebuilt for every throw, so without help the
// field would be worked out afresh (64 distance queries a cell) each time the ball meets the net.
using DistanceField = btSparseSdf<3>;
using SphereKey = std::tuple<float, float, float, float>;  // radius, then scale x, y, z, bit for bit
constexpr std::size_t k_KeptSpheres = 16;
constexpr std::size_t k_KeptCellsPerSphere = 512;

bool SphereKeyOf(const btCollisionShape* shape, SphereKey& key) {
    if (!shape || shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return false;
    const btVector3& scale = shape->getLocalScaling();
    key = {static_cast<const btSphereShape*>(shape)->getImplicitShapeDimensions().x(), scale.x(), scale.y(), scale.z()};
    return true;
}

}  // namespace

struct PhysicsWorld::Impl {
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // lower serial first
    struct PairEntry {
        PairKey key;
        PairState state;
    };
    // Where `key` is or would go in a list ordered by key.
    static std::vector<PairEntry>::iterator Slot(std::vector<PairEntry>& list, const PairKey& key) {
        return std::lower_bound(list.begin(), list.end(), key,
                                [](const PairEntry& e, const PairKey& k) { return e.key < k; });
    }
    static bool Has(std::vector<PairEntry>& list, const PairKey& key) {
        const auto it = Slot(list, key);
        return it != list.end() && it->key == key;
    }

    btSoftBodyRigidBodyCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btSoftRigidDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btSoftBodyWorldInfo softInfo;
    // The pairs touching after the last tick, ordered by their colliders' serials, and the same
    // being gathered for this tick. Flat and reused: a tick allocates little.
    std::vector<PairEntry> pairs;
    std::vector<PairEntry> now;
    std::vector<ContactPoint> points;     // one manifold's, while it is read
    std::vector<std::uint64_t> touching;  // serials of colliders in contact this tick
    enum class Kind { Enter, Stay, Exit };
    struct Pending {
        Kind kind;
        PairState pair;
    };
    std::vector<Pending> pending;
    // Copies of the distance cells of spheres that were let go, by their size: handed to the next
    // sphere of the same size, whose cells would come out the same to the last bit.
    std::map<SphereKey, std::vector<DistanceField::Cell>> keptSphereCells;
};

PhysicsWorld* PhysicsWorld::Existing() {
    if (s_world && s_world->_engine == Engine::current()) return s_world;
    return nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    if (s_world && s_world->_engine == engine) return s_world;
    GameObject* go = engine->CreateObject("PhysicsWorld");
    GameObject::DontDestroyOnLoad(go);
    auto* holder = go->AddComponent<PhysicsWorldHolder>();
    holder->world = std::make_unique<PhysicsWorld>(engine);
    s_world = holder->world.get();
    s_holder = go;
    return s_world;
}

PhysicsWorld* PhysicsWorld::Fresh() {
    PhysicsWorld* old = Existing();
    if (old && old->ColliderCount() == 0 && old->bullet()->getSoftBodyArray().size() == 0) {
        // The old world goes with its holder at the end of the frame; it holds nothing.
        old->_engine->RemoveHook(old->_hook);
        old->_hook = 0;
        GameObject::Destroy(s_holder);
        s_world = nullptr;
        s_holder = nullptr;
    }
    return Current();
}

PhysicsWorld::PhysicsWorld(Engine* engine) : _engine(engine), _impl(std::make_unique<Impl>()) {
    auto& w = _impl->world;
    w.setGravity(Bt(_gravity));
    // Every penetration is pushed out by position alone. Bullet's default pushes shallow ones out
    // with velocity, which a bouncing ball keeps as extra height, more of it the shorter the tick.
    w.getSolverInfo().m_splitImpulse = 1;
    w.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    auto& info = _impl->softInfo;
    info.m_broadphase = &_impl->broadphase;
    info.m_dispatcher = &_impl->dispatcher;
    info.m_gravity = Bt(_gravity);
    info.air_density = 1.2f;
    info.water_density = 0.0f;
    info.m_sparsesdf.Initialize();
    _hook = engine->AddHook(EnginePhase::FixedStep, [this] { Step(Time::fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    // The engine is tearing down (or the world is being replaced): let go of every collider, which
    // frees its own Bullet object later.
    for (Collider* c : std::vector<Collider*>(_colliders)) {
        RemoveFromBullet(c);
        c->_world = nullptr;
        c->_dirty = true;
    }
    _colliders.clear();
    if (_hook && _engine && Engine::current() == _engine) _engine->RemoveHook(_hook);
    // Soft bodies left by cloth components that outlive us are removed by them (they hold
    // nothing of ours once we are gone); remove any still registered so the world frees cleanly.
    auto& softs = _impl->world.getSoftBodyArray();
    while (softs.size() > 0) _impl->world.removeSoftBody(softs[softs.size() - 1]);
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    _gravity = g;
    _impl->world.setGravity(Bt(g));
    _impl->softInfo.m_gravity = Bt(g);
    for (Collider* c : _colliders)
        if (auto* body = btRigidBody::upcast(c->_object.get()))
            if (auto* rb = c->attachedRigidbody(); rb && rb->useGravity) body->setGravity(Bt(g));
}

void PhysicsWorld::SetSubsteps(int n) { _substeps = std::max(1, n); }

float PhysicsWorld::tickLength() const { return Time::fixedDeltaTime / static_cast<float>(_substeps); }

btSoftRigidDynamicsWorld* PhysicsWorld::bullet() const { return &_impl->world; }
btSoftBodyWorldInfo& PhysicsWorld::softBodyInfo() { return _impl->softInfo; }

std::uint64_t PhysicsWorld::AddPreTick(TickHook hook) {
    _preTick[++_nextPreTick] = std::move(hook);
    return _nextPreTick;
}

void PhysicsWorld::RemovePreTick(std::uint64_t id) { _preTick.erase(id); }

std::uint64_t PhysicsWorld::AddContactTick(TickHook hook) {
    if (_contactTick.empty()) {
        _impl->world.setInternalTickCallback(
            [](btDynamicsWorld* world, btScalar tick) {
                auto* self = static_cast<PhysicsWorld*>(world->getWorldUserInfo());
                self->RunHooks(self->_contactTick, tick);
            },
            this, false);
    }
    _contactTick[++_nextPreTick] = std::move(hook);
    return _nextPreTick;
}

void PhysicsWorld::RemoveContactTick(std::uint64_t id) {
    _contactTick.erase(id);
    if (_contactTick.empty()) _impl->world.setInternalTickCallback(nullptr, nullptr, false);
}

void PhysicsWorld::RunHooks(std::map<std::uint64_t, TickHook>& hooks, float tick) {
    // Hooks may come and go in a hook: walk the ids as they were and skip any removed since.
    _preTickIds.clear();
    for (const auto& entry : hooks) _preTickIds.push_back(entry.first);
    for (std::uint64_t id : _preTickIds)
        if (auto it = hooks.find(id); it != hooks.end()) {
            const TickHook hook = it->second;
            hook(tick);
        }
}

void PhysicsWorld::Register(Collider* c) {
    if (c->_world == this) return;
    c->_world = this;
    c->_dirty = true;
    _colliders.push_back(c);
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c->_world != this) return;
    RemoveFromBullet(c);
    ForgetShape(c);
    std::erase(_colliders, c);
    c->_world = nullptr;
    c->_dirty = true;
    std::erase_if(_impl->pairs, [&](const Impl::PairEntry& e) { return e.state.a == c || e.state.b == c; });
}

void PhysicsWorld::RemoveFromBullet(Collider* c) {
    if (!c->_inWorld) return;
    if (auto* body = btRigidBody::upcast(c->_object.get()))
        _impl->world.removeRigidBody(body);
    else
        _impl->world.removeCollisionObject(c->_object.get());
    c->_inWorld = false;
}

void PhysicsWorld::AddToBullet(Collider* c) {
    const int group = (1 << std::clamp(c->layer(), 0, 28)) | (c->_clothCollision ? k_ClothTargetGroup : 0);
    const int mask = -1;
    if (auto* body = btRigidBody::upcast(c->_object.get()))
        _impl->world.addRigidBody(body, group, mask);
    else
        _impl->world.addCollisionObject(c->_object.get(), group, mask);
    c->_inWorld = true;
}

void PhysicsWorld::ForgetShape(Collider* c) {
    // The cloth keeps a distance field for every shape it has touched, keyed by the shape's
    // address and never dropped by itself: without this, each rebuilt shape (a ball made
    // kinematic for every throw) leaves its cells behind for good, and a new shape that happens
    // to get the freed address would be read through the old one's distances.
    if (!c->_shape) return;
    DistanceField& field = _impl->softInfo.m_sparsesdf;
    if (SphereKey key; SphereKeyOf(c->_shape.get(), key) &&
                       (_impl->keptSphereCells.count(key) || _impl->keptSphereCells.size() < k_KeptSpheres)) {
        std::vector<DistanceField::Cell>& kept = _impl->keptSphereCells[key];
        for (int i = 0; i < field.cells.size(); ++i)
            for (const DistanceField::Cell* cell = field.cells[i]; cell; cell = cell->next) {
                if (cell->pclient != c->_shape.get() || kept.size() >= k_KeptCellsPerSphere) continue;
                const bool known = std::any_of(kept.begin(), kept.end(), [&](const DistanceField::Cell& k) {
                    return k.c[0] == cell->c[0] && k.c[1] == cell->c[1] && k.c[2] == cell->c[2];
                });
                if (!known) kept.push_back(*cell);
            }
    }
    field.RemoveReferences(c->_shape.get());
}

void PhysicsWorld::LendKeptCells(const btCollisionShape* shape) {
    SphereKey key;
    if (!SphereKeyOf(shape, key)) return;
    const auto it = _impl->keptSphereCells.find(key);
    if (it == _impl->keptSphereCells.end()) return;
    DistanceField& field = _impl->softInfo.m_sparsesdf;
    for (const DistanceField::Cell& kept : it->second) {
        auto* cell = new DistanceField::Cell(kept);
        cell->pclient = shape;
        cell->hash = DistanceField::Hash(cell->c[0], cell->c[1], cell->c[2], shape);
        cell->puid = field.puid;
        DistanceField::Cell*& root = field.cells[static_cast<int>(cell->hash % static_cast<unsigned>(field.cells.size()))];
        cell->next = root;
        root = cell;
    }
}

// Bullet counts every cell it works out and lowers the count only when it collects old ones, which
// this world never asks it to.
int PhysicsWorld::ClothDistanceCellsWorkedOut() const { return _impl->softInfo.m_sparsesdf.ncells; }

int PhysicsWorld::ClothDistanceCells() const {
    // Counted by walking the table: the field's own tally is not lowered when cells are removed.
    const auto& cells = _impl->softInfo.m_sparsesdf.cells;
    int n = 0;
    for (int i = 0; i < cells.size(); ++i)
        for (const auto* c = cells[i]; c; c = c->next) ++n;
    return n;
}

void PhysicsWorld::Build(Collider* c) {
    Rigidbody* rb = c->attachedRigidbody();
    RemoveFromBullet(c);
    ForgetShape(c);
    c->_object.reset();
    c->_shape = c->MakeShape();
    Transform* t = c->transform();
    const glm::vec3 scale = t->lossyScale();
    c->_shape->setLocalScaling(Bt(scale));
    LendKeptCells(c->_shape.get());

    btTransform pose(Bt(t->rotation()), Bt(t->position()));
    const PhysicMaterial& m = c->_material;
    if (rb && !c->IsConcaveStatic()) {
        const bool kinematic = rb->_isKinematic;
        const float mass = kinematic ? 0.0f : std::max(rb->mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) c->_shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, c->_shape.get(), inertia);
        info.m_startWorldTransform = pose;
        info.m_restitution = m.restitution;
        info.m_friction = m.friction;
        info.m_rollingFriction = m.rollingFriction;
        info.m_linearDamping = rb->linearDamping;
        info.m_angularDamping = rb->angularDamping;
        auto body = std::make_unique<btRigidBody>(info);
        int flags = body->getCollisionFlags();
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (c->_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body->setCollisionFlags(flags);
        body->setActivationState(DISABLE_DEACTIVATION);
        if (!rb->useGravity) {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        if (rb->_ccdRadius > 0.0f) {
            body->setCcdMotionThreshold(rb->_ccdThreshold);
            body->setCcdSweptSphereRadius(rb->_ccdRadius);
            // A positive threshold with CCD makes bounces erratic.
            body->setContactProcessingThreshold(0.0f);
        }
        c->_object = std::move(body);
    } else {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(c->_shape.get());
        obj->setWorldTransform(pose);
        obj->setRestitution(m.restitution);
        obj->setFriction(m.friction);
        obj->setRollingFriction(m.rollingFriction);
        int flags = obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
        if (c->_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        obj->setCollisionFlags(flags);
        // Resting, so Bullet never tests two static colliders against each other every tick.
        obj->setActivationState(ISLAND_SLEEPING);
        c->_object = std::move(obj);
    }
    c->_object->setUserPointer(c);
    c->_syncedPosition = t->position();
    c->_syncedRotation = Key(t->rotation());
    c->_syncedScale = scale;
    c->_syncedLayer = c->layer();
    c->_syncedVersion = t->worldVersion();
    c->_touching = false;
    c->_dirty = false;
    AddToBullet(c);
    if (rb && !rb->_isKinematic) {
        auto* body = btRigidBody::upcast(c->_object.get());
        body->setLinearVelocity(Bt(rb->_velocity + rb->BiasVelocity()));
        body->setAngularVelocity(Bt(rb->_angularVelocity));
    }
}

void PhysicsWorld::PushPose(Collider* c) {
    Transform* t = c->transform();
    // Nothing about the transform changed since the last sync: the common case, asked for every
    // tick and by every ray cast for every collider.
    const std::uint64_t version = t->worldVersion();
    if (version == c->_syncedVersion && c->layer() == c->_syncedLayer) return;
    const glm::vec3 scale = t->lossyScale();
    if (scale != c->_syncedScale || c->layer() != c->_syncedLayer) {
        // A new size or layer needs a new Bullet object; a moving body keeps its motion.
        if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic()) {
            rb->_velocity = rb->velocity();
            rb->_angularVelocity = rb->angularVelocity();
        }
        Build(c);
        return;
    }
    const glm::vec3 p = t->position();
    const glm::quat q = t->rotation();
    c->_syncedVersion = version;
    if (p == c->_syncedPosition && Key(q) == c->_syncedRotation) return;
    btTransform pose(Bt(q), Bt(p));
    btCollisionObject* obj = c->_object.get();
    obj->setWorldTransform(pose);
    auto* body = btRigidBody::upcast(obj);
    // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives its
    // velocity from the move, so it pushes what it meets.
    if (!body || !body->isKinematicObject()) obj->setInterpolationWorldTransform(pose);
    if (body) body->activate(true);
    _impl->world.updateSingleAabb(obj);
    c->_syncedPosition = p;
    c->_syncedRotation = Key(q);
}

void PhysicsWorld::Sync() {
    // A snapshot: building a collider may register or drop others. Kept between calls, so a
    // tick allocates nothing.
    _syncList.assign(_colliders.begin(), _colliders.end());
    for (Collider* c : _syncList) {
        if (c->_world != this) continue;
        if (c->_dirty || !c->_object)
            Build(c);
        else
            PushPose(c);
    }
}

void PhysicsWorld::PullPoses() {
    for (Collider* c : _colliders) {
        auto* body = btRigidBody::upcast(c->_object.get());
        if (!body || body->isStaticOrKinematicObject() || !c->_inWorld) continue;
        const btTransform& pose = body->getWorldTransform();
        Transform* t = c->transform();
        const glm::vec3 p = Glm(pose.getOrigin());
        const glm::quat q = Glm(pose.getRotation());
        t->SetPosition(p);
        t->SetRotation(q);
        // Store what the transform now reads, so that rounding in the parent's frame is not
        // mistaken for a teleport.
        c->_syncedPosition = t->position();
        c->_syncedRotation = Key(t->rotation());
        c->_syncedVersion = t->worldVersion();
    }
}

void PhysicsWorld::EndRaycastBatch() {
    if (_raycastBatches > 0 && --_raycastBatches == 0) _batchSynced = false;
}

void PhysicsWorld::Step(float dt) {
    // A step moves the scene: a batch still open syncs again at its next ray cast.
    _batchSynced = false;
    const int n = _substeps;
    const float tick = dt / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        Sync();
        RunHooks(_preTick, tick);
        for (Collider* c : _colliders)
            if (Rigidbody* rb = c->attachedRigidbody()) c->_tickStartVelocity = rb->velocity();
        _impl->world.stepSimulation(tick, 0, tick);
        PullPoses();
        OnTick(tick);
        Dispatch();
    }
}

void PhysicsWorld::OnTick(float) {
    Impl& impl = *_impl;
    std::vector<Impl::PairEntry>& now = impl.now;
    now.clear();
    btDispatcher* d = impl.world.getDispatcher();
    const int count = d->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        auto* ca = static_cast<Collider*>(m->getBody0()->getUserPointer());
        auto* cb = static_cast<Collider*>(m->getBody1()->getUserPointer());
        if (!ca || !cb || ca->_world != this || cb->_world != this) continue;
        const bool swap = cb->serial() < ca->serial();
        Collider* a = swap ? cb : ca;
        Collider* b = swap ? ca : cb;
        const Impl::PairKey key{a->serial(), b->serial()};
        // A touching pair stays touching while its points hover within a few millimetres, so a
        // resting body does not flicker between leaving and touching again.
        const float reach = Impl::Has(impl.pairs, key) ? k_KeepTouching : 0.0f;
        std::vector<ContactPoint>& pts = impl.points;
        pts.clear();
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > reach && p.getAppliedImpulse() <= 0.0f) continue;
            ContactPoint cp;
            // Bullet's normal lies on body 1 and points towards body 0.
            if (!swap) {
                cp.point = Glm(p.getPositionWorldOnB());
                cp.normal = Glm(p.m_normalWorldOnB);
            } else {
                cp.point = Glm(p.getPositionWorldOnA());
                cp.normal = -Glm(p.m_normalWorldOnB);
            }
            cp.separation = p.getDistance();
            cp.impulse = p.getAppliedImpulse();
            pts.push_back(cp);
        }
        if (pts.empty()) continue;
        auto it = Impl::Slot(now, key);
        if (it == now.end() || it->key != key) {
            it = now.insert(it, Impl::PairEntry{key, {}});
            PairState& s = it->state;
            s.a = a;
            s.b = b;
            s.aAlive = a->lifeToken();
            s.bAlive = b->lifeToken();
            s.trigger = a->isTrigger() || b->isTrigger();
        }
        // A compound meets a body through several manifolds: one pair, all their points.
        it->state.onA.insert(it->state.onA.end(), pts.begin(), pts.end());
    }

    // Bodies that just left every contact start free flight: give them the integrator's lead.
    std::vector<std::uint64_t>& touching = impl.touching;
    touching.clear();
    for (const Impl::PairEntry& e : now)
        if (!e.state.a->isTrigger() && !e.state.b->isTrigger() && !e.state.onA.empty()) {
            touching.push_back(e.key.first);
            touching.push_back(e.key.second);
        }
    std::sort(touching.begin(), touching.end());
    for (Collider* c : _colliders) {
        const bool touches = std::binary_search(touching.begin(), touching.end(), c->serial());
        if (touches == c->_touching) continue;
        Rigidbody* rb = c->attachedRigidbody();
        auto* body = btRigidBody::upcast(c->_object.get());
        if (!touches && rb && body && !body->isStaticOrKinematicObject()) {
            const glm::vec3 v = Glm(body->getLinearVelocity());
            c->_touching = false;
            body->setLinearVelocity(Bt(v + rb->BiasVelocity()));
        }
        c->_touching = touches;
    }

    auto& pending = impl.pending;
    for (const Impl::PairEntry& e : now) {
        if (e.state.a->isTrigger() && e.state.b->isTrigger()) continue;
        pending.push_back({Impl::Has(impl.pairs, e.key) ? Impl::Kind::Stay : Impl::Kind::Enter, e.state});
    }
    for (Impl::PairEntry& e : impl.pairs) {
        if (Impl::Has(now, e.key) || (e.state.a->isTrigger() && e.state.b->isTrigger())) continue;
        // One tick of grace: Bullet drops and remakes a manifold when a body slides from one part
        // of a compound to the next, which is no parting.
        if (e.state.missed < k_GraceTicks) {
            Impl::PairEntry kept{e.key, std::move(e.state)};
            ++kept.state.missed;
            kept.state.onA.clear();
            now.insert(Impl::Slot(now, kept.key), std::move(kept));
        } else {
            pending.push_back({Impl::Kind::Exit, e.state});
        }
    }
    // Keep ordered by pair so the callbacks run in the same order every run.
    std::stable_sort(pending.begin(), pending.end(), [](const Impl::Pending& x, const Impl::Pending& y) {
        return std::make_pair(x.pair.a->serial(), x.pair.b->serial()) <
               std::make_pair(y.pair.a->serial(), y.pair.b->serial());
    });
    impl.pairs.swap(now);
}

namespace {

// The velocity a body had when the tick began: a collision reports how hard the bodies met, not
// what was left after the bounce.
glm::vec3 VelocityOf(Collider* c) { return c->attachedRigidbody() ? c->tickStartVelocity() : glm::vec3(0.0f); }

// The components of one object a callback goes to, each held with its life token: a strong hold
// keeps the flag readable, so "still alive" is one load rather than a lock per look. Most objects
// have a handful; the rest go to the heap.
class CallbackTargets {
public:
    explicit CallbackTargets(const GameObject& go) {
        const auto& components = go.components();
        _count = components.size();
        if (_count > _inline.size()) _spill.resize(_count);
        Target* t = targets();
        for (std::size_t i = 0; i < _count; ++i) t[i] = {components[i].get(), components[i]->lifeToken()};
    }
    struct Target {
        Behaviour* behaviour = nullptr;
        std::shared_ptr<bool> alive;
    };
    Target* begin() { return targets(); }
    Target* end() { return targets() + _count; }

private:
    Target* targets() { return _count > _inline.size() ? _spill.data() : _inline.data(); }
    std::array<Target, 12> _inline;
    std::vector<Target> _spill;
    std::size_t _count = 0;
};

void Deliver(Collider* self, Collider* other, const std::weak_ptr<bool>& selfAlive,
             const std::weak_ptr<bool>& otherAlive, bool trigger, int kind, const std::vector<ContactPoint>& pts) {
    const std::shared_ptr<bool> selfLive = selfAlive.lock(), otherLive = otherAlive.lock();
    if (!selfLive || !*selfLive || !otherLive || !*otherLive) return;
    GameObject* go = self->gameObject();
    Collision col;
    if (!trigger) {
        col.collider = other;
        col.rigidbody = other->attachedRigidbody();
        col.gameObject = other->gameObject();
        col.relativeVelocity = VelocityOf(self) - VelocityOf(other);
        col.contacts = pts;
    }
    // Components may come and go in a callback: walk a snapshot and re-check each.
    CallbackTargets targets(*go);
    for (CallbackTargets::Target& target : targets) {
        if (!*target.alive || !*otherLive || !*selfLive) continue;
        Behaviour* b = target.behaviour;
        if (!b->isActiveAndEnabled() || b->destroyed()) continue;
        if (trigger) {
            if (kind == 0) b->OnTriggerEnter(*other);
            if (kind == 2) b->OnTriggerExit(*other);
        } else {
            if (kind == 0) b->OnCollisionEnter(col);
            if (kind == 1) b->OnCollisionStay(col);
            if (kind == 2) b->OnCollisionExit(col);
        }
    }
}

}  // namespace

void PhysicsWorld::Dispatch() {
    auto pending = std::move(_impl->pending);
    _impl->pending.clear();
    for (auto& p : pending) {
        const int kind = p.kind == Impl::Kind::Enter ? 0 : p.kind == Impl::Kind::Stay ? 1 : 2;
        if (p.pair.trigger && kind == 1) continue;
        std::vector<ContactPoint> onB;
        onB.reserve(p.pair.onA.size());
        for (const ContactPoint& cp : p.pair.onA) {
            // Seen from b: the point on a's surface, the normal towards b.
            ContactPoint r = cp;
            r.point = cp.point + cp.normal * cp.separation;
            r.normal = -cp.normal;
            onB.push_back(r);
        }
        Deliver(p.pair.a, p.pair.b, p.pair.aAlive, p.pair.bAlive, p.pair.trigger, kind, p.pair.onA);
        Deliver(p.pair.b, p.pair.a, p.pair.bAlive, p.pair.aAlive, p.pair.trigger, kind, onB);
    }
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask) {
    const float len = glm::length(direction);
    if (len <= 0.0f || maxDistance <= 0.0f) return false;
    if (!_batchSynced) {
        Sync();
        _batchSynced = _raycastBatches > 0;
    }
    const glm::vec3 dir = direction / len;
    const btVector3 from = Bt(origin), to = Bt(origin + dir * maxDistance);
    ClosestOwnHit cb(from, to);
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = layerMask & Layers::AllMask;
    _impl->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = static_cast<Collider*>(cb.m_collisionObject->getUserPointer());
    hit.point = Glm(cb.m_hitPointWorld);
    hit.normal = Glm(cb.m_hitNormalWorld);
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

// ---------------------------------------------------------------------------------------------

glm::vec3 Physics::gravity() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) return w->gravity();
    return {0.0f, -9.81f, 0.0f};
}

void Physics::SetGravity(const glm::vec3& g) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}

RaycastBatch::RaycastBatch() : _world(PhysicsWorld::Current()) {
    if (_world) _world->BeginRaycastBatch();
}

RaycastBatch::~RaycastBatch() {
    // The world may have been replaced meanwhile; a fresh one never saw this batch begin.
    if (_world && PhysicsWorld::Existing() == _world) _world->EndRaycastBatch();
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask);
}

}  // namespace swish

#include "platform/cloth/Cloth.h"

#include <BulletSoftBody/btSoftBody.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletSoftBody/btSoftBodyInternals.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/GameObject.h"

namespace swish {

namespace {
constexpr int k_ClothGroup = 1 << 30;
constexpr int k_ClothTargetGroup = 1 << 29;
constexpr float k_Pi = 3.14159265f;
constexpr float k_Teleport = 1.0f;  // m in one tick
btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
}  // namespace

Cloth::Cloth() = default;
Cloth::~Cloth() { Release(); }

void Cloth::Configure(const ClothSettings& settings) {
    _settings = settings;
    _settings.columns = std::max(3, _settings.columns);
    _settings.rows = std::max(2, _settings.rows);
    if (_body && _world && PhysicsWorld::Existing() == _world) {
        _world->bullet()->removeSoftBody(_body.get());
        _body.reset();
        ResetState();
        Build();
    }
}

void Cloth::SetSphereColliders(const std::vector<SpherePair>& pairs) {
    _spheres = pairs;
    _sphereLives.clear();
    for (auto& [a, b] : _spheres) {
        _sphereLives.emplace_back(a ? std::weak_ptr<bool>(a->lifeToken()) : std::weak_ptr<bool>(),
                                  b ? std::weak_ptr<bool>(b->lifeToken()) : std::weak_ptr<bool>());
    }
}

glm::vec3 Cloth::RestLocal(int row, int column) const {
    const float f = static_cast<float>(row) / static_cast<float>(_settings.rows - 1);
    const float r = _settings.topRadius + (_settings.bottomRadius - _settings.topRadius) * f;
    const float a = 2.0f * k_Pi * static_cast<float>(column) / static_cast<float>(_settings.columns);
    return {r * std::cos(a), -_settings.depth * f, r * std::sin(a)};
}

void Cloth::OnEnable() {
    _world = PhysicsWorld::Current();
    if (!_world) return;
    Build();
    _hook = _world->AddPreTick([this](float tick) { PreTick(tick); });
    _contactHook = _world->AddContactTick([this](float tick) { Touch(tick); });
}

void Cloth::OnDisable() { Release(); }
void Cloth::OnDestroy() { Release(); }

void Cloth::Build() {
    if (!_world || _body) return;
    const int cols = _settings.columns, rows = _settings.rows;
    std::vector<btVector3> x;
    std::vector<btScalar> m;
    Transform* t = transform();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            x.push_back(Bt(t->TransformPoint(RestLocal(r, c))));
            m.push_back(_settings.mass / static_cast<float>(cols * rows));
        }
    _body = std::make_unique<btSoftBody>(&_world->softBodyInfo(), cols * rows, x.data(), m.data());
    btSoftBody& sb = *_body;
    auto idx = [cols](int r, int c) { return r * cols + (c % cols); };
    btSoftBody::Material* mat = sb.m_materials[0];
    mat->m_kLST = _settings.stiffness;
    mat->m_kAST = _settings.stiffness;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            sb.appendLink(idx(r, c), idx(r, c + 1), mat);
            if (r + 1 < rows) {
                sb.appendLink(idx(r, c), idx(r + 1, c), mat);
                sb.appendLink(idx(r, c), idx(r + 1, c + 1), mat);  // shear, keeps the mesh from folding
            }
        }
    // No faces: the nodes alone collide (Touch() below) and there is no air drag, so faces would
    // only cost their normals on every tick. Bullet's own ball contacts stay off: no ball is in the
    // cloth's collision group.
    for (int c = 0; c < cols; ++c) sb.setMass(idx(0, c), 0.0f);
    sb.m_cfg.kDP = _settings.damping;
    sb.m_cfg.kDF = _settings.friction;
    sb.m_cfg.kCHR = _settings.contactHardness;
    sb.m_cfg.kKHR = 1.0f;
    sb.m_cfg.piterations = std::max(1, _settings.iterations);
    sb.m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
    sb.getCollisionShape()->setMargin(_settings.collisionMargin);
    sb.setUserPointer(nullptr);
    _world->bullet()->addSoftBody(_body.get(), k_ClothGroup, k_ClothTargetGroup);
}

void Cloth::Release() {
    if (_world && PhysicsWorld::Existing() == _world) {
        _world->RemovePreTick(_hook);
        _world->RemoveContactTick(_contactHook);
        if (_body) _world->bullet()->removeSoftBody(_body.get());
    }
    _hook = 0;
    _contactHook = 0;
    _body.reset();
    _world = nullptr;
    ResetState();
}

void Cloth::ResetState() {
    _state = State::Solving;
    _pinnedVersion = 0;
    _stillTicks = 0;
    _slowTicks = 0;
    _easeTick = 0;
    _farTicks = 0;
    _pinnedAt = glm::mat4(1.0f);
    _restPose.clear();
    _easeFrom.clear();
    _lastCentres.clear();
}

// Whether a live collider sphere may reach the cloth's bounds soon: whether the way it flies in
// the next wakeLookahead seconds, at the velocity it had over the last tick and (when it falls)
// under gravity, passes within wakeSlack of them. A fast ball wakes the cloth some ticks before it
// can touch it; a ball bouncing up under a hanging net and falling back short of it leaves it resting.
bool Cloth::SphereNear(float tick) {
    btVector3 lo, hi;
    if (_state == State::Carried) {
        // Bullet's bounds stay where the cloth was last solved; a carried cloth has moved on.
        const btScalar m = _settings.collisionMargin;
        lo = hi = _body->m_nodes[0].m_x;
        for (int i = 1; i < _body->m_nodes.size(); ++i) {
            lo.setMin(_body->m_nodes[i].m_x);
            hi.setMax(_body->m_nodes[i].m_x);
        }
        lo -= btVector3(m, m, m);
        hi += btVector3(m, m, m);
    } else {
        _body->getAabb(lo, hi);
    }
    const glm::vec3 boxLo{lo.x(), lo.y(), lo.z()}, boxHi{hi.x(), hi.y(), hi.z()};
    const auto alive = [](const std::weak_ptr<bool>& life) {
        const auto token = life.lock();
        return token && *token;
    };
    const glm::vec3 gravity = _world ? _world->gravity() : glm::vec3(0.0f);
    const float ahead = _settings.wakeLookahead;
    _lastCentres.resize(_spheres.size() * 2, glm::vec3(std::numeric_limits<float>::quiet_NaN()));
    bool near = false;
    const auto check = [&](SphereCollider* s, glm::vec3& last) {
        Transform* t = s->transform();
        const glm::vec3 c = t->TransformPoint(s->center());
        // A sphere seen for the first time counts as still, and so does one put somewhere else
        // (a ball taken back to the shooter): no ball flies a metre in one tick.
        glm::vec3 v{0.0f};
        if (!std::isnan(last.x) && tick > 0.0f && glm::length(c - last) <= k_Teleport) v = (c - last) / tick;
        last = c;
        const Rigidbody* body = s->attachedRigidbody();
        const glm::vec3 g = body && !body->isKinematic() && body->useGravity ? gravity : glm::vec3(0.0f);
        // The box around the path c + v t + g t^2 / 2 for t in [0, ahead], axis by axis.
        glm::vec3 pathLo = c, pathHi = c;
        const glm::vec3 end = c + v * ahead + 0.5f * g * ahead * ahead;
        pathLo = glm::min(pathLo, end);
        pathHi = glm::max(pathHi, end);
        for (int i = 0; i < 3; ++i) {
            if (g[i] == 0.0f) continue;
            const float turn = -v[i] / g[i];  // where the path turns on this axis
            if (turn > 0.0f && turn < ahead) {
                const float at = c[i] + v[i] * turn + 0.5f * g[i] * turn * turn;
                pathLo[i] = std::min(pathLo[i], at);
                pathHi[i] = std::max(pathHi[i], at);
            }
        }
        const glm::vec3 scale = glm::abs(t->lossyScale());
        const float r = s->radius() * std::max({scale.x, scale.y, scale.z}) + _settings.wakeSlack;
        const glm::vec3 gap = glm::max(glm::max(boxLo - pathHi, pathLo - boxHi), glm::vec3(0.0f));
        if (glm::dot(gap, gap) <= r * r) near = true;
    };
    for (std::size_t i = 0; i < _spheres.size(); ++i) {
        const auto& [a, b] = _spheres[i];
        // Every sphere is looked at, so that each one's speed is known on the tick it matters.
        if (a && alive(_sphereLives[i].first)) check(a, _lastCentres[i * 2]);
        if (b && alive(_sphereLives[i].second)) check(b, _lastCentres[i * 2 + 1]);
    }
    return near;
}

void Cloth::SetState(State state) {
    if (state == _state) return;
    const bool solved = state == State::Solving;
    if (solved != (_state == State::Solving))
        // Bullet's soft body solver skips a body that is not active: no motion, links or contacts.
        _body->forceActivationState(solved ? ACTIVE_TAG : DISABLE_SIMULATION);
    _state = state;
    _stillTicks = 0;
    _slowTicks = 0;
    _easeTick = 0;
}

// Starts easing the cloth from where it is into its kept rest pose; it is no longer solved.
void Cloth::Settle() {
    _easeFrom.resize(static_cast<std::size_t>(_body->m_nodes.size()));
    for (int i = 0; i < _body->m_nodes.size(); ++i) {
        btSoftBody::Node& n = _body->m_nodes[i];
        _easeFrom[static_cast<std::size_t>(i)] = {n.m_x.x(), n.m_x.y(), n.m_x.z()};
        n.m_v.setZero();
    }
    SetState(State::Settling);
}

void Cloth::PreTick(float tick) {
    if (!_body) return;
    // Pinned nodes follow the object (the basket moves and scales). Bullet never moves a node
    // without mass, so while the object's pose is the same they are where they were put.
    Transform* t = transform();
    bool moved = false;
    glm::mat4 carry{1.0f};  // the ring's motion since it was last put in place
    if (const std::uint64_t version = t->worldVersion(); version != _pinnedVersion) {
        _pinnedVersion = version;
        for (int c = 0; c < _settings.columns; ++c) {
            btSoftBody::Node& n = _body->m_nodes[c];
            const btVector3 p = Bt(t->TransformPoint(RestLocal(0, c)));
            moved = moved || n.m_x != p;
            n.m_x = p;
            n.m_q = p;
            n.m_v.setZero();
        }
        const glm::mat4 now = t->localToWorldMatrix();
        carry = now * glm::inverse(_pinnedAt);
        _pinnedAt = now;
    }
    // Every tick, so the spheres' speeds stay current.
    const bool near = SphereNear(tick);
    _farTicks = near ? 0 : _farTicks + 1;
    if (moved && _settings.carrySeconds > 0.0f && static_cast<float>(_farTicks) * tick >= _settings.carrySeconds) {
        SetState(State::Carried);
        for (int i = _settings.columns; i < _body->m_nodes.size(); ++i) {
            btSoftBody::Node& n = _body->m_nodes[i];
            const glm::vec3 p = glm::vec3(carry * glm::vec4(n.m_x.x(), n.m_x.y(), n.m_x.z(), 1.0f));
            n.m_x = Bt(p);
            n.m_q = n.m_x;
            n.m_v.setZero();
        }
        _restPose.clear();
        return;
    }
    if (moved) _restPose.clear();  // it hangs elsewhere now
    if (moved || near) {
        SetState(State::Solving);
        _stillTicks = 0;
        _slowTicks = 0;
        return;
    }
    if (_state == State::Resting) return;
    if (_state == State::Settling) {
        const float f = static_cast<float>(++_easeTick) / static_cast<float>(std::max(1, _settings.settleEaseTicks));
        const float e = f >= 1.0f ? 1.0f : f * f * (3.0f - 2.0f * f);
        for (int i = _settings.columns; i < _body->m_nodes.size(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            const glm::vec3 p = glm::mix(_easeFrom[k], _restPose[k], e);
            btSoftBody::Node& n = _body->m_nodes[i];
            n.m_x = Bt(p);
            n.m_q = n.m_x;
        }
        if (f >= 1.0f) SetState(State::Resting);
        return;
    }
    const float speed = MeanNodeSpeed();
    if (!_restPose.empty() && speed < _settings.settleSpeed) {
        if (++_slowTicks >= _settings.settleTicks) {
            Settle();
            return;
        }
    } else {
        _slowTicks = 0;
    }
    if (speed < _settings.restSpeed) {
        if (++_stillTicks >= _settings.restTicks) {
            _restPose.resize(static_cast<std::size_t>(_body->m_nodes.size()));
            for (int i = 0; i < _body->m_nodes.size(); ++i) {
                const btVector3& p = _body->m_nodes[i].m_x;
                _restPose[static_cast<std::size_t>(i)] = {p.x(), p.y(), p.z()};
            }
            SetState(State::Resting);
        }
    } else {
        _stillTicks = 0;
    }
}

// The nodes' contacts with the balls, laid where Bullet's soft body solver takes them, as its
// distance-field contacts would be: a node within touchDistance of a sphere's surface is pushed out
// along the line from the centre, with the same impulse terms, friction and hardness. The distance
// is worked out exactly, node by node, instead of looked up in a field of cells worked out for
// every shape the net meets (some 600 instructions a node).
void Cloth::Touch(float tick) {
    if (!_body || _state != State::Solving) return;
    btSoftBody& sb = *_body;
    btVector3 lo, hi;
    sb.getAabb(lo, hi);
    const btScalar sdt = sb.m_sst.sdt;
    const auto alive = [](const std::weak_ptr<bool>& life) {
        const auto token = life.lock();
        return token && *token;
    };
    const auto touch = [&](SphereCollider* s) {
        btCollisionObject* object = s->bulletObject();
        if (!object || !object->getBroadphaseHandle()) return;
        btRigidBody* rigid = btRigidBody::upcast(object);
        // Where the ball was as the tick began, as Bullet's own contacts see it: it has moved on by
        // its new velocity since.
        btTransform wtr = object->getWorldTransform();
        if (rigid && !rigid->isStaticOrKinematicObject()) wtr.setOrigin(wtr.getOrigin() - rigid->getLinearVelocity() * tick);
        const btCollisionShape* shape = object->getCollisionShape();
        btVector3 centre = wtr.getOrigin();
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            if (compound->getNumChildShapes() != 1) return;
            centre = wtr * compound->getChildTransform(0).getOrigin();
            shape = compound->getChildShape(0);
        }
        if (shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return;
        const btScalar reach = static_cast<const btSphereShape*>(shape)->getRadius() + _settings.touchDistance;
        if (!(reach > 0.0f)) return;
        for (int i = 0; i < 3; ++i)
            if (centre[i] + reach < lo[i] || centre[i] - reach > hi[i]) return;
        const btScalar imb = rigid ? rigid->getInvMass() : 0.0f;
        static const btMatrix3x3 iwiStatic(0, 0, 0, 0, 0, 0, 0, 0, 0);
        const btMatrix3x3& iwi = rigid ? rigid->getInvInertiaTensorWorld() : iwiStatic;
        const btScalar fc = sb.m_cfg.kDF * object->getFriction();
        const btScalar hardness = object->isStaticOrKinematicObject() ? sb.m_cfg.kKHR : sb.m_cfg.kCHR;
        for (int k = 0; k < sb.m_nodes.size(); ++k) {
            btSoftBody::Node& n = sb.m_nodes[k];
            if (n.m_battach) continue;
            const btVector3 out = n.m_x - centre;
            const btScalar len2 = out.length2();
            if (len2 >= reach * reach || len2 < SIMD_EPSILON) continue;
            const btScalar ima = n.m_im;
            if (ima + imb <= 0.0f) continue;
            const btScalar len = btSqrt(len2);
            const btScalar dst = len - reach;
            btSoftBody::RContact c;
            c.m_cti.m_colObj = object;
            c.m_cti.m_normal = out / len;
            c.m_cti.m_offset = -btDot(c.m_cti.m_normal, n.m_x - c.m_cti.m_normal * dst);
            const btVector3 ra = n.m_x - wtr.getOrigin();
            const btVector3 va = rigid ? rigid->getVelocityInLocalPoint(ra) * sdt : btVector3(0, 0, 0);
            const btVector3 vr = (n.m_x - n.m_q) - va;
            const btScalar dn = btDot(vr, c.m_cti.m_normal);
            const btVector3 fv = vr - c.m_cti.m_normal * dn;
            c.m_node = &n;
            c.m_c0 = ImpulseMatrix(sdt, ima, imb, iwi, ra);
            c.m_c1 = ra;
            c.m_c2 = ima * sdt;
            c.m_c3 = fv.length2() < (dn * fc * dn * fc) ? 0 : 1 - fc;
            c.m_c4 = hardness;
            sb.m_rcontacts.push_back(c);
            if (rigid) rigid->activate();
        }
    };
    for (std::size_t i = 0; i < _spheres.size(); ++i) {
        const auto& [a, b] = _spheres[i];
        if (a && alive(_sphereLives[i].first)) touch(a);
        if (b && alive(_sphereLives[i].second)) touch(b);
    }
}

std::vector<glm::vec3> Cloth::vertices() const {
    std::vector<glm::vec3> out;
    CopyVertices(out);
    return out;
}

void Cloth::CopyVertices(std::vector<glm::vec3>& out) const {
    out.clear();
    if (!_shownPose.empty()) {
        out = _shownPose;
        return;
    }
    if (!_body) {
        for (int r = 0; r < _settings.rows; ++r)
            for (int c = 0; c < _settings.columns; ++c)
                out.push_back(const_cast<Cloth*>(this)->transform()->TransformPoint(RestLocal(r, c)));
        return;
    }
    out.reserve(static_cast<std::size_t>(_body->m_nodes.size()));
    for (int i = 0; i < _body->m_nodes.size(); ++i) {
        const btVector3& p = _body->m_nodes[i].m_x;
        out.emplace_back(p.x(), p.y(), p.z());
    }
}

std::size_t Cloth::NodeCount() const { return static_cast<std::size_t>(_settings.columns * _settings.rows); }

float Cloth::MeanNodeSpeed() const {
    if (!_body) return 0.0f;
    float sum = 0.0f;
    int n = 0;
    for (int i = _settings.columns; i < _body->m_nodes.size(); ++i) {
        sum += _body->m_nodes[i].m_v.length();
        ++n;
    }
    return n ? sum / static_cast<float>(n) : 0.0f;
}

}  // namespace swish

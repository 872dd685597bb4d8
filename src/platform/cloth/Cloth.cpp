#include "platform/cloth/Cloth.h"

#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/GameObject.h"

namespace swish {

namespace {
constexpr int k_ClothGroup = 1 << 30;
constexpr int k_ClothTargetGroup = 1 << 29;
constexpr float k_Pi = 3.14159265f;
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
        _resting = false;
        _stillTicks = 0;
        Build();
    }
}

void Cloth::SetSphereColliders(const std::vector<SpherePair>& pairs) {
    const auto alive = [](const std::weak_ptr<bool>& life) {
        const auto token = life.lock();
        return token && *token;
    };
    for (std::size_t i = 0; i < _spheres.size(); ++i) {
        auto& [a, b] = _spheres[i];
        if (a && alive(_sphereLives[i].first)) a->SetClothCollision(false);
        if (b && alive(_sphereLives[i].second)) b->SetClothCollision(false);
    }
    _spheres = pairs;
    _sphereLives.clear();
    for (auto& [a, b] : _spheres) {
        if (a) a->SetClothCollision(true);
        if (b) b->SetClothCollision(true);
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
                sb.appendFace(idx(r, c), idx(r + 1, c), idx(r + 1, c + 1));
                sb.appendFace(idx(r, c), idx(r + 1, c + 1), idx(r, c + 1));
            }
        }
    for (int c = 0; c < cols; ++c) sb.setMass(idx(0, c), 0.0f);
    sb.m_cfg.kDP = _settings.damping;
    sb.m_cfg.kDF = 0.3f;
    sb.m_cfg.kCHR = 0.2f;  // soft on the ball: the net gives way rather than pushing it back
    sb.m_cfg.kKHR = 1.0f;
    sb.m_cfg.piterations = 4;
    sb.m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
    sb.getCollisionShape()->setMargin(_settings.collisionMargin);
    sb.setUserPointer(nullptr);
    _world->bullet()->addSoftBody(_body.get(), k_ClothGroup, k_ClothTargetGroup);
}

void Cloth::Release() {
    if (_world && PhysicsWorld::Existing() == _world) {
        _world->RemovePreTick(_hook);
        if (_body) _world->bullet()->removeSoftBody(_body.get());
    }
    _hook = 0;
    _body.reset();
    _world = nullptr;
    _resting = false;
    _stillTicks = 0;
}

// Whether a live collider sphere is within wakeDistance of the cloth's bounds. The distance covers
// more than a fast ball travels in a tick, so the cloth is solving again before any touch.
bool Cloth::SphereNear() const {
    btVector3 lo, hi;
    _body->getAabb(lo, hi);
    const glm::vec3 boxLo{lo.x(), lo.y(), lo.z()}, boxHi{hi.x(), hi.y(), hi.z()};
    const auto alive = [](const std::weak_ptr<bool>& life) {
        const auto token = life.lock();
        return token && *token;
    };
    const auto near = [&](SphereCollider* s) {
        Transform* t = s->transform();
        const glm::vec3 c = t->TransformPoint(s->center());
        const glm::vec3 scale = glm::abs(t->lossyScale());
        const float r = s->radius() * std::max({scale.x, scale.y, scale.z}) + _settings.wakeDistance;
        const glm::vec3 d = c - glm::clamp(c, boxLo, boxHi);
        return glm::dot(d, d) <= r * r;
    };
    for (std::size_t i = 0; i < _spheres.size(); ++i) {
        const auto& [a, b] = _spheres[i];
        if (a && alive(_sphereLives[i].first) && near(a)) return true;
        if (b && alive(_sphereLives[i].second) && near(b)) return true;
    }
    return false;
}

void Cloth::SetResting(bool resting) {
    if (resting == _resting) return;
    _resting = resting;
    _stillTicks = 0;
    // Bullet's soft body solver skips a body that is not active: no motion, links or contacts.
    _body->forceActivationState(resting ? DISABLE_SIMULATION : ACTIVE_TAG);
}

void Cloth::PreTick(float) {
    if (!_body) return;
    // Pinned nodes follow the object (the basket moves and scales).
    Transform* t = transform();
    bool moved = false;
    for (int c = 0; c < _settings.columns; ++c) {
        btSoftBody::Node& n = _body->m_nodes[c];
        const btVector3 p = Bt(t->TransformPoint(RestLocal(0, c)));
        moved = moved || n.m_x != p;
        n.m_x = p;
        n.m_q = p;
        n.m_v.setZero();
    }
    if (moved || SphereNear()) {
        SetResting(false);
        _stillTicks = 0;
        return;
    }
    if (_resting) return;
    if (MeanNodeSpeed() < _settings.restSpeed) {
        if (++_stillTicks >= _settings.restTicks) SetResting(true);
    } else {
        _stillTicks = 0;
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

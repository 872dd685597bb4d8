/*
 * Turns the settings of colliders and rigid bodies into Bullet shapes and body state. Size and
 * flag setters store the value and mark the collider dirty; MakeShape later builds a new shape
 * from what is stored. Bullet's compound and mesh shapes do not own their parts, so the ones made
 * here derive a type that does. A Rigidbody works on the Bullet object held by the Collider of the
 * same game object, and its velocity getters fall back on stored values while that object is not
 * in the world.
 */
#include <btBulletDynamicsCommon.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/GameObject.h"

namespace swish {

namespace {
std::uint64_t s_nextSerial = 0;
btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// A shape moved off its object's origin, as a one-child compound.
std::unique_ptr<btCollisionShape> Offset(std::unique_ptr<btCollisionShape> shape, const glm::vec3& center) {
    // With no offset the shape itself is returned, which saves a compound level in collision
    // tests.
    if (center == glm::vec3(0.0f)) return shape;
    // btCompoundShape keeps a raw child pointer and never deletes it, so the child is stored
    // alongside. Moving the unique_ptr after addChildShape does not change the shape's address.
    struct Owning : btCompoundShape {
        std::unique_ptr<btCollisionShape> child;
    };
    auto compound = std::make_unique<Owning>();
    btTransform t;
    t.setIdentity();
    t.setOrigin(Bt(center));
    compound->addChildShape(t, shape.get());
    compound->child = std::move(shape);
    return compound;
}
}  // namespace

Collider::Collider() : _serial(++s_nextSerial) {}
Collider::~Collider() {
    // Disabling, OnDestroy and deletion all lead to Unregister; _world is set while registered, so
    // the check skips a collider that has already left.
    if (_world) _world->Unregister(this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}
void Collider::OnDisable() {
    if (_world) _world->Unregister(this);
}
void Collider::OnDestroy() {
    if (_world) _world->Unregister(this);
}

void Collider::MarkDirty() { _dirty = true; }
void Collider::SetTrigger(bool trigger) {
    _isTrigger = trigger;
    MarkDirty();
}
void Collider::SetMaterial(const PhysicMaterial& m) {
    _material = m;
    // Friction and restitution belong to the Bullet object, not to its shape, so a live one is
    // updated in place without a rebuild.
    if (_object) {
        _object->setRestitution(m.restitution);
        _object->setFriction(m.friction);
        _object->setRollingFriction(m.rollingFriction);
    }
}
void Collider::SetClothCollision(bool on) {
    _clothCollision = on;
    MarkDirty();
}

const std::string& Collider::name() const { return gameObject()->name; }
const std::string& Collider::tag() const { return gameObject()->tag; }
int Collider::layer() const { return gameObject()->layer; }
Rigidbody* Collider::attachedRigidbody() const {
    GameObject* go = gameObject();
    if (!go) return nullptr;
    // Asked for every collider at every physics tick: the body found is kept while the engine's
    // objects and components stay as they were and the body is not on its way out.
    const Engine* engine = go->engine();
    // A missing body is cached too, as null. Without an engine the version stays at all ones and
    // each call looks again.
    if (!engine || engine->structureVersion() != _bodyVersion || (_body && _body->destroyed())) {
        _body = go->GetComponent<Rigidbody>();
        _bodyVersion = engine ? engine->structureVersion() : ~std::uint64_t{0};
    }
    // Read outside the cache, so switching the body off takes effect at once: a disabled body
    // counts as none.
    return _body && _body->enabled() ? _body : nullptr;
}

void SphereCollider::SetRadius(float r) {
    _radius = r;
    MarkDirty();
}
void SphereCollider::SetCenter(const glm::vec3& c) {
    _center = c;
    MarkDirty();
}
std::unique_ptr<btCollisionShape> SphereCollider::MakeShape() const {
    return Offset(std::make_unique<btSphereShape>(_radius), _center);
}

void BoxCollider::SetSize(const glm::vec3& s) {
    _size = s;
    MarkDirty();
}
void BoxCollider::SetCenter(const glm::vec3& c) {
    _center = c;
    MarkDirty();
}
std::unique_ptr<btCollisionShape> BoxCollider::MakeShape() const {
    // Bullet takes half extents: a size of (2, 1, 4) becomes (1, 0.5, 2).
    return Offset(std::make_unique<btBoxShape>(Bt(_size * 0.5f)), _center);
}

void CapsuleCollider::SetSize(float radius, float height) {
    _radius = radius;
    _height = height;
    MarkDirty();
}
std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape() const {
    // Bullet's capsule height leaves out the caps. Radius 0.5 and height 2 give a middle part of
    // 1; radius 1 and height 1 would give -1, so it is held at 0 and the shape is a sphere of
    // length 2.
    return std::make_unique<btCapsuleShape>(_radius, std::max(0.0f, _height - 2.0f * _radius));
}

void CompoundCollider::AddSphere(const glm::vec3& position, float radius) {
    _parts.push_back({Kind::Sphere, position, glm::quat(1, 0, 0, 0), glm::vec3(radius)});
    MarkDirty();
}
void CompoundCollider::AddBox(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& size) {
    _parts.push_back({Kind::Box, position, rotation, size});
    MarkDirty();
}
void CompoundCollider::AddCapsule(const glm::vec3& position, const glm::quat& rotation, float radius,
                                  float height) {
    // Radius in x and full height in y, as MakeShape reads them for this kind.
    _parts.push_back({Kind::Capsule, position, rotation, glm::vec3(radius, height, radius)});
    MarkDirty();
}
std::unique_ptr<btCollisionShape> CompoundCollider::MakeShape() const {
    struct Owning : btCompoundShape {
        std::vector<std::unique_ptr<btCollisionShape>> children;
    };
    auto compound = std::make_unique<Owning>();
    for (const Part& p : _parts) {
        std::unique_ptr<btCollisionShape> child;
        switch (p.kind) {
            case Kind::Sphere: child = std::make_unique<btSphereShape>(p.size.x); break;
            case Kind::Box: child = std::make_unique<btBoxShape>(Bt(p.size * 0.5f)); break;
            case Kind::Capsule:
                child = std::make_unique<btCapsuleShape>(p.size.x, std::max(0.0f, p.size.y - 2.0f * p.size.x));
                break;
        }
        // glm's quaternion constructor takes w first and Bullet's takes it last, so the components
        // are passed by name.
        btTransform t(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w), Bt(p.position));
        compound->addChildShape(t, child.get());
        compound->children.push_back(std::move(child));
    }
    return compound;
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;
void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<unsigned> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    MarkDirty();
}
std::unique_ptr<btCollisionShape> MeshCollider::MakeShape() const {
    struct Owning : btBvhTriangleMeshShape {
        // The base class is constructed first and keeps just the pointer, so m.get() is read
        // before m is moved into the member. The true asks for quantized bounds, which make the
        // tree smaller.
        Owning(std::unique_ptr<btTriangleMesh> m) : btBvhTriangleMeshShape(m.get(), true), mesh(std::move(m)) {}
        std::unique_ptr<btTriangleMesh> mesh;
    };
    auto mesh = std::make_unique<btTriangleMesh>();
    // Indices left over after the last full triple are ignored: 7 indices give 2 triangles. An
    // index past the vertices makes at() throw.
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const glm::vec3 &a = _vertices.at(_indices[i]), &b = _vertices.at(_indices[i + 1]),
                        &c = _vertices.at(_indices[i + 2]);
        mesh->addTriangle(Bt(a), Bt(b), Bt(c));
    }
    // With no triangles there is nothing to build a tree over, so the collider gets a shape that
    // collides with nothing.
    if (mesh->getNumTriangles() == 0) return std::make_unique<btEmptyShape>();
    return std::make_unique<Owning>(std::move(mesh));
}

// ---------------------------------------------------------------------------------------------

Collider* Rigidbody::collider() const { return gameObject() ? gameObject()->GetComponent<Collider>() : nullptr; }

// Null without a collider, before the world has added it, or when its object is not a rigid body;
// callers must check.
btRigidBody* Rigidbody::bulletBody() const {
    Collider* c = collider();
    return c && c->_inWorld ? btRigidBody::upcast(c->_object.get()) : nullptr;
}

// Bullet adds gravity to the velocity before it moves the body, so a fall runs half a tick ahead
// of the true parabola. This offset, added on writing and subtracted on reading, cancels that.
// With gravity -9.81 on y and a tick of 0.02 s it is +0.0981.
glm::vec3 Rigidbody::BiasVelocity() const {
    if (_isKinematic || !useGravity) return glm::vec3(0.0f);
    // A body resting on something has a Bullet velocity of zero; with the offset it would read as
    // moving.
    if (const Collider* c = collider(); c && c->touching()) return glm::vec3(0.0f);
    const PhysicsWorld* w = PhysicsWorld::Existing();
    if (!w) return glm::vec3(0.0f);
    return -0.5f * w->gravity() * w->tickLength();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    // Either way the body starts the new mode at rest; a launch sets its velocity afterwards.
    _velocity = glm::vec3(0.0f);
    _angularVelocity = glm::vec3(0.0f);
    _isKinematic = kinematic;
    Collider* c = collider();
    if (!c) return;
    // An existing object is rebuilt at once, not at the next step. The flag and the zeroed
    // velocities are set before this, so Build finds the new mode.
    if (c->_world && c->_object)
        c->_world->Build(c);
    else
        c->MarkDirty();
}

glm::vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = bulletBody()) {
        const btVector3& v = b->getLinearVelocity();
        return glm::vec3(v.x(), v.y(), v.z()) - BiasVelocity();
    }
    // A kinematic body reads as at rest here, even if SetVelocity has stored a value.
    return _isKinematic ? glm::vec3(0.0f) : _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    _velocity = v;
    if (btRigidBody* b = bulletBody(); b && !_isKinematic) {
        b->setLinearVelocity(Bt(v + BiasVelocity()));
        // Bullet does not move a sleeping body, so a new velocity needs this to take effect.
        b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = bulletBody()) {
        const btVector3& w = b->getAngularVelocity();
        return {w.x(), w.y(), w.z()};
    }
    return _isKinematic ? glm::vec3(0.0f) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    _angularVelocity = w;
    if (btRigidBody* b = bulletBody(); b && !_isKinematic) {
        b->setAngularVelocity(Bt(w));
        b->activate(true);
    }
}

void Rigidbody::EnableContinuous(float motionThreshold, float sweptRadius) {
    // Kept as well as applied, since there may be no Bullet body yet.
    _ccdThreshold = motionThreshold;
    _ccdRadius = sweptRadius;
    if (btRigidBody* b = bulletBody()) {
        b->setCcdMotionThreshold(motionThreshold);
        b->setCcdSweptSphereRadius(sweptRadius);
        // Makes the solver skip contacts whose surfaces are still apart.
        b->setContactProcessingThreshold(0.0f);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = bulletBody()) b->activate(true);
}

void Rigidbody::OnEnable() {
    // attachedRigidbody() ignores a disabled body, so switching it changes whether the object is a
    // body or static, and the collider must be rebuilt.
    if (Collider* c = collider()) c->MarkDirty();
}
void Rigidbody::OnDisable() {
    if (Collider* c = collider()) c->MarkDirty();
}

}  // namespace swish

// The court of the benchmarks as raw Bullet objects (floor, board, ring, net, triggers, stand and
// balls), for measuring our physics layer against the library under it; and the throws that keep
// the benchmarks' balls in the air.
#pragma once

#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/cloth/Cloth.h"
#include "shooting/CourtBuilder.h"

namespace swish::bench {

// Sets up a plain Bullet world with the court's bodies and works out a repeatable throw for each
// ball index. RawWorld's constructor adds the static shapes, then the cloth net, then n balls, and
// from there the caller drives it: it places the balls with the values from Launch and steps
// `world` itself. Bullet holds only raw pointers to all of these, so RawWorld owns them and its
// destructor takes them out of the world first. Balls begin at the origin, on top of each other,
// so they need a launch before the first step.
constexpr float k_Step = 0.02f;
constexpr int k_Relaunch = 60;  // steps between relaunches, so the balls stay in the air

// Where ball i starts and how it is thrown: spread around the hoop, aimed at the ring.
inline void Launch(int i, glm::vec3& pos, glm::vec3& vel) {
    // Seven directions 20 degrees apart and nineteen distances from 2.0 to 6.5; as 7 and 19 share
    // no factor, places repeat only after 133 balls. Ball 20 gets 60 degrees and 2.25.
    const float angle = glm::radians(-60.0f + 120.0f * static_cast<float>(i % 7) / 6.0f);
    const float dist = 2.0f + 0.25f * static_cast<float>(i % 19);
    pos = {dist * std::sin(angle), 2.7f, -dist * std::cos(angle)};
    const glm::vec3 target{0.0f, 3.05f, 0.0f};
    glm::vec3 flat = target - pos;
    const float dy = flat.y;
    flat.y = 0.0f;
    const float d = glm::length(flat);
    // The slowest throw that still reaches the target, with the elevation that belongs to it. Ball
    // 3 stands 2.75 away and 0.35 below the ring: speed is sqrt(9.81 * (2.772 + 0.35)) = 5.53,
    // elevation 45 + 7.25 / 2 = 48.6 degrees. d is at least 2, so dy / d never divides by zero.
    const float speed = std::sqrt(9.81f * (std::sqrt(d * d + dy * dy) + dy));
    const float elev = glm::radians(45.0f) + std::atan(dy / d) / 2.0f;
    vel = glm::normalize(flat) * speed * std::cos(elev) + glm::vec3(0, speed * std::sin(elev), 0);
}

// The same court as raw Bullet objects, stepped and relaunched the same way, with the court's net
// (its nodes, links, solver iterations, stiffness, damping, friction and hardness, no faces), so
// the ratio to our layer is the layer's own cost. The raw net never rests and meets the balls
// through Bullet's distance field, as raw Bullet does; our layer's net rests between shots and
// touches the balls node by node.
struct RawWorld {
    // Declaration order matters: each of these is handed to `world` by address, so they must be
    // built before it and destroyed after it.
    btSoftBodyRigidBodyCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btSoftRigidDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btSoftBodyWorldInfo info;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> balls;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btSoftBody> cloth;

    // Takes ownership of `shape`. Sizes passed to the boxes are half extents, and `at` is the
    // centre. A trigger still produces contacts, but they push nothing.
    void Static(btCollisionShape* shape, const btVector3& at, float restitution, bool trigger = false) {
        shapes.emplace_back(shape);
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setRestitution(restitution);
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // Bullet skips a pair when both objects are inactive. The balls never deactivate, so ball
        // against court is still tested while static pairs cost nothing.
        o->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o.get(), 1, -1);
        statics.push_back(std::move(o));
    }

    explicit RawWorld(int n) {
        world.setGravity(btVector3(0, -9.81f, 0));
        info.m_broadphase = &broadphase;
        info.m_dispatcher = &dispatcher;
        info.m_gravity = btVector3(0, -9.81f, 0);
        info.m_sparsesdf.Initialize();
        Static(new btBoxShape({15, 0.5f, 20}), {0, -0.5f, -8}, 1.0f);
        Static(new btBoxShape({0.9f, 0.525f, 0.025f}), {0, 3.425f, 0.4f}, 0.9f);
        auto* ring = new btCompoundShape();
        for (int i = 0; i < 24; ++i) {
            const float a = 6.2831853f * (i + 0.5f) / 24.0f;
            const btVector3 t(-std::sin(a), 0, std::cos(a));
            btQuaternion q(btVector3(0, 1, 0).cross(t).normalized(), std::acos(btVector3(0, 1, 0).dot(t)));
            auto* cap = new btCapsuleShape(0.0095f, 0.0614f);
            shapes.emplace_back(cap);
            ring->addChildShape(btTransform(q, btVector3(0.2345f * std::cos(a), 0, 0.2345f * std::sin(a))), cap);
        }
        Static(ring, {0, 3.05f, 0}, 0.7f);
        Static(new btBoxShape({0.1f, 0.02f, 0.1f}), {0, 2.95f, 0}, 0, true);
        Static(new btBoxShape({0.08f, 0.03f, 0.08f}), {0, 2.73f, 0}, 0, true);
        Static(new btBoxShape({20, 10, 0.1f}), {0, 10, 4}, 0, true);
        Static(new btBoxShape({0.1f, 10, 20}), {-12, 10, -8}, 0, true);
        Static(new btBoxShape({0.1f, 10, 20}), {12, 10, -8}, 0, true);
        Static(new btBoxShape({0.15f, 0.01f, 0.0655f}), {0, 3.05f, 0.3095f}, 0.5f);  // bracket
        Static(new btBoxShape({0.09f, 1.675f, 0.09f}), {0, 1.675f, 1.325f}, 0.5f);   // pole
        Static(new btBoxShape({0.06f, 0.06f, 0.45f}), {0, 3.425f, 0.875f}, 0.5f);    // arm
        Static(new btBoxShape({0.6f, 0.15f, 0.7f}), {0, 0.15f, 1.525f}, 0.5f);       // stand base
        mesh = std::make_unique<btTriangleMesh>();
        for (int i = 0; i < 24; ++i) {
            const float a0 = 6.2831853f * i / 24.0f, a1 = 6.2831853f * (i + 1) / 24.0f;
            const btVector3 t0(0.235f * std::cos(a0), 0, 0.235f * std::sin(a0)), t1(0.235f * std::cos(a1), 0, 0.235f * std::sin(a1));
            const btVector3 b0(0.13f * std::cos(a0), -0.4f, 0.13f * std::sin(a0)), b1(0.13f * std::cos(a1), -0.4f, 0.13f * std::sin(a1));
            mesh->addTriangle(t0, b0, b1);
            mesh->addTriangle(t0, b1, t1);
        }
        Static(new btBvhTriangleMeshShape(mesh.get(), true), {0, 3.05f, 0}, 0.1f);

        // The net as the court builds it, top row pinned, meeting only the balls.
        const HoopGeometry& g = CourtBuilder::court().hoop;
        ClothSettings net;
        const int cols = g.netColumns, rows = g.netRows;
        const float top = g.ringInnerRadius, bottom = g.netBottomRadius - 0.005f;
        std::vector<btVector3> x;
        std::vector<btScalar> m;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const float f = static_cast<float>(r) / static_cast<float>(rows - 1);
                const float rad = top + (bottom - top) * f, a = 6.2831853f * static_cast<float>(c) / static_cast<float>(cols);
                x.emplace_back(rad * std::cos(a), 3.05f - g.netDepth * f, rad * std::sin(a));
                m.push_back(net.mass / static_cast<float>(cols * rows));
            }
        cloth = std::make_unique<btSoftBody>(&info, cols * rows, x.data(), m.data());
        btSoftBody::Material* mat = cloth->m_materials[0];
        mat->m_kLST = net.stiffness;
        mat->m_kAST = net.stiffness;
        auto idx = [cols](int r, int c) { return r * cols + (c % cols); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                cloth->appendLink(idx(r, c), idx(r, c + 1), mat);
                if (r + 1 < rows) {
                    cloth->appendLink(idx(r, c), idx(r + 1, c), mat);
                    cloth->appendLink(idx(r, c), idx(r + 1, c + 1), mat);
                }
            }
        for (int c = 0; c < cols; ++c) cloth->setMass(c, 0);
        cloth->m_cfg.kDP = net.damping;
        cloth->m_cfg.kDF = net.friction;
        cloth->m_cfg.kCHR = net.contactHardness;
        cloth->m_cfg.kKHR = 1.0f;
        cloth->m_cfg.piterations = std::max(1, net.iterations);
        cloth->m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
        cloth->getCollisionShape()->setMargin(net.collisionMargin);
        world.addSoftBody(cloth.get(), 1 << 30, 1 << 29);

        auto* sphere = new btSphereShape(0.12f);
        shapes.emplace_back(sphere);
        btVector3 inertia;
        sphere->calculateLocalInertia(0.6f, inertia);
        for (int i = 0; i < n; ++i) {
            btRigidBody::btRigidBodyConstructionInfo ci(0.6f, nullptr, sphere, inertia);
            ci.m_restitution = 0.85f;
            ci.m_rollingFriction = 0.015f;
            auto b = std::make_unique<btRigidBody>(ci);
            b->setActivationState(DISABLE_DEACTIVATION);
            b->setCcdMotionThreshold(0.06f);
            b->setCcdSweptSphereRadius(0.108f);
            b->setContactProcessingThreshold(0.0f);
            world.addRigidBody(b.get(), 1 | (1 << 29), -1);
            balls.push_back(std::move(b));
        }
    }
    ~RawWorld() {
        world.removeSoftBody(cloth.get());
        for (auto& b : balls) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }
};


}  // namespace swish::bench

// The cost of one physics step on a court with 1, 5 and 20 balls in flight and the net, through
// our layer and through a raw Bullet world holding the same bodies, and how many whole shots a
// headless run simulates per second.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "shooting/BackboardCore.h"
#include "shooting/BallCore.h"
#include "shooting/CourtBuilder.h"
#include "shooting/NetCore.h"
#include "shooting/ShootBase.h"
#include "RawCourt.h"

namespace swish {
namespace {

using bench::k_Relaunch;
using bench::k_Step;
using bench::Launch;
using bench::RawWorld;


// Times PhysicsWorld::Step alone: the engine runs one frame to set the scene up and none in the
// loop, so the components' frame work is not counted. Relaunching is inside the timing, once every
// 60 steps.
void OurStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    Time::Reset();
    CourtBuilder::Register();
    CourtBuilder::BuildCourt("S1");
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < n; ++i) {
        GameObject* b = CourtBuilder::MakeBall(nullptr);
        // In our layer the net is told about each ball; the raw world gets the same effect from
        // its collision group bits.
        NetCore::share->addBallCollider2Net(b->GetComponent<SphereCollider>());
        balls.push_back(b->GetComponent<Rigidbody>());
    }
    engine.Frame(k_Step);  // starts, builds the Bullet objects
    PhysicsWorld* world = PhysicsWorld::Current();
    int step = 0;
    for (auto _ : state) {
        // The test is true at step 0, so the balls are already flying in the first measured step.
        // 60 steps of 0.02 s give each throw 1.2 s.
        if (step++ % k_Relaunch == 0)
            for (int i = 0; i < n; ++i) {
                glm::vec3 p, v;
                Launch(i, p, v);
                balls[i]->transform()->SetPosition(p);
                balls[i]->SetVelocity(v);
            }
        world->Step(k_Step);
    }
    state.counters["balls"] = n;
}

// The same step in raw Bullet: the court's internal ticks per fixed step, as our layer takes them.
void RawStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CourtBuilder::LoadConfig();
    const int ticks = std::max(1, CourtBuilder::court().substeps);
    const float tick = k_Step / static_cast<float>(ticks);
    RawWorld raw(n);
    int step = 0;
    for (auto _ : state) {
        if (step++ % k_Relaunch == 0)
            for (int i = 0; i < n; ++i) {
                glm::vec3 p, v;
                Launch(i, p, v);
                raw.balls[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
                // The same free-flight lead our layer gives, so both worlds fly the same arcs.
                raw.balls[i]->setLinearVelocity(btVector3(v.x, v.y + 0.5f * 9.81f * tick, v.z));
            }
        raw.world.stepSimulation(k_Step, ticks, tick);
    }
    state.counters["balls"] = n;
    state.counters["ticks_per_step"] = ticks;
}

// Whole shots: place, swipe exactly, and run the engine until the shot is settled.
class BenchShooter : public ShootBase {
public:
    // Goes up by one for a goal or a miss. ShotsPerSecond compares it with its value before the
    // swipe to know when a shot is over.
    int settled = 0;
    void OnGoal(GoalType type) override {
        ShootBase::OnGoal(type);
        ++settled;
    }
    void OnFail() override {
        ShootBase::OnFail();
        ++settled;
    }
};

void ShotsPerSecond(benchmark::State& state) {
    Engine engine;
    Time::Reset();
    CourtBuilder::Register();
    CourtBuilder::BuildCourt("S1");
    // The hook is set only around MakePlayer, so this player gets a BenchShooter and the global is
    // clear again afterwards.
    CourtBuilder::playerShooter = [](GameObject* go) { return go->AddComponent<BenchShooter>(); };
    GameObject* player = CourtBuilder::MakePlayer(nullptr);
    CourtBuilder::playerShooter = nullptr;
    player->transform()->SetPosition(BackboardCore::share->PlayerPosition());
    auto* s = player->GetComponent<BenchShooter>();
    s->Init();
    s->PoolBall();
    engine.Frame(k_Step);
    int shot = 0, frames = 0;
    for (auto _ : state) {
        const int before = s->settled;
        // Thirteen angles from -60 to 60 and twelve distances from 2.0 to 6.4 give 156 different
        // places before any repeats. Shot 14 is taken from -50 degrees at 2.8.
        s->ResetPos(ShootPoint{-60.0f + static_cast<float>(shot % 13) * 10.0f, 2.0f + 0.4f * static_cast<float>(shot % 12)},
                    PositionDirection::CENTER);
        s->currentBall->gameObject()->SetActive(true);
        engine.Frame(k_Step);
        s->Shoot(s->ExactDrag());
        // `frames` is a total over all shots, so the limit bounds the whole benchmark. The frame
        // run before the swipe is timed but not counted in it.
        while (s->settled == before && frames < 1000000) {
            engine.Frame(k_Step);
            ++frames;
        }
        ++shot;
    }
    // kIsRate makes the library divide the count by the measured time.
    state.counters["shots/s"] = benchmark::Counter(static_cast<double>(shot), benchmark::Counter::kIsRate);
    state.counters["frames/shot"] = static_cast<double>(frames) / std::max(1, shot);
}

BENCHMARK(OurStep)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawStep)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShotsPerSecond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace swish

BENCHMARK_MAIN();

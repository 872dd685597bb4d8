// How the shot feels, measured headless on the real training court through the real pointer path:
//
//   shotfeel swipes [--seeds 1,2,3] [--trials N] [--accuracy A --power P]
//       goal rates per spot for swipes within ±10 % of the exact length, ±30 % off, and 10° off
//       sideways, with the given ball (the starting ball by default)
//   shotfeel bot [--seeds 1,2,3] [--seconds 120] [--skills 1,0.7,0]
//       the training bot's goals per skill over a match of that length
//   shotfeel drop [--substeps N]
//       the floor's rebound of a ball dropped from about 1.8 m, over the step's phase
//
// Every table is printed as plain text; the numbers are what the tuning in assets/config/ is
// judged by.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Random.h"
#include "modes/training/TrainingController.h"
#include "modes/training/TrainingScene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "balls/Ball.h"
#include "flow/GameCatalogues.h"
#include "shooting/BallCore.h"
#include "shooting/CourtBuilder.h"
#include "shooting/GamePlayer.h"
#include "shooting/SwipeBot.h"
#include "shooting/SwipeShooter.h"

using namespace swish;

namespace {

constexpr float k_Dt = 1.0f / 60.0f;

// A negative accuracy or power means that none was given, because the tables then use different
// values: Swipes takes accuracy 44, Sweep takes 100. Zero substeps leaves the physics world's own
// count. Only Sweep reads `angle` and `z`.
struct Args {
    std::vector<std::uint64_t> seeds{1, 2, 3};
    int trials = 12;
    float accuracy = -1.0f, power = -1.0f;
    double seconds = 120.0;
    std::vector<float> skills{1.0f, 0.7f, 0.0f};
    int substeps = 0;
    float angle = 0.0f, z = 4.2f;
};

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(item);
    return out;
}

// A training match in a fresh engine whose swipes this tool makes itself, through the pointer.
class Court {
public:
    Engine engine;
    TrainingController* match = nullptr;
    SwipeShooter* shooter = nullptr;
    std::string lastOutcome;
    int outcomes = 0;

    // Input, time, random numbers and the screen size are shared by the whole process, so they are
    // set before the scene loads. `shooter` stays null when no controller is found, and callers
    // check it first.
    Court(std::uint64_t seed, int substeps) {
        Time::Reset();
        Input::Reset();
        Random::Seed(seed);
        Screen::width = 640;
        Screen::height = 960;
        TrainingScene::Register();
        // Feeding after BeginFrame puts the pointer events into the frame being run. The lambda
        // keeps `this`, so a Court must stay where it was built.
        engine.AddHook(EnginePhase::Input, [this] {
            Input::BeginFrame();
            Feed();
        });
        engine.LoadScene(TrainingScene::k_Scene);
        engine.Frame(k_Dt);
        engine.Frame(k_Dt);
        if (substeps > 0)
            if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetSubsteps(substeps);
        match = engine.FindObjectOfType<TrainingController>();
        shooter = match ? match->shooter() : nullptr;
        // The events are shared by all shooters, so the handler ignores any but this court's. Goal
        // types other than PERFECT and NORMAL are recorded as HITBOARD, which Tally counts as a
        // bank.
        _goal = ShootBase::EventOnGoal.Add([this](GoalType t, ShootBase* s) {
            if (s != shooter) return;
            lastOutcome = t == GoalType::PERFECT ? "PERFECT" : t == GoalType::NORMAL ? "NORMAL" : "HITBOARD";
            ++outcomes;
        });
        _fail = ShootBase::EventOnFail.Add([this](ShootBase* s) {
            if (s != shooter) return;
            lastOutcome = "FAIL";
            ++outcomes;
        });
    }
    // The events outlive the court and the handlers hold `this`; left in place, they would be
    // called on a destroyed object during the next court.
    ~Court() {
        ShootBase::EventOnGoal.Remove(_goal);
        ShootBase::EventOnFail.Remove(_fail);
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(k_Dt);
    }
    // Runs frames until the ball is ready and the last swipe has been released, or gives up after
    // `seconds` of simulated time, about 360 frames for 6 s.
    bool WaitReady(double seconds = 6.0) {
        for (double t = 0; t < seconds; t += k_Dt) {
            if (shooter->ballIsReady && !_swiping) return true;
            Step();
        }
        return false;
    }

    void SetBall(float accuracy, float power) {
        ShootBallData d = shooter->ballData();
        d.accuracy = accuracy;
        d.power = power;
        shooter->SetBallData(d);
    }

    // Places the ball at `spot`, swipes `length` pixels at `degrees` from straight up, and
    // returns how the shot ended ("none" when it never settled).
    std::string Shot(const ShootPoint& spot, float length, float degrees) {
        // Two waits: the first lets the previous shot finish before the ball is moved, the second
        // follows a frame at the new spot, so that the swipe starts on a ball that is ready there.
        if (!WaitReady()) return "none";
        shooter->ResetPos(spot);
        Step();
        if (!WaitReady()) return "none";
        // The swipe starts at the ball's place on the screen. Without a main camera, or when the
        // projected z is not positive, it starts at 320, 192 of the 640 × 960 screen.
        glm::vec2 from{Screen::width * 0.5f, Screen::height * 0.2f};
        if (const Camera* camera = Camera::main()) {
            const glm::vec3 p = camera->WorldToScreenPoint(shooter->currentBall->transform()->position());
            if (p.z > 0.0f) from = glm::vec2(p);
        }
        const float rad = glm::radians(degrees);
        if (std::getenv("SHOTFEEL_TRACE"))
            if (const Camera* camera = Camera::main()) {
                const Ray ray = camera->ScreenPointToRay(from + glm::vec2(0, length));
                RaycastHit hit;
                if (Physics::Raycast(ray.origin, ray.direction, hit, 1000.0f, Layers::DefaultMask)) {
                    const glm::vec3 local = shooter->ballParent->InverseTransformPoint(hit.point);
                    std::fprintf(stderr, "aim hit %s at %.3f %.3f %.3f (holder %.3f %.3f %.3f) cam %.3f %.3f %.3f\n",
                                 hit.collider ? hit.collider->gameObject()->name.c_str() : "?", hit.point.x, hit.point.y,
                                 hit.point.z, local.x, local.y, local.z, camera->transform()->position().x,
                                 camera->transform()->position().y, camera->transform()->position().z);
                }
            }
        // Feed picks these up in the next frame's input phase. 0° is straight up: 300 pixels at
        // 10° move the pointer 52 across and 295 up.
        _from = from;
        _to = from + glm::vec2(std::sin(rad), std::cos(rad)) * length;
        _swiping = true;
        _frame = 0;
        // The shot is over when a goal or fail event raises the counter; comparing texts could not
        // tell a second FAIL from the first. After 8 s without an event the result is "none".
        const int before = outcomes;
        for (double t = 0; t < 8.0 && outcomes == before; t += k_Dt) Step();
        if (std::getenv("SHOTFEEL_TRACE"))
            std::fprintf(stderr, "shot %.2f/%.1f len %.0f deg %.1f from %.0f,%.0f: %s (drag %.0f err %.2f) yaw %.2f v %.3f %.3f %.3f\n", spot.z,
                         spot.angle, length, degrees, from.x, from.y, outcomes == before ? "none" : lastOutcome.c_str(),
                         shooter->lastDrag(), shooter->lastAngleError(), _yaw, shooter->ballVelocity.x, shooter->ballVelocity.y, shooter->ballVelocity.z);
        return outcomes == before ? "none" : lastOutcome;
    }

private:
    // Called once per frame: the pointer goes down on frame 0, moves an eleventh of the way on
    // each following frame, and is released on frame 11, where p reaches 1. Clearing `_swiping`
    // there lets WaitReady succeed again.
    void Feed() {
        if (!_swiping) return;
        constexpr int k_Frames = 11;  // a swipe of about 0.18 s
        if (_frame == 0) Input::FeedPointerDown(_from);
        const float p = std::min(1.0f, static_cast<float>(_frame) / k_Frames);
        Input::FeedPointerMove(glm::mix(_from, _to, p));
        if (_frame >= k_Frames) {
            if (shooter->currentBall) _yaw = shooter->currentBall->transform()->localEulerAngles().y;
            Input::FeedPointerUp(_to);
            _swiping = false;
        }
        ++_frame;
    }

    glm::vec2 _from{0.0f}, _to{0.0f};
    bool _swiping = false;
    int _frame = 0;
    float _yaw = 0.0f;
    EventHandle _goal = 0, _fail = 0;
};

// A bank is also a goal; FAIL and "none" only add a shot. NonBankRate removes banks from the goals
// but keeps their shots: 12 shots with 6 goals, 2 of them banks, give 50 % and 33 %.
struct Tally {
    int goals = 0, banks = 0, shots = 0;
    void Add(const std::string& outcome) {
        ++shots;
        if (outcome == "PERFECT" || outcome == "NORMAL" || outcome == "HITBOARD") ++goals;
        if (outcome == "HITBOARD") ++banks;
    }
    double Rate() const { return shots ? 100.0 * goals / shots : 0.0; }
    double NonBankRate() const { return shots ? 100.0 * (goals - banks) / shots : 0.0; }
};

// The ball a new player starts with, as the game's catalogue gives it; the measures play with it
// unless --accuracy or --power say otherwise.
std::pair<float, float> StartingBall(const Args& a) {
    float accuracy = 44.0f, power = 44.0f;
    try {
        GameCatalogues::LoadAll();
        if (const BallProfile* ball = Ball::GetProfile(1)) {
            accuracy = static_cast<float>(ball->Accuracy());
            power = static_cast<float>(ball->Power());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "shotfeel: %s; measuring with accuracy %.0f, power %.0f\n", e.what(), accuracy, power);
    }
    return {a.accuracy < 0 ? accuracy : a.accuracy, a.power < 0 ? power : a.power};
}

int Swipes(const Args& a) {
    const auto [accuracy, power] = StartingBall(a);
    const std::vector<ShootPoint> spots = {{0, 2.5f},  {45, 2.5f},  {-70, 2.5f}, {0, 4.2f},  {35, 4.2f},
                                           {-60, 4.2f}, {0, 5.0f},  {56, 5.0f},  {-35, 5.0f}, {0, 6.2f},
                                           {56, 6.2f},  {-30, 6.75f}, {60, 6.75f}, {0, 6.8f}};
    std::printf("ball: accuracy %.0f, power %.0f; %d trials per cell and seed, seeds", accuracy, power, a.trials);
    for (auto s : a.seeds) std::printf(" %llu", static_cast<unsigned long long>(s));
    std::printf("\n%-14s %10s %10s %10s %10s\n", "spot", "±10 %", "−30 %", "+30 %", "10° side");
    Tally all10n, all10f, all30, allSide;
    for (const ShootPoint& spot : spots) {
        Tally in10, short30, long30, side;
        for (std::uint64_t seed : a.seeds) {
            Court c(seed * 7919 + static_cast<std::uint64_t>(spot.z * 100 + spot.angle), a.substeps);
            if (!c.shooter) return 1;
            c.SetBall(accuracy, power);
            const float exact = SwipeBot::ExactSwipe(*c.shooter);
            for (int i = 0; i < a.trials; ++i) {
                const float f = -0.1f + 0.2f * (static_cast<float>(i) + 0.5f) / static_cast<float>(a.trials);
                in10.Add(c.Shot(spot, exact * (1.0f + f), 0.0f));
                if (i % 2 == 0) short30.Add(c.Shot(spot, exact * 0.7f, 0.0f));
                if (i % 2 == 0) long30.Add(c.Shot(spot, exact * 1.3f, 0.0f));
                if (i % 2 == 0) side.Add(c.Shot(spot, exact, i % 4 == 0 ? 10.0f : -10.0f));
            }
        }
        char name[32];
        std::snprintf(name, sizeof name, "%4.0f° %4.2f m", spot.angle, spot.z);
        std::printf("%-14s %9.0f%% %9.0f%% %9.0f%% %9.0f%%   (banks among ±30: %d)\n", name, in10.Rate(),
                    short30.Rate(), long30.Rate(), side.Rate(), short30.banks + long30.banks);
        (spot.z <= 5.0f ? all10n : all10f).goals += in10.goals;
        (spot.z <= 5.0f ? all10n : all10f).shots += in10.shots;
        all30.goals += short30.goals + long30.goals;
        all30.banks += short30.banks + long30.banks;
        all30.shots += short30.shots + long30.shots;
        allSide.goals += side.goals;
        allSide.banks += side.banks;
        allSide.shots += side.shots;
    }
    std::printf("±10 %% up to 5 m: %.0f%%; beyond: %.0f%%; ±30 %%: %.0f%% (%.0f%% without banks); "
                "10° side: %.0f%% (%.0f%% without banks)\n",
                all10n.Rate(), all10f.Rate(), all30.Rate(), all30.NonBankRate(), allSide.Rate(), allSide.NonBankRate());
    return 0;
}

// One spot, swipe lengths from 70 % to 130 % of the exact one: how each ends.
int Sweep(const Args& a) {
    const ShootPoint spot{a.angle, a.z};
    Court c(a.seeds.front(), a.substeps);
    if (!c.shooter) return 1;
    c.SetBall(a.accuracy < 0 ? 100.0f : a.accuracy, a.power < 0 ? 44.0f : a.power);
    const float exact = SwipeBot::ExactSwipe(*c.shooter);
    // The limit lies just above 1.3 so that rounding in the repeated additions cannot drop the
    // last of the 25 rows, 0.700 to 1.300.
    for (float f = 0.7f; f < 1.305f; f += 0.025f) {
        std::printf("%5.3f:", f);
        for (float side : {0.0f, 3.0f, -3.0f, 6.0f, 10.0f}) std::printf(" %-8s", c.Shot(spot, exact * f, side).c_str());
        std::printf("\n");
    }
    return 0;
}

int Bot(const Args& a) {
    const auto [accuracy, power] = StartingBall(a);
    std::printf("ball: accuracy %.0f, power %.0f\n", accuracy, power);
    std::printf("%-6s", "skill");
    for (auto s : a.seeds) std::printf("   seed %-8llu", static_cast<unsigned long long>(s));
    std::printf("   all\n");
    for (float skill : a.skills) {
        std::printf("%-6.2f", skill);
        int goals = 0, shots = 0;
        for (std::uint64_t seed : a.seeds) {
            Court c(seed, a.substeps);
            if (!c.shooter) return 1;
            c.SetBall(accuracy, power);
            GameObject* hand = GameObject::Create("Bot");
            hand->AddComponent<SwipeBot>()->skill = skill;
            const int frames = static_cast<int>(a.seconds / k_Dt);
            c.Step(frames);
            const GamePlayer* p = c.match->player();
            std::printf("   %3d/%-3d %3.0f%%  ", p->goals, p->shots, p->shots ? 100.0 * p->goals / p->shots : 0.0);
            goals += p->goals;
            shots += p->shots;
        }
        std::printf("   %3.0f%%\n", shots ? 100.0 * goals / shots : 0.0);
    }
    return 0;
}

// The top of the ball after its first bounce on the court's floor, dropped with its bottom at
// `height`; `phase` shifts the drop within a physics step.
float Rebound(float height, float phase, int substeps) {
    // Every drop gets an engine and a court of its own, without a match, so that nothing carries
    // over between drops. `playerShooter` is static and is cleared before the court is built.
    Time::Reset();
    Input::Reset();
    Engine engine;
    CourtBuilder::playerShooter = nullptr;
    CourtBuilder::Register();
    CourtBuilder::BuildCourt("S1");
    if (substeps > 0) PhysicsWorld::Current()->SetSubsteps(substeps);
    GameObject* ball = CourtBuilder::MakeBall(nullptr);
    const float r = CourtBuilder::ball().radius;
    ball->transform()->SetPosition({0.0f, height + r, -6.0f});
    auto* rb = ball->GetComponent<Rigidbody>();
    // A fall of `phase` steps already made: the same drop, started at another moment of the step.
    const float g = 9.81f, t0 = phase * Time::fixedDeltaTime;
    ball->transform()->SetPosition({0.0f, height + r - 0.5f * g * t0 * t0, -6.0f});
    rb->SetVelocity({0.0f, -g * t0, 0.0f});
    // `lowest` follows the bottom of the ball, `top` its upper edge. The bounce counts once the
    // bottom has come within 5 cm of the floor and the ball moves up. The loop ends when it falls
    // again, or after 3 s; without a bounce the result is 0.
    float lowest = 10.0f, top = 0.0f;
    bool rising = false;
    for (int i = 0; i < 600; ++i) {
        engine.Frame(0.005f);
        const float y = ball->transform()->position().y;
        const float vy = rb->velocity().y;
        lowest = std::min(lowest, y - r);
        if (lowest < 0.05f && vy > 0.0f) rising = true;
        if (rising) top = std::max(top, y + r);
        if (rising && vy < -0.01f) break;
    }
    return top;
}

int Drop(const Args& a) {
    const int substeps = a.substeps > 0 ? a.substeps : CourtBuilder::court().substeps;
    std::printf("substeps %d; top of the ball after one bounce (the rule: 1.2 … 1.4 m)\n", substeps);
    std::printf("%-8s", "drop");
    for (float ph = 0.0f; ph < 1.0f; ph += 0.25f) std::printf("  phase %.2f", ph);
    std::printf("\n");
    // Six heights, 1.78 to 1.83 m; the limit is half a step higher to absorb rounding. With four
    // phases that makes 24 separate drops.
    for (float h = 1.78f; h < 1.835f; h += 0.01f) {
        std::printf("%-8.2f", h);
        for (float ph = 0.0f; ph < 1.0f; ph += 0.25f) std::printf("  %10.3f", Rebound(h, ph, a.substeps));
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: shotfeel swipes|bot|drop [--seeds 1,2,3] [--trials N] [--accuracy A] "
                             "[--power P] [--seconds S] [--skills 1,0.7,0] [--substeps N]\n");
        return 2;
    }
    Args a;
    const std::string what = argv[1];
    // Options come as name and value pairs, so a last name without a value is not read. A given
    // list replaces the default one, hence the clear() calls.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--seeds") {
            a.seeds.clear();
            for (const auto& s : Split(v)) a.seeds.push_back(std::stoull(s));
        } else if (k == "--trials") {
            a.trials = std::stoi(v);
        } else if (k == "--accuracy") {
            a.accuracy = std::stof(v);
        } else if (k == "--power") {
            a.power = std::stof(v);
        } else if (k == "--seconds") {
            a.seconds = std::stod(v);
        } else if (k == "--skills") {
            a.skills.clear();
            for (const auto& s : Split(v)) a.skills.push_back(std::stof(s));
        } else if (k == "--spot") {
            const auto parts = Split(v);
            a.angle = std::stof(parts.at(0));
            a.z = std::stof(parts.at(1));
        } else if (k == "--substeps") {
            a.substeps = std::stoi(v);
        } else {
            std::fprintf(stderr, "shotfeel: unknown option %s\n", k.c_str());
            return 2;
        }
    }
    if (what == "swipes") return Swipes(a);
    if (what == "bot") return Bot(a);
    if (what == "drop") return Drop(a);
    if (what == "sweep") return Sweep(a);
    std::fprintf(stderr, "shotfeel: unknown table %s (swipes, bot or drop)\n", what.c_str());
    return 2;
}

#include "arcade/ArcadeBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "arcade/ArcadeBall.h"
#include "arcade/ArcadeModeController.h"
#include "arcade/ArcadeShooter.h"
#include "core/Random.h"
#include "core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/ui/BotTap.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace swish {

namespace {

// After the window's, the script's and the menu hand's input; before the UI takes the pointer.
constexpr int k_BotInputOrder = 60;

float Normal(float sigma) {
    if (sigma <= 0.0f) return 0.0f;
    std::normal_distribution<float> d(0.0f, sigma);
    return d(Random::HandEngine());
}

glm::vec3 RingAt(const ArcadeModeController& c, float seconds) {
    Transform* basket = c.basket;
    if (!basket) return glm::vec3(0.0f);
    const glm::vec3 local = c.BasketLocalAt(seconds);
    return basket->parent() ? basket->parent()->TransformPoint(local) : local;
}

}  // namespace

void ArcadeBot::OnEnable() {
    if (Engine* e = Engine::current()) _hook = e->AddHook(EnginePhase::Input, [this] { Feed(); }, k_BotInputOrder);
}

void ArcadeBot::OnDisable() {
    if (Engine* e = Engine::current(); e && _hook) e->RemoveHook(_hook);
    _hook = 0;
}

namespace {

// What a plan's every throw shares, and what each row of its grid (one flick length) shares, so a
// plan of thousands of throws works them out once.
struct Flight {
    const ArcadeShooter& shooter;
    const ArcadeModeController& controller;
    float seconds;
    glm::vec3 ringNow;
    float g;
};
struct FlickRow {
    float d;
    glm::vec3 held;
    glm::vec3 p0;
};

Flight FlightFor(const ArcadeShooter& shooter, const ArcadeModeController& controller, float seconds) {
    return {shooter, controller, seconds, RingAt(controller, seconds), Physics::gravity().y};
}

FlickRow RowFor(const Flight& f, glm::vec2 press, glm::vec2 release) {
    const float d = ArcadeShooter::Flick(press, release);
    const glm::vec3 held = f.shooter.HeldPosition(d);
    return {d, held, f.shooter.transform()->TransformPoint(held)};
}

float MissOf(const Flight& f, const FlickRow& row, glm::vec2 release) {
    float yaw = 0.0f;
    glm::vec3 aim;
    if (ArcadeShooter::AimPoint(release, aim)) yaw = f.shooter.YawTowards(row.held, aim);
    const glm::quat turn = f.shooter.transform()->rotation() * glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(-20.0f * row.d), glm::vec3(1, 0, 0));
    const glm::vec3 v = turn * f.shooter.ThrowVelocity(yaw, f.ringNow.y - row.p0.y);
    // The flight meets the ring's height on the way down; the ring may have moved by then.
    glm::vec3 ring = f.ringNow;
    float t = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float a = 0.5f * f.g, b = v.y, cc = row.p0.y - ring.y;
        const float disc = b * b - 4.0f * a * cc;
        if (disc < 0.0f) return std::numeric_limits<float>::max();
        t = (-b - std::sqrt(disc)) / (2.0f * a);
        ring = RingAt(f.controller, f.seconds + t);
    }
    const glm::vec3 p = row.p0 + v * t;
    return glm::length(glm::vec2(p.x - ring.x, p.z - ring.z));
}

}  // namespace

float ArcadeBot::PredictMiss(const ArcadeShooter& shooter, const ArcadeModeController& controller, glm::vec2 press,
                             glm::vec2 release, float seconds) {
    const Flight f = FlightFor(shooter, controller, seconds);
    return MissOf(f, RowFor(f, press, release), release);
}

std::pair<glm::vec2, float> ArcadeBot::Plan(const ArcadeShooter& shooter, const ArcadeModeController& controller,
                                             glm::vec2 press, float seconds) {
    const float width = static_cast<float>(Screen::width);
    const float height = static_cast<float>(Screen::height);
    glm::vec2 best = press + glm::vec2(0.0f, ArcadeShooter::FlickPixels(0.15f));
    float bestMiss = std::numeric_limits<float>::max();
    // Nothing moves while the plan is made: the aim rays need not look for moved colliders.
    const RaycastBatch rays;
    const Flight f = FlightFor(shooter, controller, seconds);
    std::vector<float> columns, misses;
    for (float d = 0.11f; d <= 0.2f; d += 0.005f) {
        const float y = press.y + ArcadeShooter::FlickPixels(d);
        if (y > height - 2.0f) break;
        // The flick's length depends on the height alone: one row shares it.
        const FlickRow row = RowFor(f, press, {4.0f, y});
        columns.clear();
        for (float x = 4.0f; x <= width - 4.0f; x += 4.0f) columns.push_back(x);
        const int n = static_cast<int>(columns.size());
        misses.assign(columns.size(), -1.0f);
        const auto missAt = [&](int i) {
            float& miss = misses[static_cast<std::size_t>(i)];
            if (miss < 0.0f) miss = MissOf(f, row, {columns[static_cast<std::size_t>(i)], y});
            return miss;
        };
        // Along a row the aim turns steadily with x, so the miss falls to one least value and rises
        // again. Every 16th column finds where it lies, every 4th around the least of those comes
        // closer, and every column around that one finds the best: the same column a look at all of
        // them finds, for a seventh of the aim rays.
        int centre = -1;
        for (const int stride : {16, 4}) {
            const int reach = centre < 0 ? n : 4 * stride - 1;
            int least = -1;
            float leastMiss = std::numeric_limits<float>::max();
            for (int i = centre < 0 ? 0 : centre - (reach / stride) * stride; i < n && (centre < 0 || i <= centre + reach);
                 i += stride) {
                if (i < 0) continue;
                if (const float miss = missAt(i); miss < leastMiss) {
                    leastMiss = miss;
                    least = i;
                }
            }
            if (least < 0) break;  // no throw of this length comes down at the ring's height
            centre = least;
        }
        if (centre < 0) continue;
        for (int i = std::max(0, centre - 3); i <= std::min(n - 1, centre + 3); ++i) {
            if (const float miss = missAt(i); miss < bestMiss) {
                bestMiss = miss;
                best = {columns[static_cast<std::size_t>(i)], y};
            }
        }
    }
    return {best, bestMiss};
}

std::optional<glm::vec2> ArcadeBot::MarkedControl() {
    Engine* e = Engine::current();
    if (!e) return std::nullopt;
    std::optional<glm::vec2> best;
    int bestPriority = 0;
    for (BotTarget* target : e->FindObjectsOfType<BotTarget>()) {
        GameObject* go = target->gameObject();
        if (!target->enabled() || !go->activeInHierarchy()) continue;
        const auto* selectable = go->GetComponent<Selectable>();
        if (selectable && !selectable->interactable) continue;
        const auto* rect = go->GetComponent<RectTransform>();
        if (!rect) continue;
        const glm::vec2 centre = rect->ScreenRect().center();
        const auto hits = UiSystem::RaycastAll(centre);
        if (hits.empty()) continue;
        const Transform* top = hits.front().gameObject->transform();
        if (top != go->transform() && !top->IsChildOf(go->transform())) continue;
        if (!best || target->priority > bestPriority) {
            best = centre;
            bestPriority = target->priority;
        }
    }
    return best;
}

bool ArcadeBot::FeedTap(float dt) {
    switch (_tap.Feed(dt, tapThinkSeconds, [this] { return MarkedControl(); })) {
    case BotTap::Step::Idle: return false;
    case BotTap::Step::Thinking: return true;
    case BotTap::Step::Pressed: _phase = Phase::Tapping; return true;
    case BotTap::Step::Released:
        _phase = Phase::Waiting;
        return true;
    }
    return true;
}

void ArcadeBot::Feed() {
    if (!isActiveAndEnabled()) return;
    if ((_phase == Phase::Waiting || _phase == Phase::Tapping) && FeedTap(Time::unscaledDeltaTime)) return;
    ArcadeModeController* c = ArcadeModeController::Instance();
    ArcadeShooter* shooter = c ? c->shooter : nullptr;
    const float dt = Time::unscaledDeltaTime;
    const bool canPlay = shooter && c->IsGameStarted() && !c->IsPause() && c->LeftTime() > 0;
    switch (_phase) {
        case Phase::Waiting: {
            const bool ready = canPlay && shooter->_currentBall && shooter->_currentBall->IsReady;
            _t = ready ? _t + dt : 0.0f;
            if (_t < thinkSeconds) return;
            const Camera* camera = Camera::main();
            if (!camera) return;
            const glm::vec3 at = camera->WorldToScreenPoint(shooter->_currentBall->transform()->position());
            _from = glm::vec2(at);
            const float wobble = std::clamp(1.0f - skill, 0.0f, 1.0f);
            _to = Plan(*shooter, *c, _from, dragSeconds + holdSeconds).first;
            // The same error as the court's hand: the drag's length off by 25 % x (1 - skill), its
            // aim by 10 degrees x (1 - skill), measured where the finger points.
            _to.y = _from.y + (_to.y - _from.y) * (1.0f + Normal(0.25f * wobble));
            glm::vec3 aim;
            if (ArcadeShooter::AimPoint(_to, aim)) {
                const glm::vec3 ball = shooter->_currentBall->transform()->position();
                const float reach = std::max(0.1f, aim.z - ball.z);
                const float err = glm::radians(Normal(10.0f * wobble));
                const glm::vec3 off = camera->WorldToScreenPoint(aim + glm::vec3(reach * std::tan(err), 0.0f, 0.0f));
                _to.x = off.x;
            }
            _to = glm::clamp(_to, glm::vec2(2.0f), glm::vec2(Screen::width - 2.0f, Screen::height - 2.0f));
            Input::FeedPointerDown(_from);
            _phase = Phase::Dragging;
            _t = 0.0f;
            return;
        }
        case Phase::Dragging: {
            _t += dt;
            const float k = std::min(1.0f, _t / std::max(dragSeconds, 1e-3f));
            Input::FeedPointerMove(glm::mix(_from, _to, k));
            if (k >= 1.0f) {
                _phase = Phase::Holding;
                _t = 0.0f;
            }
            return;
        }
        case Phase::Tapping: return;
        case Phase::Holding: {
            _t += dt;
            if (_t < holdSeconds) {
                Input::FeedPointerMove(_to);
                return;
            }
            Input::FeedPointerUp(_to);
            ++_throws;
            _phase = Phase::Waiting;
            _t = 0.0f;
            return;
        }
    }
}

}  // namespace swish

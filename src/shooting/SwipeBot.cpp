#include "shooting/SwipeBot.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/Random.h"
#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Time.h"
#include "platform/ui/BotTap.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "shooting/GameController.h"
#include "shooting/MainCameraCore.h"
#include "shooting/BallCore.h"
#include "shooting/SwipeShooter.h"

namespace swish {

namespace {

// After the window's and the script's input, so the bot's pointer is the one the frame sees, and
// before the UI dispatches the frame's pointer (order 100), so a tap lands in the same frame.
constexpr int kBotInputOrder = 50;

float Normal(float sigma) {
    if (sigma <= 0.0f) return 0.0f;
    std::normal_distribution<float> d(0.0f, sigma);
    return d(Random::Engine());
}

}  // namespace

float SwipeBot::ExactSwipe(const SwipeShooter& shooter) {
    return shooter.ExactDrag();
}

void SwipeBot::OnEnable() {
    if (Engine* e = Engine::current()) _hook = e->AddHook(EnginePhase::Input, [this] { Feed(); }, kBotInputOrder);
}

void SwipeBot::OnDisable() {
    if (Engine* e = Engine::current(); e && _hook) e->RemoveHook(_hook);
    _hook = 0;
}

SwipeShooter* SwipeBot::FindShooter() const {
    if (MainCameraCore::share) {
        if (auto* s = dynamic_cast<SwipeShooter*>(MainCameraCore::share->shootorLooked)) return s;
    }
    return Engine::current() ? Engine::current()->FindObjectOfType<SwipeShooter>() : nullptr;
}

void SwipeBot::PlanSwipe(const SwipeShooter& shooter) {
    const float wobble = std::clamp(1.0f - skill, 0.0f, 1.0f);
    glm::vec2 from{Screen::width * 0.5f, Screen::height * 0.2f};
    if (shooter.currentBall) {
        const glm::vec3 ball = shooter.currentBall->transform()->position();
        if (worldToScreen) {
            if (auto p = worldToScreen(ball)) from = *p;
        } else if (const Camera* camera = Camera::main()) {
            const glm::vec3 p = camera->WorldToScreenPoint(ball);
            if (p.z > 0.0f) from = glm::vec2(p);
        }
    }
    const float intent = lengthIntent ? lengthIntent() : 1.0f;
    const float exact = std::max(ExactSwipe(shooter) * intent, 12.0f);
    const float length = std::max(exact * (1.0f + Normal(k_LengthSigma * wobble)), 0.0f);
    const float sideways = length * std::tan(glm::radians(Normal(k_DirectionSigmaDeg * wobble)));
    _from = from;
    _to = from + glm::vec2(sideways, length);
    // Keep the whole swipe on the screen: a drag that leaves it is cancelled.
    _to.y = std::min(_to.y, static_cast<float>(Screen::height) - 2.0f);
    _to.x = std::clamp(_to.x, 2.0f, static_cast<float>(Screen::width) - 2.0f);
}

std::optional<glm::vec2> SwipeBot::ChooseTap() {
    Engine* e = Engine::current();
    if (!e || !e->FindObjectOfType<BotTarget>()) return std::nullopt;
    std::optional<glm::vec2> best;
    int bestPriority = 0;
    for (const UiControlInfo& c : UiSystem::Controls()) {  // top-most first
        if (!c.interactable) continue;
        const BotTarget* target = c.gameObject->GetComponent<BotTarget>();
        if (!target || !target->enabled()) continue;
        if (!best || target->priority > bestPriority) {
            best = c.rect.center();
            bestPriority = target->priority;
        }
    }
    return best;
}

// A tap takes two frames, press then release, like a finger; true while the tap has the pointer.
bool SwipeBot::FeedTap(float dt) {
    switch (_tap.Feed(dt, tapThinkSeconds, [this] { return ChooseTap(); })) {
    case BotTap::Step::Idle: return false;
    case BotTap::Step::Thinking: return true;
    case BotTap::Step::Pressed: _phase = Phase::Tapping; return true;
    case BotTap::Step::Released:
        _phase = Phase::Waiting;
        _waited = 0.0f;
        return true;
    }
    return true;
}

void SwipeBot::Feed() {
    if (!isActiveAndEnabled()) return;
    if (_phase != Phase::Dragging && FeedTap(Time::unscaledDeltaTime)) return;
    SwipeShooter* shooter = FindShooter();
    GameController* match = GameController::share;
    const bool canPlay = shooter && shooter->ballIsReady && match && match->IsGameStarted() && !match->IsPause();
    const float dt = Time::unscaledDeltaTime;

    if (_phase == Phase::Waiting) {
        if (!canPlay) {
            _waited = 0.0f;
            return;
        }
        _waited += dt;
        if (_waited < thinkSeconds) return;
        PlanSwipe(*shooter);
        Input::FeedPointerDown(_from);
        _phase = Phase::Dragging;
        _dragged = 0.0f;
        return;
    }

    _dragged += dt;
    const float progress = dragSeconds > 0.0f ? std::min(_dragged / dragSeconds, 1.0f) : 1.0f;
    const glm::vec2 at = glm::mix(_from, _to, progress);
    if (progress < 1.0f) {
        Input::FeedPointerMove(at);
        return;
    }
    Input::FeedPointerMove(at);
    Input::FeedPointerUp(at);
    ++_swipes;
    _phase = Phase::Waiting;
    _waited = 0.0f;
}

}  // namespace swish

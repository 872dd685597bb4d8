#include "shooting/SwipeBot.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Engine.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Time.h"
#include "platform/ui/BotTap.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "shooting/GameController.h"
#include "shooting/BackboardCore.h"
#include "shooting/BankHint.h"
#include "shooting/BallCore.h"
#include "shooting/MainCameraCore.h"
#include "shooting/SwipeShooter.h"

namespace swish {

namespace {

// After the window's and the script's input, so the bot's pointer is the one the frame sees, and
// before the UI dispatches the frame's pointer (order 100), so a tap lands in the same frame.
constexpr int kBotInputOrder = 50;

float Normal(float sigma) {
    if (sigma <= 0.0f) return 0.0f;
    std::normal_distribution<float> d(0.0f, sigma);
    return d(Random::HandEngine());
}

}  // namespace

float SwipeBot::ExactSwipe(const SwipeShooter& shooter) {
    return shooter.ExactSwipe();
}

namespace {

// Heading of a world point seen from the ball holder, degrees, the way the shooter reads an aim.
float HeadingFrom(const Transform* holder, const glm::vec3& world) {
    const glm::vec3 local = holder->InverseTransformPoint(world);
    return glm::degrees(std::atan2(local.x, local.z));
}

}  // namespace

std::optional<SwipeBot::Aim> SwipeBot::PlanAim(const SwipeShooter& shooter, bool bank, float releaseAfter) {
    const BackboardCore* board = BackboardCore::share;
    if (!board || !board->hoopTrans || !shooter.ballParent) return std::nullopt;
    const Transform* holder = shooter.ballParent;
    const Transform* aimNode = board->aimTrans ? board->aimTrans : board->hoopTrans;
    const glm::vec3 rise = aimNode->position() - board->hoopTrans->position();
    const float g = Physics::gravity().y;
    if (!(g < 0.0f)) return std::nullopt;

    // The exact shot the shooter works out at the release: straight along the ball's facing, as
    // far as the ring lies ahead of the holder then. Its launch angle stays whatever the swipe's
    // length, so only the speed along it can reach a point nearer or farther; the ball's turn
    // alone decides the heading.
    const glm::vec3 toRing = holder->InverseTransformPoint(board->HoopAhead(releaseAfter) + rise);
    float shape = shooter.arcShape;
    const ShootInfo exact = ShootBase::CalculateShootVelocity({0.0f, toRing.y, toRing.z}, g, shape);
    if (!exact.valid) return std::nullopt;
    const float c = std::cos(exact.angle), tanA = std::tan(exact.angle);
    // Speed along the exact arc's angle that passes a point at horizontal distance d, height h.
    auto speedFor = [&](float d, float h) -> std::optional<float> {
        const float lift = d * tanA - h;
        if (!(lift > 0.0f) || !(c > 0.0f)) return std::nullopt;
        return std::sqrt(-g * d * d / (2.0f * c * c * lift));
    };

    Aim aim;
    float arrival = releaseAfter;
    float speed = exact.power;
    for (int i = 0; i < 4; ++i) {
        aim.point = bank ? board->BankPoint(holder->position(), arrival) : board->HoopAhead(arrival) + rise;
        const glm::vec3 local = holder->InverseTransformPoint(aim.point);
        const float d = glm::length(glm::vec2(local.x, local.z));
        const std::optional<float> v = speedFor(d, local.y);
        if (!v) return std::nullopt;
        speed = *v;
        arrival = releaseAfter + d / (speed * c);
    }
    aim.arrival = arrival;
    aim.extraSpeed = speed - exact.power;
    aim.yawDeg = HeadingFrom(holder, aim.point);
    return aim;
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
    const bool bank = bankIntent && bankIntent();
    _lastFollowedHint = false;
    if (bank && followHint) {
        if (const std::optional<BankHint::OnScreen> hint = BankHint::Project(shooter)) {
            SwipeAlongHint(hint->ball, hint->swipeEnd, wobble);
            return;
        }
    }
    const std::optional<Aim> aim = PlanAim(shooter, bank, dragSeconds);
    _lastAim = aim;
    const float exactSwipe = ExactSwipe(shooter);
    float meant = exactSwipe;
    if (aim) {
        // Swipe pixels per unit of the shooter's drag distance, however the shooter maps a swipe.
        const float drag = shooter.ExactDrag();
        const float perDrag = std::fabs(drag) > 1e-3f ? exactSwipe / drag : 1.0f;
        meant += aim->extraSpeed * shooter.dragDamping * perDrag;
    }
    meant = std::max(meant, 12.0f);
    const float length = std::max(meant * (1.0f + Normal(k_LengthSigma * wobble)), 0.0f);
    const float endY = std::min(from.y + length, static_cast<float>(Screen::height) - 2.0f);
    const float endX = aim ? PointerXForYaw(shooter, aim->yawDeg, from.x, endY) : from.x;
    const float sideways = length * std::tan(glm::radians(Normal(k_DirectionSigmaDeg * wobble)));
    _from = from;
    _to = glm::vec2(endX + sideways, from.y + length);
    // Keep the whole swipe on the screen: a drag that leaves it is cancelled.
    _to.y = std::min(_to.y, static_cast<float>(Screen::height) - 2.0f);
    _to.x = std::clamp(_to.x, 2.0f, static_cast<float>(Screen::width) - 2.0f);
}

void SwipeBot::SwipeAlongHint(glm::vec2 from, glm::vec2 end, float wobble) {
    // The hint's swipe, made by this hand: its length and lean off by the usual errors.
    const glm::vec2 shown = end - from;
    const float length = std::max(shown.y, 12.0f) * std::max(1.0f + Normal(k_LengthSigma * wobble), 0.0f);
    const float lean = std::atan2(shown.x, std::max(shown.y, 1.0f)) + glm::radians(Normal(k_DirectionSigmaDeg * wobble));
    _lastAim = std::nullopt;
    _lastFollowedHint = true;
    ++_hintSwipes;
    _from = from;
    _to = glm::vec2(from.x + length * std::tan(lean), from.y + length);
    _to.y = std::min(_to.y, static_cast<float>(Screen::height) - 2.0f);
    _to.x = std::clamp(_to.x, 2.0f, static_cast<float>(Screen::width) - 2.0f);
}

float SwipeBot::PointerXForYaw(const SwipeShooter& shooter, float yawDeg, float startX, float y) {
    if (!shooter.aimRaycast || !shooter.ballParent) return startX;
    const float want = std::clamp(yawDeg / std::max(shooter.aimGain, 1e-3f), -80.0f, 80.0f);
    auto heading = [&](float x) -> std::optional<float> {
        const std::optional<glm::vec3> hit = shooter.aimRaycast({x, y});
        if (!hit) return std::nullopt;
        return HeadingFrom(shooter.ballParent, *hit);
    };
    const float lo = 2.0f, hi = static_cast<float>(Screen::width) - 2.0f;
    float x0 = std::clamp(startX, lo, hi), x1 = std::clamp(startX + 40.0f, lo, hi);
    if (x1 == x0) x1 = x0 - 40.0f;
    std::optional<float> h0 = heading(x0), h1 = heading(x1);
    if (!h0 || !h1) return startX;
    // The heading grows steadily across the screen: a few secant steps find the pixel.
    for (int i = 0; i < 8 && std::fabs(*h1 - want) > 0.05f; ++i) {
        if (std::fabs(*h1 - *h0) < 1e-5f) break;
        const float x2 = std::clamp(x1 + (want - *h1) * (x1 - x0) / (*h1 - *h0), lo, hi);
        const std::optional<float> h2 = heading(x2);
        if (!h2) break;
        x0 = x1, h0 = h1;
        x1 = x2, h1 = h2;
    }
    return x1;
}

namespace {

// The marked controls that could be chosen at all: shown, their mark (the first on their object)
// on, and the control there enabled and interactable. Most frames of a match have none.
void Candidates(const Engine& e, std::vector<Selectable*>& out) {
    out.clear();
    for (const BotTarget* target : e.FindObjectsOfType<BotTarget>()) {
        GameObject* go = target->gameObject();
        if (go->GetComponent<BotTarget>() != target || !target->enabled()) continue;
        Selectable* control = go->GetComponent<Selectable>();
        if (control && control->enabled() && control->IsInteractable()) out.push_back(control);
    }
}

// Why no marked control could be tapped when the whole UI was last laid out: each candidate either
// showed nowhere or had its centre taken by another graphic. While the tree keeps its objects and
// order and every such reason still holds, found along each control's own parents, the answer is
// still "none", and the whole menu under a match is not laid out again every frame to learn it.
struct NoTapMemo {
    const Engine* engine = nullptr;
    std::uint64_t structure = 0, hierarchy = 0;
    std::vector<Selectable*> candidates;
    struct Reason {
        Graphic* cover = nullptr;  // nullptr: the control showed nowhere
        int coverOrder = 0, controlOrder = 0;
    };
    std::vector<Reason> reasons;  // one per candidate

    bool Holds(const Engine& e, const std::vector<Selectable*>& now) const {
        if (engine != &e || structure != e.structureVersion() || hierarchy != GameObject::hierarchyVersion() ||
            candidates != now)
            return false;
        for (std::size_t i = 0; i < now.size(); ++i) {
            const std::optional<UiControlPlace> place = UiSystem::ControlPlace(*now[i]);
            if (!place) continue;  // shows nowhere: still nothing to tap
            const Reason& r = reasons[i];
            if (!r.cover || r.cover->destroyed() || place->sortingOrder != r.controlOrder) return false;
            int order = 0;
            if (!UiSystem::TakesRay(*r.cover, place->rect.center(), &order) || order != r.coverOrder) return false;
            if (UiSystem::PressTaker(r.cover->gameObject()) == now[i]->gameObject()) return false;
        }
        return true;
    }
};

NoTapMemo& Memo() {
    static NoTapMemo memo;
    return memo;
}

}  // namespace

std::optional<glm::vec2> SwipeBot::ChooseTap() {
    Engine* e = Engine::current();
    if (!e) return std::nullopt;
    thread_local std::vector<Selectable*> candidates;
    Candidates(*e, candidates);
    if (candidates.empty()) return std::nullopt;
    NoTapMemo& memo = Memo();
    if (memo.Holds(*e, candidates)) return std::nullopt;
    memo.engine = nullptr;

    std::optional<glm::vec2> best;
    int bestPriority = 0;
    const auto marked = [](const Selectable& control) {
        const BotTarget* target = control.gameObject()->GetComponent<BotTarget>();
        return target && target->enabled() && control.IsInteractable();
    };
    std::vector<UiCoveredControl> covered;
    for (const UiControlInfo& c : UiSystem::Controls(marked, &covered)) {  // top-most first
        if (!c.interactable) continue;
        const BotTarget* target = c.gameObject->GetComponent<BotTarget>();
        if (!target || !target->enabled()) continue;
        if (!best || target->priority > bestPriority) {
            best = c.rect.center();
            bestPriority = target->priority;
        }
    }
    if (best) return best;

    // Nothing to tap: keep why, if every candidate's reason can be checked cheaply.
    std::vector<NoTapMemo::Reason> reasons;
    for (Selectable* control : candidates) {
        const std::optional<UiControlPlace> place = UiSystem::ControlPlace(*control);
        NoTapMemo::Reason r;
        if (place) {
            const auto it = std::find_if(covered.begin(), covered.end(),
                                         [&](const UiCoveredControl& c) { return c.control == control; });
            if (it == covered.end() || !it->cover || it->at != place->rect.center()) return std::nullopt;
            r.cover = it->cover;
            r.controlOrder = place->sortingOrder;
            if (!UiSystem::TakesRay(*r.cover, it->at, &r.coverOrder)) return std::nullopt;
        }
        reasons.push_back(r);
    }
    memo.engine = e;
    memo.structure = e->structureVersion();
    memo.hierarchy = GameObject::hierarchyVersion();
    memo.candidates = candidates;
    memo.reasons = std::move(reasons);
    return std::nullopt;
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
    // A finger slows as it reaches where it aims, so the ball has turned all the way at the release.
    const float eased = 1.0f - (1.0f - progress) * (1.0f - progress);
    const glm::vec2 at = glm::mix(_from, _to, eased);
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

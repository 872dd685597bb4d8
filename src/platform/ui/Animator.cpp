#include "platform/ui/Animator.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"

namespace swish {

int Animator::StringToHash(const std::string& name) {
    // FNV-1a: stable across runs, so ids can be kept in fields.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::EnsureReady() {
    if (controller && _readyFor != controller.get()) Reset();
}

void Animator::Reset() {
    _readyFor = controller.get();
    _bools.clear();
    _names.clear();
    _transition = nullptr;
    _transitionTime = 0.0f;
    if (!controller) return;
    for (const auto& [name, value] : controller->bools) {
        _bools[StringToHash(name)] = value;
        _names[StringToHash(name)] = name;
    }
    EnterState(controller->defaultState);
}

void Animator::EnterState(const std::string& state) {
    _state = state;
    if (!controller) return;
    for (const AnimatorState& s : controller->states)
        if (s.name == state && s.pose) s.pose(*gameObject());
}

void Animator::OnEnable() { Reset(); }

void Animator::SetBool(const std::string& name, bool value) {
    _names[StringToHash(name)] = name;
    SetBool(StringToHash(name), value);
}
void Animator::SetBool(int id, bool value) {
    EnsureReady();
    _bools[id] = value;
}

bool Animator::GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
bool Animator::GetBool(int id) const {
    const auto it = _bools.find(id);
    return it != _bools.end() && it->second;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    const_cast<Animator*>(this)->EnsureReady();
    AnimatorStateInfo info;
    info.name = _state;
    if (_transition) info.normalizedTime = _transitionTime / std::max(_transition->duration, 1e-6f);
    return info;
}

void Animator::Play(const std::string& state) {
    _transition = nullptr;
    EnterState(state);
}

void Animator::Evaluate() {
    if (!controller) return;
    const std::string& heading = _transition ? _transition->to : _state;
    for (const AnimatorTransition& t : controller->transitions) {
        if (!t.from.empty() && t.from != _state) continue;
        if (t.to == heading) continue;
        const auto it = _bools.find(StringToHash(t.parameter));
        const bool v = it != _bools.end() && it->second;
        if (v != t.value) continue;
        // A transition interrupted by another keeps the state it came from as the current one.
        _transition = &t;
        _transitionTime = 0.0f;
        if (t.motion) t.motion(*gameObject(), 0.0f);
        return;
    }
}

void Animator::Update() {
    if (!controller) return;
    EnsureReady();
    Evaluate();
    if (!_transition) return;
    _transitionTime += unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    const AnimatorTransition* t = _transition;
    const float p = std::clamp(_transitionTime / std::max(t->duration, 1e-6f), 0.0f, 1.0f);
    if (t->motion) t->motion(*gameObject(), p);
    if (p >= 1.0f) {
        _transition = nullptr;
        EnterState(t->to);
    }
}

namespace {

CanvasGroup* Group(GameObject& go) {
    auto* g = go.GetComponent<CanvasGroup>();
    return g ? g : go.AddComponent<CanvasGroup>();
}

// A panel takes taps only once it is fully open: while it grows in it catches them (nothing
// behind it is pressed by mistake) without acting on them, and while it fades out taps go through
// to what is under it. So a control never moves under a finger that has just pressed it.
void Gate(GameObject& go, bool interactable, bool blocks) {
    CanvasGroup* g = Group(go);
    g->interactable = interactable;
    g->blocksRaycasts = blocks;
}

// The "Closed" and "Open" states and the two transitions between them; `look` shows the panel at a
// progress from 0 (closed) to 1 (open) and the ease of each way.
std::shared_ptr<AnimatorController> OpenClose(std::function<void(GameObject&, float scale, float alpha)> look) {
    auto c = std::make_shared<AnimatorController>();
    c->defaultState = "Closed";
    c->bools["Open"] = false;
    c->states.push_back({"Closed", [look](GameObject& go) {
                             look(go, 0.9f, 0.0f);
                             Gate(go, false, false);
                         }});
    c->states.push_back({"Open", [look](GameObject& go) {
                             look(go, 1.0f, 1.0f);
                             Gate(go, true, true);
                         }});
    c->transitions.push_back({"", "Open", "Open", true, 0.25f, [look](GameObject& go, float p) {
                                  look(go, 0.9f + 0.1f * Evaluate(Ease::OutBack, p), Evaluate(Ease::OutQuad, p));
                                  Gate(go, false, true);
                              }});
    c->transitions.push_back({"", "Closed", "Open", false, 0.2f, [look](GameObject& go, float p) {
                                  look(go, 1.0f - 0.1f * Evaluate(Ease::InQuad, p), 1.0f - Evaluate(Ease::InQuad, p));
                                  Gate(go, false, false);
                              }});
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::PanelOpenClose() {
    static const std::shared_ptr<const AnimatorController> controller =
        OpenClose([](GameObject& go, float scale, float alpha) {
            go.transform()->localScale = glm::vec3(scale, scale, 1.0f);
            Group(go)->alpha = alpha;
        });
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::PageOpenClose() {
    static const std::shared_ptr<const AnimatorController> controller =
        OpenClose([](GameObject& go, float scale, float alpha) {
            // A page covers the screen: its backdrop stays put and only what is on it grows.
            if (Transform* content = go.transform()->Find("Content"))
                content->localScale = glm::vec3(scale, scale, 1.0f);
            Group(go)->alpha = alpha;
        });
    return controller;
}

}  // namespace swish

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

std::shared_ptr<const AnimatorController> AnimatorController::PanelOpenClose() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->defaultState = "Closed";
        c->bools["Open"] = false;
        auto setAlpha = [](GameObject& go, float a) {
            auto* g = go.GetComponent<CanvasGroup>();
            if (!g) g = go.AddComponent<CanvasGroup>();
            g->alpha = a;
        };
        c->states.push_back({"Closed", [setAlpha](GameObject& go) {
                                 go.transform()->localScale = glm::vec3(0.9f, 0.9f, 1.0f);
                                 setAlpha(go, 0.0f);
                             }});
        c->states.push_back({"Open", [setAlpha](GameObject& go) {
                                 go.transform()->localScale = glm::vec3(1.0f);
                                 setAlpha(go, 1.0f);
                             }});
        c->transitions.push_back({"", "Open", "Open", true, 0.25f, [setAlpha](GameObject& go, float p) {
                                      const float s = 0.9f + 0.1f * Evaluate(Ease::OutBack, p);
                                      go.transform()->localScale = glm::vec3(s, s, 1.0f);
                                      setAlpha(go, Evaluate(Ease::OutQuad, p));
                                  }});
        c->transitions.push_back({"", "Closed", "Open", false, 0.2f, [setAlpha](GameObject& go, float p) {
                                      const float s = 1.0f - 0.1f * Evaluate(Ease::InQuad, p);
                                      go.transform()->localScale = glm::vec3(s, s, 1.0f);
                                      setAlpha(go, 1.0f - Evaluate(Ease::InQuad, p));
                                  }});
        return c;
    }();
    return controller;
}

}  // namespace swish

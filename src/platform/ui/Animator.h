// A small state machine that animates a UI object: named states with a resting pose, and
// transitions between them that fire when a bool parameter takes a value and play a motion over
// a duration. Screens use it for opening and closing: the bool "Open" and the state "Closed".
// Like any animator, it starts again from its default state whenever its object is enabled.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"

namespace swish {

class GameObject;

struct AnimatorState {
    std::string name;
    std::function<void(GameObject&)> pose;  // may be empty
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::string parameter;
    bool value = true;
    float duration = 0.25f;
    std::function<void(GameObject&, float)> motion;  // progress 0..1; may be empty
};

struct AnimatorController {
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::map<std::string, bool> bools;  // parameters and their defaults

    // The screens' open/close animation: "Closed" by default; "Open" true plays 0.25 s of scale
    // 0.9 -> 1 (out-back) with a fade in, false plays 0.2 s back out to "Closed". The panel's
    // controls take taps only in "Open" (while it opens it swallows them; while it closes they
    // pass through).
    static std::shared_ptr<const AnimatorController> PanelOpenClose();
    // The same for a full-screen page: the page fades, and only its child "Content" (when it has
    // one) grows, so its backdrop always covers the screen.
    static std::shared_ptr<const AnimatorController> PageOpenClose();
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;  // within a transition: its progress
    bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Behaviour {
public:
    std::shared_ptr<const AnimatorController> controller;
    bool unscaledTime = true;  // screens keep animating over a paused match

    static int StringToHash(const std::string& name);

    void SetBool(const std::string& name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(const std::string& name) const;
    bool GetBool(int id) const;
    // Sets up from the controller when it was assigned after the object was enabled.
    void EnsureReady();
    bool IsInTransition(int layer = 0) const { return _transition != nullptr; }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // Jumps to a state at once (no motion).
    void Play(const std::string& state);

    void OnEnable() override;
    void Update() override;

private:
    void Reset();
    void Evaluate();
    void EnterState(const std::string& state);
    std::map<int, bool> _bools;
    std::map<int, std::string> _names;
    std::string _state;
    const AnimatorTransition* _transition = nullptr;
    float _transitionTime = 0.0f;
    const AnimatorController* _readyFor = nullptr;  // the controller the state was set up from
};

}  // namespace swish

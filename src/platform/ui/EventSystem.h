// Pointer dispatch and focus for the UI. Each frame the primary pointer is cast into the canvases;
// the top-most graphic's object, or the nearest object above it that handles the event, receives
// it. A press followed by a release over the same handler is a click; moving the pressed pointer
// more than `dragThreshold` pixels starts a drag, which takes the press away from a button so
// scrolling a list never clicks what it scrolled.
#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/GameObject.h"

namespace swish {

struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    GameObject* pointerPress = nullptr;  // the object that took the press
    GameObject* pointerDrag = nullptr;   // the object that takes drags
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class EventSystem {
public:
    static inline float dragThreshold = 10.0f;  // design pixels

    // The control that has the focus (the selected button, the input field being typed into).
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);

    // The pointer's state this frame.
    static const PointerEventData& pointer();
    // Whether the pointer's press this frame (or the press being held) went to the UI.
    static bool pressOnUi();

    // Runs the frame's dispatch; the UI's input hook calls it after the input layer.
    static void Process();
    static void ResetState();
};

// Finds the object at or above `go` with an enabled component implementing `Handler`.
template <typename Handler>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        GameObject* g = t->gameObject();
        for (const auto& c : g->components())
            if (dynamic_cast<Handler*>(c.get()) && c->enabled() && !c->destroyed()) return g;
    }
    return nullptr;
}

// Calls `fn` on every enabled component of `go` implementing `Handler`.
template <typename Handler, typename Fn>
bool Execute(GameObject* go, Fn&& fn) {
    if (!go || go->destroyed() || !go->activeInHierarchy()) return false;
    bool any = false;
    std::vector<Handler*> targets;
    for (const auto& c : go->components())
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->enabled() && !c->destroyed()) targets.push_back(h);
    for (Handler* h : targets) {
        fn(*h);
        any = true;
    }
    return any;
}

}  // namespace swish

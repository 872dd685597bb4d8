/*
 * Turns the primary pointer's input into handler calls on UI objects and keeps the focus. One
 * static record holds the gesture between frames. Process handles press, drag and release in that
 * order, and the press picks the objects that the later phases address.
 */
#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace swish {

namespace {

struct State {
    PointerEventData data;
    Weak<GameObject> press, drag, selected;
    bool pressOnUi = false;
    bool held = false;
};

State& S() {
    static State s;
    return s;
}

GameObject* TopHit(glm::vec2 p) {
    const auto hits = UiSystem::RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

void Sync(PointerEventData& d, State& s) {
    d.pointerPress = s.press.get();
    d.pointerDrag = s.drag.get();
}

}  // namespace

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
    State& s = S();
    GameObject* old = s.selected.get();
    if (old == go) return;
    // The new focus is stored before either callback runs, so a handler that asks for the
    // selection already sees it.
    s.selected = Weak<GameObject>(go);
    if (old)
        if (auto* sel = old->GetComponent<Selectable>()) sel->OnDeselect();
    if (go)
        if (auto* sel = go->GetComponent<Selectable>()) sel->OnSelect();
}

const PointerEventData& EventSystem::pointer() { return S().data; }
bool EventSystem::pressOnUi() { return S().pressOnUi; }

void EventSystem::ResetState() { S() = State{}; }

void EventSystem::Process() {
    State& s = S();
    PointerEventData& d = s.data;
    const glm::vec2 pos = Input::mousePosition();
    d.delta = pos - d.position;
    d.position = pos;

    if (Input::GetMouseButtonDown(0)) {
        d.pressPosition = pos;
        d.dragging = false;
        d.eligibleForClick = true;
        GameObject* hit = TopHit(pos);
        s.pressOnUi = hit != nullptr;
        s.held = true;
        GameObject* press = FindHandler<IPointerDownHandler>(hit);
        // An object that handles only clicks must still take the press, because a release clicks
        // only the object that was pressed.
        if (!press) press = FindHandler<IPointerClickHandler>(hit);
        // Pressing anywhere else takes the focus away from the selected control.
        if (!press || press != currentSelectedGameObject()) {
            // A Selectable moves the focus itself in OnPointerDown, so it is not cleared here; one
            // that is not interactable leaves the focus where it was.
            GameObject* keep = press && press->GetComponent<Selectable>() ? press : nullptr;
            if (!keep) SetSelectedGameObject(nullptr);
        }
        s.press = Weak<GameObject>(press);
        s.drag = Weak<GameObject>(FindHandler<IDragHandler>(hit));
        Sync(d, s);
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    }

    if (s.held && Input::GetMouseButton(0)) {
        GameObject* drag = s.drag.get();
        // The distance runs from the press point, not from the last frame: with a threshold of 10,
        // steps of 4 pixels start the drag on the third, at 12.
        if (drag && !d.dragging && glm::length(pos - d.pressPosition) >= dragThreshold) {
            Sync(d, s);
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
            // A drag taken by something other than the pressed object cancels the press.
            GameObject* press = s.press.get();
            if (press && press != drag) {
                // The pressed object gets its up now and is then forgotten, so the real release
                // brings it neither a second up nor a click.
                Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                d.eligibleForClick = false;
                s.press = Weak<GameObject>();
            }
        }
        // Runs in the frame that began the drag too, so the movement that crossed the threshold is
        // delivered; a still pointer sends nothing.
        if (drag && d.dragging && d.delta != glm::vec2(0.0f)) {
            Sync(d, s);
            Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
        }
    }

    if (s.held && Input::GetMouseButtonUp(0)) {
        s.held = false;
        GameObject* press = s.press.get();
        Sync(d, s);
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // The click target is looked up afresh under the release point, so sliding off a button
        // before letting go gives it an up but no click.
        GameObject* clickTarget = FindHandler<IPointerClickHandler>(TopHit(pos));
        if (press && press == clickTarget && d.eligibleForClick)
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        if (GameObject* drag = s.drag.get(); drag && d.dragging)
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        d.dragging = false;
        d.eligibleForClick = false;
        s.press = Weak<GameObject>();
        s.drag = Weak<GameObject>();
        Sync(d, s);
    }
}

}  // namespace swish

/*
 * Scrolls a content box inside a view by moving its anchored position. The drag handlers place the
 * content under the finger, and LateUpdate measures the speed meanwhile, then glides or springs
 * the content once the drag ends. Positions are compared in the view's frame, through
 * ContentBounds and Overshoot. The resulting shifts are added straight to the anchored position,
 * so the content's parent must share the view's scale and turn.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UiSystem.h"

namespace swish {

void ScrollRect::Awake() {
    // Gives View() a box to fall back on when no viewport is set.
    EnsureRect(gameObject());
    UiSystem::Ensure();
}

RectTransform* ScrollRect::View() const { return viewport ? viewport : GetComponent<RectTransform>(); }

UiRect ScrollRect::ContentBounds() const {
    RectTransform* view = View();
    if (!content || !view) return {};
    // Content's corners mapped into the viewport's frame.
    const glm::mat3 m = glm::inverse(view->LocalToScreen()) * content->LocalToScreen();
    const UiRect r = content->rect();
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const glm::vec2 c : {r.min, glm::vec2(r.max().x, r.min.y), r.max(), glm::vec2(r.min.x, r.max().y)}) {
        const glm::vec2 p = glm::vec2(m * glm::vec3(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect{lo, hi - lo};
}

// 0 means the left or bottom edges of content and view meet, 1 the right or top ones. With content
// 300 tall, a view of 100 and the content's bottom 50 below the view's, the result is 50 / 200 =
// 0.25.
glm::vec2 ScrollRect::normalizedPosition() const {
    RectTransform* view = View();
    if (!content || !view) return glm::vec2(0.0f);
    const UiRect b = ContentBounds();
    const UiRect v = view->rect();
    glm::vec2 out{0.0f};
    for (int a = 0; a < 2; ++a) {
        const float range = b.size[a] - v.size[a];
        // Equal sizes leave no range to divide by, so the answer is just one end or the other.
        if (std::abs(range) < 1e-3f) {
            out[a] = v.min[a] > b.min[a] ? 1.0f : 0.0f;
            continue;
        }
        out[a] = (v.min[a] - b.min[a]) / range;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    RectTransform* view = View();
    if (!content || !view) return;
    const UiRect b = ContentBounds();
    const UiRect v = view->rect();
    glm::vec2 pos = content->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float range = b.size[a] - v.size[a];
        // normalizedPosition solved for the content's edge: 0.25 of a range of 200 puts it 50
        // before the view's edge. `p` is not clamped, so values outside 0..1 scroll past the end.
        const float wantMin = v.min[a] - p[a] * range;
        pos[a] += wantMin - b.min[a];
    }
    content->SetAnchoredPosition(pos);
    // Otherwise an earlier glide would carry the content on from the new place.
    _velocity = glm::vec2(0.0f);
}

// Hands the other axis its present value; the speed of both axes is cleared.
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

// The shift that would bring the content back to its limit, zero when it is within: a left edge 20
// inside the view's gives -20. View() must not be null here.
glm::vec2 ScrollRect::Overshoot(const UiRect& b) const {
    const UiRect v = View()->rect();
    glm::vec2 o{0.0f};
    for (int a = 0; a < 2; ++a) {
        // A content smaller than the view rests at its start edge (left, or top).
        if (b.size[a] <= v.size[a]) {
            o[a] = a == 0 ? v.min[a] - b.min[a] : v.max()[a] - b.max()[a];
            continue;
        }
        if (b.min[a] > v.min[a]) o[a] = v.min[a] - b.min[a];
        if (b.max()[a] < v.max()[a]) o[a] = v.max()[a] - b.max()[a];
    }
    return o;
}

glm::vec2 ScrollRect::ToView(glm::vec2 screen) const { return View()->ScreenToLocal(screen); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    _dragging = true;
    _velocity = glm::vec2(0.0f);
    // From where the finger went down, so the list follows it exactly rather than lagging by the
    // few pixels it took to tell a drag from a tap.
    _pointerStart = ToView(e.pressPosition);
    // OnDrag adds the whole finger movement to this start, so rounding and rubber-band damping do
    // not build up over a drag.
    _contentStart = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!content || !_dragging) return;
    glm::vec2 delta = ToView(e.position) - _pointerStart;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    // Moved first, because ContentBounds reads the content's current place.
    content->SetAnchoredPosition(_contentStart + delta);
    const glm::vec2 over = Overshoot(ContentBounds());
    glm::vec2 pos = content->anchoredPosition();
    const glm::vec2 viewSize = View()->rect().size;
    for (int a = 0; a < 2; ++a) {
        if (over[a] == 0.0f) continue;
        // Clamped takes the whole overshoot back, Elastic part of it; any other type leaves the
        // content where the finger put it.
        if (movementType == MovementType::Clamped) {
            pos[a] += over[a];
        } else if (movementType == MovementType::Elastic) {
            // Rubber band: the further past the end, the less it follows the finger.
            const float o = -over[a];
            // Never reaches the view's size, however far the pull. In a view of 400, a pull of 100
            // past the end gives (1 - 1 / 1.1375) * 400, about 48.
            const float damped = (1.0f - 1.0f / (std::abs(o) * 0.55f / std::max(viewSize[a], 1.0f) + 1.0f)) * viewSize[a];
            // Adding `over` returns to the limit, then the damped distance goes back on in the
            // direction of the pull.
            pos[a] += over[a] + (o < 0 ? -damped : damped);
        }
    }
    content->SetAnchoredPosition(pos);
}

// Keeps the velocity, which LateUpdate uses for the glide.
void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::LateUpdate() {
    if (!content || !View()) return;
    // Unscaled time, so scrolling does not depend on the game's time scale.
    const float dt = Time::unscaledDeltaTime;
    glm::vec2 pos = content->anchoredPosition();
    if (_dragging) {
        if (dt > 0.0f) {
            const glm::vec2 v = (pos - _prevPosition) / dt;
            // Blends in the newest speed by dt * 10, a fifth for a 0.02 s frame, so one uneven
            // frame does not decide the glide.
            _velocity = glm::mix(_velocity, v, std::min(1.0f, dt * 10.0f));
        }
    } else if (dt > 0.0f) {
        const glm::vec2 over = Overshoot(ContentBounds());
        for (int a = 0; a < 2; ++a) {
            // Stops the glide on a locked axis; the spring below can still move it.
            if ((a == 0 && !horizontal) || (a == 1 && !vertical)) _velocity[a] = 0.0f;
            if (movementType == MovementType::Elastic && over[a] != 0.0f) {
                // Spring back over about `elasticity` seconds.
                const float k = 1.0f - std::exp(-dt / std::max(elasticity, 1e-3f) * 3.0f);
                // After `elasticity` seconds about 5% of the overshoot is left (e to the -3),
                // whatever the frame rate.
                pos[a] += over[a] * k;
                // Under half a pixel, the rest is added at once, as the decay alone would only
                // creep towards the limit.
                if (std::abs(over[a] * (1.0f - k)) < 0.5f) pos[a] += over[a] * (1.0f - k);
                _velocity[a] = 0.0f;
            } else if (inertia) {
                // `decelerationRate` is the share of speed kept after one second: at 0.1, a speed
                // of 1000 falls to 100, however many frames that takes.
                _velocity[a] *= std::pow(decelerationRate, dt);
                // Below one pixel a second counts as stopped.
                if (std::abs(_velocity[a]) < 1.0f) _velocity[a] = 0.0f;
                pos[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0.0f;
            }
            if (movementType == MovementType::Clamped && over[a] != 0.0f) pos[a] += over[a];
        }
        content->SetAnchoredPosition(pos);
    }
    // Recorded outside drags too, so the first speed measured in a drag starts from the content's
    // latest place.
    _prevPosition = content->anchoredPosition();
    const glm::vec2 n = normalizedPosition();
    // Compared with the last value sent, so drags, glides and direct sets are all reported here,
    // at most once per call, and tiny changes add up until they count.
    if (glm::length(n - _lastNotified) > 1e-5f) {
        _lastNotified = n;
        onValueChanged.Raise(n);
    }
}

}  // namespace swish

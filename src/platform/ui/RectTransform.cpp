/*
 * Works out where UI boxes lie from their anchors, pivot and size, all relative to the parent's
 * box. Both the box and the matrix to the screen are computed afresh on each call by walking up
 * the parents, so a change to an ancestor shows at once and nothing needs invalidating. The walk
 * ends at an object without a parent RectTransform, which stands for the whole canvas. Every box
 * is in its own frame, with the pivot at the origin, and needs LocalToScreen to become a screen
 * position.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"

namespace swish {

// Boxes that do not meet give size zero rather than a negative one: 0..10 and 20..30 yield an
// empty box at 20.
UiRect UiRect::Intersect(const UiRect& o) const {
    const glm::vec2 lo = glm::max(min, o.min);
    const glm::vec2 hi = glm::min(max(), o.max());
    return UiRect{lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform()->localPosition); }

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    transform()->localPosition.x = p.x;
    transform()->localPosition.y = p.y;
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max, glm::vec2 pivotAt) {
    anchorMin = min;
    anchorMax = max;
    pivot = pivotAt;
}

void RectTransform::Stretch(float inset) {
    SetAnchors({0, 0}, {1, 1}, {0.5f, 0.5f});
    // With both anchors at the parent's edges the delta adds to its size: an inset of 10 in a
    // parent 100 wide gives 100 - 20 = 80, centred.
    sizeDelta = glm::vec2(-2.0f * inset);
    SetAnchoredPosition({0, 0});
}

void RectTransform::SpanWidth() {
    anchorMin.x = 0.0f;
    anchorMax.x = 1.0f;
    sizeDelta.x = 0.0f;
}

// The anchor doubles as the pivot, so {1, 1} with no offset puts the top right corner in the
// parent's.
void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    SetAnchors(anchor, anchor, anchor);
    sizeDelta = size;
    SetAnchoredPosition(offset);
}

// In a parent 200 wide, anchors 0 and 1, a delta of -20 and a pivot of 0.5 give a width of 180, a
// box from -90 to 90 and a pivot 100 from the parent's left edge.
UiRect RectTransform::RectFor(const UiRect& parentRect, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivotAt,
                              glm::vec2 delta, glm::vec2 anchored, glm::vec2* pivotPosOut) {
    const glm::vec2 size = parentRect.size * (aMax - aMin) + delta;
    const glm::vec2 reference = parentRect.min + parentRect.size * (aMin + (aMax - aMin) * pivotAt);
    if (pivotPosOut) *pivotPosOut = reference + anchored;
    return UiRect{-pivotAt * size, size};
}

namespace {

RectTransform* ParentRectTransform(const Transform* t) {
    const Transform* p = t->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

UiRect RootRect() { return UiRect{{0.0f, 0.0f}, UiDesign::canvas()}; }

}  // namespace

glm::vec2 UiDesign::canvas() {
    return {static_cast<float>(std::max(1, Screen::width)), static_cast<float>(std::max(1, Screen::height))};
}

UiRect RectTransform::ParentRect() const {
    if (RectTransform* p = ParentRectTransform(transform())) return p->rect();
    return RootRect();
}

UiRect RectTransform::rect() const {
    // A root UI object (a canvas) covers the whole design layout.
    if (!ParentRectTransform(transform())) return RootRect();
    return RectFor(ParentRect(), anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition(), nullptr);
}

glm::vec2 RectTransform::PivotInParent() const {
    glm::vec2 p{0.0f};
    RectFor(ParentRect(), anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition(), &p);
    return p;
}

namespace {
struct Turn {
    float c, s;
};
Turn TurnOf(const glm::quat& rotation) {
    const float angle = glm::radians(EulerFromQuat(rotation).z);
    return {std::cos(angle), std::sin(angle)};
}
}  // namespace

glm::mat3 RectTransform::ChildMatrix(const glm::mat3& parent, glm::vec2 pivotPos, const Transform& t) {
    // Nearly every element of a screen stands unturned, and the angles of a turn are dear to work
    // out for every element at every layout: the unturned one is worked out once, the same way.
    static const glm::quat k_Unturned{1.0f, 0.0f, 0.0f, 0.0f};
    static const Turn k_UnturnedTurn = TurnOf(k_Unturned);
    const glm::quat& q = t.localRotation;
    // A negative zero compares equal to zero but may change the sign of a computed angle, so it
    // takes the full calculation.
    const bool unturned = q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && !std::signbit(q.x) &&
                          !std::signbit(q.y) && !std::signbit(q.z);
    const auto [c, s] = unturned ? k_UnturnedTurn : TurnOf(q);
    const glm::vec2 k{t.localScale.x, t.localScale.y};
    // Columns: x axis, y axis, translation.
    const glm::mat3 local(glm::vec3(c * k.x, s * k.x, 0.0f), glm::vec3(-s * k.y, c * k.y, 0.0f),
                          glm::vec3(pivotPos, 1.0f));
    // Applied right to left: scale, turn, move to the pivot, then the parent's matrix.
    return parent * local;
}

glm::mat3 RectTransform::LocalToScreen() const {
    RectTransform* p = ParentRectTransform(transform());
    if (!p) return glm::mat3(1.0f);
    return ChildMatrix(p->LocalToScreen(), PivotInParent(), *transform());
}

// The upright box around all four corners, so a square of 100 turned by 45 degrees measures about
// 141 a side.
UiRect RectTransform::ScreenRect() const {
    const glm::mat3 m = LocalToScreen();
    const UiRect r = rect();
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const glm::vec2 c : {r.min, glm::vec2(r.max().x, r.min.y), r.max(), glm::vec2(r.min.x, r.max().y)}) {
        const glm::vec2 s = glm::vec2(m * glm::vec3(c, 1.0f));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return UiRect{lo, hi - lo};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    return glm::vec2(glm::inverse(LocalToScreen()) * glm::vec3(screen, 1.0f));
}

// Tested in the object's own frame, so a turned box is hit by its true shape and not by its
// ScreenRect.
bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const { return rect().Contains(ScreenToLocal(screen)); }

RectTransform* EnsureRect(GameObject* go) {
    if (auto* r = go->GetComponent<RectTransform>()) return r;
    return go->AddComponent<RectTransform>();
}

}  // namespace swish

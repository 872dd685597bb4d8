// The layout box of a UI object inside its parent's box: anchors (fractions of the parent's box),
// a pivot (fraction of its own box), a size delta (pixels added to the anchored size) and the
// anchored position. The anchored position is the object's Transform::localPosition (x, y), so
// transform tweens move UI objects too, and "local position 0" means sitting at the anchors.
// Local scale and the rotation about z apply around the pivot. Units are design pixels.
#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Transform.h"

namespace swish {

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    UiRect Intersect(const UiRect& o) const;
};

class RectTransform : public Behaviour {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    // Anchors and pivot in one call; common layouts below.
    void SetAnchors(glm::vec2 min, glm::vec2 max, glm::vec2 pivotAt);
    // Fills the parent's box, inset by `inset` on every side.
    void Stretch(float inset = 0.0f);
    // Spans the parent's width (its vertical anchor, height and pivot kept): a bar along the top
    // or bottom edge that reaches the corners of a wide screen.
    void SpanWidth();
    // Anchored at one point of the parent (e.g. {0.5, 1} for top-centre), with that point as pivot.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0.0f, 0.0f});

    // The parent's box in the parent's own frame (pivot at the origin); the root canvas box when
    // the parent is not a UI object.
    UiRect ParentRect() const;
    // This object's box in its own frame: the pivot is at the origin.
    UiRect rect() const;
    // The pivot's position in the parent's frame.
    glm::vec2 PivotInParent() const;
    // Affine map from this object's frame to design pixels (the screen).
    glm::mat3 LocalToScreen() const;
    // The box's bounding rectangle on the screen, in design pixels.
    UiRect ScreenRect() const;
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    // Frame helpers shared by the layout walk.
    static glm::mat3 ChildMatrix(const glm::mat3& parent, glm::vec2 pivotPos, const Transform& t);
    static UiRect RectFor(const UiRect& parentRect, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot,
                          glm::vec2 sizeDelta, glm::vec2 anchored, glm::vec2* pivotPosOut);
};

// The design layout every screen is drawn for. The canvas a root UI object covers is this layout
// grown to the screen's shape (`canvas()`, the screen's size): anchors spread a screen over it.
struct UiDesign {
    static constexpr float width = 640.0f;
    static constexpr float height = 960.0f;
    static glm::vec2 canvas();
};

// Adds a RectTransform when the object has none; returns it.
RectTransform* EnsureRect(GameObject* go);

}  // namespace swish

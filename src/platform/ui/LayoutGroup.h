// Lines up the active children of a UI object in a row or a column (each keeps its own size),
// and can grow the object to fit them, as scrolling lists and paged views need.
#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace swish {

class LayoutGroup : public Behaviour {
public:
    enum class Axis { Horizontal, Vertical };
    Axis axis = Axis::Horizontal;
    float spacing = 0.0f;
    float padding = 0.0f;       // before the first child and after the last
    bool fitContent = true;     // resize this object along the axis to hold every child

    // Places the children now (also done every frame before the scroll views move).
    void Rebuild();
    void Update() override { Rebuild(); }
};

// Moves a UI object so that its pivot lands on a point of the screen (design pixels).
void PlaceAtScreenPoint(RectTransform* rt, glm::vec2 screen);

}  // namespace swish

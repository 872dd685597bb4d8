// Base of everything the UI draws (pictures, panels, texts): a colour, whether pointer rays hit
// it, and the triangles it contributes each frame.
#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/RectTransform.h"

namespace swish {

class Canvas;

class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f};
    // Multiplied into `color` by the control that owns the graphic (pressed, disabled).
    glm::vec4 stateTint{1.0f};
    // Set by the control that owns the graphic while a finger holds it down.
    bool held = false;
    // Set by the control that owns the graphic while it has the keyboard's focus.
    bool focused = false;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the nearest canvas above, or nullptr
    void SetAlpha(float a) { color.a = a; }
    // The colour to draw with under a fade of `alpha`.
    glm::vec4 EffectiveColor(float alpha) const {
        glm::vec4 c = color * stateTint;
        c.a *= alpha;
        return c;
    }

    // Triangles in the graphic's own frame for its box `rect`; `alpha` is the fade of the canvas
    // groups above it, to multiply into every colour.
    virtual void Populate(UiGeometry& out, const UiRect& rect, float alpha) = 0;
    // Whether a ray at `local` (own frame) hits; the box by default.
    virtual bool HitTest(glm::vec2 local, const UiRect& rect) const { return rect.Contains(local); }

    void Awake() override;
};

}  // namespace swish

// A picture or a plain shape in the UI: panels and buttons are rounded rectangles (no texture),
// icons and art are sprites. Filled images show only part of themselves (bars, cooldown pies).
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace swish {

class UiImage : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Sprite sprite;  // none: a plain shape in `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{1.0f};
    bool shadow = false;
    // Depth for a filled button: the face stands `lip` pixels above a darker copy of itself at the
    // bottom of the box, with a faint light band on its top half; while held it sinks onto the lip.
    float lip = 0.0f;
    // While the control has the focus: a ring of this width in `focusColor` around the face.
    float focusRing = 0.0f;
    glm::vec4 focusColor{0.949f, 0.549f, 0.157f, 1.0f};

    void SetFillAmount(float amount);
    // Sizes the box to the sprite's natural size.
    void SetNativeSize();

    void Populate(UiGeometry& out, const UiRect& rect, float alpha) override;
};

}  // namespace swish

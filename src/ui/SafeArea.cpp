/*
 * Works out the banner strip and the rest of the canvas as rectangles of corner and size, both
 * turning on StripAtTop() so that they never overlap.
 */
#include "ui/SafeArea.h"

namespace swish {

UiRect SafeArea::Strip() {
    const glm::vec2 canvas = UiDesign::canvas();
    return StripAtTop() ? UiRect{{0.0f, canvas.y - k_StripHeight}, {canvas.x, k_StripHeight}}
                        : UiRect{{0.0f, 0.0f}, {canvas.x, k_StripHeight}};
}

UiRect SafeArea::Free() {
    const glm::vec2 canvas = UiDesign::canvas();
    return UiRect{{0.0f, BottomInset()}, {canvas.x, canvas.y - k_StripHeight}};
}

void SafeArea::Stretch(RectTransform* rt) {
    const float bottom = BottomInset(), top = TopInset();
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f});
    // In menus, bottom 100 and top 0 give a height change of -100 and a shift of +50.
    rt->sizeDelta = {0.0f, -(bottom + top)};
    rt->SetAnchoredPosition({0.0f, (bottom - top) / 2.0f});
}

}  // namespace swish

// How the 640 x 960 design layout sits in a window of any size: scaled uniformly to fit, centred,
// with bars on the long side (never stretched). The renderer draws into `viewport`; the pointer
// maps window positions back into design pixels with the origin at the bottom-left.
#pragma once

#include <glm/glm.hpp>

namespace swish {

struct Letterbox {
    glm::vec2 design{640.0f, 960.0f};
    glm::ivec2 window{640, 960};      // window size in its own pixels
    glm::ivec4 viewport{0, 0, 640, 960};  // x, y from the bottom-left, width, height
    float scale = 1.0f;                // window pixels per design pixel

    static Letterbox Fit(glm::ivec2 window, glm::vec2 design = {640.0f, 960.0f});
    // The design layout grown on its short side to the shape of `window`: as wide as the layout
    // with more height on a taller window, as high with more width on a wider one (the ratio is
    // compared in single precision and the grown side rounded down). The UI's canvas takes this
    // size, so screens anchored to its edges reach the window's edges and nothing is stretched.
    static glm::ivec2 GrowToShape(glm::ivec2 window, glm::vec2 design = {640.0f, 960.0f});
    // A screen never taller than the tallest phones (9 : 21): a thinner window shows that shape
    // between bars. A wide one is used whole: the court fills it, the match's corners are its
    // corners and the menus set their cards across it.
    static glm::ivec2 LimitShape(glm::ivec2 screen);
    // The screen in design pixels a window of `window` pixels gets: the layout grown to its shape,
    // within the shapes above. A window and a headless run laid out for a size both use it.
    static glm::ivec2 ScreenFor(glm::ivec2 window) { return LimitShape(GrowToShape(window)); }
    static constexpr float k_TallestShape = 9.0f / 21.0f;

    // A window position (origin top-left, as windowing systems report it) in design pixels with
    // the origin bottom-left, clamped to the layout: a press on a bar lands on the nearest edge.
    glm::vec2 WindowToDesign(glm::vec2 windowPosition) const;
    // The same without the clamp: a point on the bars or outside the window lies outside
    // 0 … design, so a drag that ends there is seen to end off the game's picture.
    glm::vec2 WindowToDesignUnclamped(glm::vec2 windowPosition) const;
    // A design rectangle (x, y, width, height; origin bottom-left) in window pixels, for clipping.
    glm::ivec4 DesignRectToWindow(glm::vec4 rect) const;
};

}  // namespace swish

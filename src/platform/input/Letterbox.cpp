/*
 * Computes where the design layout lies in a window and converts points and rectangles between the
 * two. Fit fills in the scale and the centred viewport, and the conversions then read that stored
 * result, so they are only as current as the last Fit. GrowToShape and LimitShape stand apart from
 * it and work on sizes alone.
 */
#include "platform/input/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace swish {

Letterbox Letterbox::Fit(glm::ivec2 window, glm::vec2 design) {
    Letterbox box;
    box.design = design;
    // A minimized window may report zero; at least one pixel a side keeps the scale above zero and
    // gives the conversions a viewport they can divide by.
    box.window = glm::max(window, glm::ivec2(1));
    box.scale = std::min(box.window.x / design.x, box.window.y / design.y);
    // A 1000 x 1000 window with the default design gives a scale of about 1.042, so 667 x 1000
    // pixels starting at x = 166. The clamp stops rounding from passing the window's edge.
    const int w = std::clamp(static_cast<int>(std::lround(design.x * box.scale)), 1, box.window.x);
    const int h = std::clamp(static_cast<int>(std::lround(design.y * box.scale)), 1, box.window.y);
    box.viewport = {(box.window.x - w) / 2, (box.window.y - h) / 2, w, h};
    return box;
}

glm::ivec2 Letterbox::GrowToShape(glm::ivec2 window, glm::vec2 design) {
    const int w = static_cast<int>(design.x), h = static_cast<int>(design.y);
    if (window.x <= 0 || window.y <= 0) return {w, h};
    const float x = static_cast<float>(window.x) / static_cast<float>(window.y);
    const float layout = design.x / design.y;
    // 1920 x 1080 has a ratio of about 1.778, so a 640 x 960 layout becomes 1706 x 960.
    if (x > layout) return {static_cast<int>(std::floor(design.y * x)), h};
    if (x < layout) return {w, static_cast<int>(std::floor(design.x / x))};
    return {w, h};
}

glm::ivec2 Letterbox::LimitShape(glm::ivec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return screen;
    const float x = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    // 640 x 1600 is 0.4 wide for its height, below 9 / 21, so its height drops to 1493.
    if (x < k_TallestShape) return {screen.x, static_cast<int>(std::floor(static_cast<float>(screen.x) / k_TallestShape))};
    return screen;
}

glm::vec2 Letterbox::WindowToDesignUnclamped(glm::vec2 p) const {
    // Window rows count down from the top; the viewport's y counts up from the bottom.
    const float fromBottom = static_cast<float>(window.y) - p.y;
    return {(p.x - viewport.x) * design.x / viewport.z, (fromBottom - viewport.y) * design.y / viewport.w};
}

glm::vec2 Letterbox::WindowToDesign(glm::vec2 p) const { return glm::clamp(WindowToDesignUnclamped(p), glm::vec2(0.0f), design); }

glm::ivec4 Letterbox::DesignRectToWindow(glm::vec4 r) const {
    // Taken per axis from the rounded viewport, not from scale, so the result agrees with the
    // pointer conversion. Low edges round down and high edges up, so a clip never cuts off a
    // partly covered pixel.
    const float sx = viewport.z / design.x, sy = viewport.w / design.y;
    const int x0 = viewport.x + static_cast<int>(std::floor(r.x * sx));
    const int y0 = viewport.y + static_cast<int>(std::floor(r.y * sy));
    const int x1 = viewport.x + static_cast<int>(std::ceil((r.x + r.z) * sx));
    const int y1 = viewport.y + static_cast<int>(std::ceil((r.y + r.w) * sy));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace swish

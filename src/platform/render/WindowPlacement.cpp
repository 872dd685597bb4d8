/*
 * Computes window rectangles with plain integer arithmetic and keeps no state, so the caller
 * supplies the display areas and border sizes. Sizes and positions going in and out describe the
 * client area; borders are added only to test or centre the whole frame. Restore borrows Fit for
 * its shrinking step, and text from Format reads back through Parse.
 */
#include "platform/render/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace swish {

namespace {

glm::ivec4 Frame(glm::ivec4 client, const WindowPlacement::Borders& b) {
    return {client.x - b.left, client.y - b.top, client.z + b.left + b.right, client.w + b.top + b.bottom};
}

bool Inside(glm::ivec4 inner, glm::ivec4 outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.z <= outer.x + outer.z &&
           inner.y + inner.w <= outer.y + outer.w;
}

// The product is 64-bit because two int extents can multiply past the int range. Rectangles that
// merely touch count as 0.
long long Overlap(glm::ivec4 a, glm::ivec4 b) {
    const long long w = std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

glm::ivec4 WindowPlacement::Fit(glm::ivec4 usable, glm::vec2 shape, Borders b) {
    const int roomW = std::max(1, usable.z - b.left - b.right);
    const int roomH = std::max(1, usable.w - b.top - b.bottom);
    const double ratio = shape.y > 0.0f ? static_cast<double>(shape.x) / shape.y : 1.0;
    // Full width is tried first, then full height if that is too tall. With usable 0,0,1920,1050,
    // a top border of 30 and shape 640x960, height 2880 exceeds 1020, giving 680x1020 at 620,30.
    int w = roomW, h = static_cast<int>(std::floor(roomW / ratio));
    if (h > roomH) {
        h = roomH;
        w = static_cast<int>(std::floor(roomH * ratio));
    }
    // Rounding down can reach 0 for an extreme shape.
    w = std::clamp(w, 1, roomW);
    h = std::clamp(h, 1, roomH);
    const int frameW = w + b.left + b.right, frameH = h + b.top + b.bottom;
    const int x = usable.x + std::max(0, (usable.z - frameW) / 2) + b.left;
    const int y = usable.y + std::max(0, (usable.w - frameH) / 2) + b.top;
    return {x, y, w, h};
}

std::optional<glm::ivec4> WindowPlacement::Restore(glm::ivec4 saved, const std::vector<glm::ivec4>& displays, Borders b) {
    if (saved.z <= 0 || saved.w <= 0) return std::nullopt;
    const glm::ivec4 frame = Frame(saved, b);
    const glm::ivec4* best = nullptr;
    long long most = 0;
    for (const glm::ivec4& d : displays) {
        if (Inside(frame, d)) return saved;
        // Strictly greater, so on a tie the earlier display wins.
        if (const long long o = Overlap(frame, d); o > most) {
            most = o;
            best = &d;
        }
    }
    if (!best) return std::nullopt;
    const glm::ivec4 d = *best;
    glm::ivec4 r = saved;
    const int roomW = d.z - b.left - b.right, roomH = d.w - b.top - b.bottom;
    if (roomW <= 0 || roomH <= 0) return std::nullopt;
    if (r.z > roomW || r.w > roomH) {
        const glm::ivec4 fitted = Fit(d, {static_cast<float>(r.z), static_cast<float>(r.w)}, b);
        r.z = fitted.z;
        r.w = fitted.w;
    }
    // The shrink above keeps each lower bound at or below its upper one, which std::clamp
    // requires.
    r.x = std::clamp(r.x, d.x + b.left, d.x + d.z - b.right - r.z);
    r.y = std::clamp(r.y, d.y + b.top, d.y + d.w - b.bottom - r.w);
    return r;
}

std::string WindowPlacement::Format(glm::ivec4 r) {
    std::ostringstream out;
    out << r.x << ' ' << r.y << ' ' << r.z << ' ' << r.w;
    return out.str();
}

std::optional<glm::ivec4> WindowPlacement::Parse(const std::string& text) {
    std::istringstream in(text);
    glm::ivec4 r;
    if (!(in >> r.x >> r.y >> r.z >> r.w)) return std::nullopt;
    // Any further word after the four numbers rejects the text.
    std::string rest;
    if (in >> rest) return std::nullopt;
    if (r.z <= 0 || r.w <= 0 || r.z > 100000 || r.w > 100000) return std::nullopt;
    return r;
}

}  // namespace swish

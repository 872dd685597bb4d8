/*
 * Turns boxes, triangles, rings, pies and shadows into vertex lists grouped by texture. Each shape
 * asks For() for the piece to append to; consecutive shapes with the same texture share one, and
 * plain coloured shapes use a null texture. Filled and outlined rounded boxes both take their edge
 * from RoundedOutlinePoints, and Shadow stacks several filled ones.
 */
#include "platform/ui/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace swish {

namespace {
// Steps per quarter turn, 15 degrees each. Both ends of an arc are kept, so a corner has 7 points
// and a rounded outline 28.
constexpr int kCornerSegments = 6;
}

// Compares only the last piece, so textures A, B, A make three pieces and the order of the calls
// is kept. The reference holds until a later call adds a piece, which may move the vector's
// storage.
UiPiece& UiGeometry::For(const std::shared_ptr<const Image>& texture) {
    if (_pieces.empty() || _pieces.back().texture != texture) _pieces.push_back(UiPiece{texture, {}});
    return _pieces.back();
}

void UiGeometry::Quad(const UiRect& r, glm::vec4 color, const std::shared_ptr<const Image>& texture, glm::vec4 uv) {
    auto& v = For(texture).vertices;
    const glm::vec2 a = r.min, c = r.max();
    const glm::vec2 b{c.x, a.y}, d{a.x, c.y};
    // Texture v runs from the top of the image; the screen's y runs up.
    const UiVertex va{a, {uv.x, uv.w}, color}, vb{b, {uv.z, uv.w}, color}, vc{c, {uv.z, uv.y}, color},
        vd{d, {uv.x, uv.y}, color};
    // Two triangles split along the diagonal from a to c, both counter-clockwise.
    v.insert(v.end(), {va, vb, vc, va, vc, vd});
}

void UiGeometry::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
    auto& v = For(nullptr).vertices;
    v.insert(v.end(), {UiVertex{a, {0, 0}, color}, UiVertex{b, {0, 0}, color}, UiVertex{c, {0, 0}, color}});
}

// The size must not be negative, as std::clamp needs its upper bound at or above zero. A radius of
// 100 on an 80 x 40 box becomes 20.
std::vector<glm::vec2> RoundedOutlinePoints(const UiRect& r, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(r.size.x, r.size.y) * 0.5f);
    std::vector<glm::vec2> pts;
    // Half a pixel or less counts as square: 4 points instead of 28, which RoundedOutline has to
    // allow for.
    if (radius <= 0.5f) {
        pts = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
        return pts;
    }
    const glm::vec2 centres[4] = {{r.max().x - radius, r.min.y + radius},
                                  {r.max().x - radius, r.max().y - radius},
                                  {r.min.x + radius, r.max().y - radius},
                                  {r.min.x + radius, r.min.y + radius}};
    constexpr float kPi = std::numbers::pi_v<float>;
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0, the lower right, sweeps from -90 to 0 degrees, and each next corner starts
        // where the last one ended. The order of `centres` must match this, or the outline crosses
        // itself.
        const float start = -kPi / 2.0f + corner * kPi / 2.0f;
        for (int s = 0; s <= kCornerSegments; ++s) {
            const float a = start + (kPi / 2.0f) * s / kCornerSegments;
            pts.push_back(centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    return pts;
}

void UiGeometry::RoundedRect(const UiRect& r, float radius, glm::vec4 color) {
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    if (radius <= 0.5f) {
        Quad(r, color);
        return;
    }
    const std::vector<glm::vec2> pts = RoundedOutlinePoints(r, radius);
    const glm::vec2 c = r.center();
    auto& v = For(nullptr).vertices;
    // A fan from the centre, which works because the outline is convex; the modulo joins the last
    // point to the first.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        v.insert(v.end(), {UiVertex{c, {0, 0}, color}, UiVertex{a, {0, 0}, color}, UiVertex{b, {0, 0}, color}});
    }
}

void UiGeometry::RoundedOutline(const UiRect& r, float radius, float width, glm::vec4 color) {
    if (width <= 0.0f || r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    const std::vector<glm::vec2> outer = RoundedOutlinePoints(r, radius);
    const UiRect in{r.min + glm::vec2(width), glm::max(r.size - glm::vec2(2.0f * width), glm::vec2(0.0f))};
    const float innerRadius = std::max(0.0f, radius - width);
    std::vector<glm::vec2> inner = RoundedOutlinePoints(in, innerRadius);
    // Both lists have the same count only when both are rounded or both square.
    if (inner.size() != outer.size()) {
        // Happens when the inset uses up the radius: radius 3 and width 3 give 28 outer points but
        // 4 inner ones. Pulling each outer point towards the centre keeps the two lists matched
        // index by index. For a 100 x 40 box and width 4, x shrinks by 46/50 and y by 16/20, so
        // the straight sides still end up 4 pixels in.
        inner.clear();
        for (const glm::vec2& p : outer) {
            const glm::vec2 c = r.center();
            const glm::vec2 d = p - c;
            const glm::vec2 half = r.size * 0.5f;
            inner.push_back(c + d * glm::vec2(std::max(0.0f, half.x - width) / std::max(half.x, 1e-3f),
                                              std::max(0.0f, half.y - width) / std::max(half.y, 1e-3f)));
        }
    }
    auto& v = For(nullptr).vertices;
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t j = (i + 1) % outer.size();
        const UiVertex o0{outer[i], {0, 0}, color}, o1{outer[j], {0, 0}, color}, i0{inner[i], {0, 0}, color},
            i1{inner[j], {0, 0}, color};
        v.insert(v.end(), {o0, o1, i1, o0, i1, i0});
    }
}

void UiGeometry::Pie(const UiRect& r, float amount, bool clockwise, bool round, glm::vec4 color,
                     const std::shared_ptr<const Image>& texture, glm::vec4 uv) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    constexpr float kPi = std::numbers::pi_v<float>;
    // A full turn gets 48 slices and a quarter 12, so a slice spans about 7.5 degrees; tiny
    // amounts still get two.
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * 48)));
    const glm::vec2 c = r.center();
    const glm::vec2 half = r.size * 0.5f;
    // Points on the rectangle's edge along a ray from the centre, so a square picture fills as a pie.
    auto edge = [&](float a) {
        // Sine for x and cosine for y put angle 0 at the top and make growing angles run
        // clockwise.
        const glm::vec2 d{std::sin(a), std::cos(a)};
        if (round) return c + d * half;
        // The nearer of the two edges the ray meets; 1e9 stands for an edge it runs parallel to.
        // With half sizes 50 and 20 at 45 degrees, the distances are 70.7 and 28.3, so the point
        // is (20, 20) from the centre.
        const float k = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                                 std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
        return c + d * k;
    };
    auto uvOf = [&](glm::vec2 p) {
        // Texture coordinates follow the place in the whole box, so a growing pie uncovers the
        // picture without stretching it.
        const glm::vec2 f = (p - r.min) / glm::max(r.size, glm::vec2(1e-6f));
        return glm::vec2(uv.x + (uv.z - uv.x) * f.x, uv.w + (uv.y - uv.w) * f.y);
    };
    auto& v = For(texture).vertices;
    const float sign = clockwise ? 1.0f : -1.0f;
    for (int i = 0; i < steps; ++i) {
        const float a0 = sign * 2.0f * kPi * amount * i / steps;
        const float a1 = sign * 2.0f * kPi * amount * (i + 1) / steps;
        const glm::vec2 p0 = edge(a0), p1 = edge(a1);
        v.insert(v.end(), {UiVertex{c, uvOf(c), color}, UiVertex{p0, uvOf(p0), color}, UiVertex{p1, uvOf(p1), color}});
    }
}

void UiGeometry::Shadow(const UiRect& r, float radius, float spread, glm::vec4 color) {
    constexpr int kLayers = 4;
    // Largest layer first. A spread of 8 grows the box by 8, 6, 4 and 2 and moves each layer down
    // 2.8. Each has a fifth of the colour's alpha, so where all four overlap an opaque colour
    // blends to about 0.59, fading in steps outwards.
    for (int i = kLayers; i >= 1; --i) {
        const float grow = spread * i / kLayers;
        const UiRect s{r.min - glm::vec2(grow) + glm::vec2(0.0f, -spread * 0.35f), r.size + glm::vec2(2.0f * grow)};
        glm::vec4 c = color;
        c.a *= 1.0f / (kLayers + 1);
        RoundedRect(s, radius + grow, c);
    }
}

}  // namespace swish

/*
 * Paints the chart by working out, for each pixel, the court point in metres and layering colours
 * over it: floor, cell, seam, court lines, then board, bracket and ring. Later layers cover
 * earlier ones, so the lines stay visible across filled cells. Shapes are given as distances in
 * metres, which Band turns into edges one pixel soft, so the drawing stays sharp at different
 * widths.
 */
#include "art/ShotChartArt.h"

#include <algorithm>
#include <cmath>

#include "art/Painting.h"

namespace swish::art {

namespace {

// The court's markings in metres, from the ring's centre.
constexpr float k_LineHalf = 0.04f;
// The arc's radius is larger than the corner lines' distance, so the two meet in front of the
// ring; CourtLines works out where.
constexpr float k_ThreeRadius = 6.75f;
constexpr float k_ThreeSide = 6.6f;  // the corner lines' distance from the middle
constexpr float k_KeyHalf = 2.45f;
constexpr float k_FreeThrowY = 4.225f;
constexpr float k_CircleRadius = 1.8f;
constexpr float k_NoChargeRadius = 1.25f;
// Behind the ring's centre by its radius of 0.225 plus a gap of 0.15.
constexpr float k_BoardY = -0.375f;
constexpr float k_BoardHalf = 0.9f;
constexpr float k_RingRadius = 0.225f;

// Distance from p to the segment from a to b: p is projected on the line and the projection is
// clamped to the ends, which rounds them off. The tiny minimum avoids dividing by zero when a
// equals b; the result is then the distance to that point.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

// Distance from p to the nearest painted line of the court.
float CourtLines(glm::vec2 p, const ShotChartLayout& l) {
    // Moved in by half a line, to -1.535, so that the full width of the line lies inside the
    // picture. The sidelines are moved in the same way.
    const float baseline = -ShotChartLayout::k_BehindRing + k_LineHalf;
    float d = std::abs(p.y - baseline);
    d = std::min(d, std::abs(std::abs(p.x) - (l.halfWidth - k_LineHalf)));
    // The key and the free-throw line.
    d = std::min(d, Segment(p, {-k_KeyHalf, baseline}, {-k_KeyHalf, k_FreeThrowY}));
    d = std::min(d, Segment(p, {k_KeyHalf, baseline}, {k_KeyHalf, k_FreeThrowY}));
    d = std::min(d, Segment(p, {-k_KeyHalf, k_FreeThrowY}, {k_KeyHalf, k_FreeThrowY}));
    // The free-throw circle, its half inside the key left out as on most courts.
    const float circle = std::abs(glm::length(p - glm::vec2(0.0f, k_FreeThrowY)) - k_CircleRadius);
    if (p.y >= k_FreeThrowY) d = std::min(d, circle);
    // The three-point line: straight corners, then the arc.
    const float cornerEnd = std::sqrt(k_ThreeRadius * k_ThreeRadius - k_ThreeSide * k_ThreeSide);
    // cornerEnd is sqrt(6.75² - 6.6²), about 1.415 m, the height at which the arc is 6.6 m from
    // the middle. The corner lines stop there and the arc is drawn from there on, so they join
    // without a step.
    d = std::min(d, Segment(p, {-k_ThreeSide, baseline}, {-k_ThreeSide, cornerEnd}));
    d = std::min(d, Segment(p, {k_ThreeSide, baseline}, {k_ThreeSide, cornerEnd}));
    if (p.y >= cornerEnd) d = std::min(d, std::abs(glm::length(p) - k_ThreeRadius));
    if (p.y >= 0.0f) d = std::min(d, std::abs(glm::length(p) - k_NoChargeRadius));
    return d;
}

}  // namespace

std::shared_ptr<Image> PaintShotChart(const ShotChartLayout& layout, const std::vector<glm::vec4>& cellColours,
                                      int widthPx) {
    const ShotChartLayout l = layout;
    const int w = std::max(16, widthPx);
    // The height follows from the width: with the default layout, 1000 pixels wide gives 605 high.
    // The minimums keep a tiny or negative width from producing an empty picture.
    const int h = std::max(8, static_cast<int>(std::lround(static_cast<float>(w) * l.height() / l.width())));
    const float pixel = l.width() / static_cast<float>(w);  // metres per pixel: the edges' softness
    const std::vector<glm::vec4> colours = cellColours;
    const float cellW = l.width() / static_cast<float>(std::max(1, l.columns));
    const float cellD = l.depth / static_cast<float>(std::max(1, l.rows));
    const glm::vec4 floor = Hex(0x1B2A4A);
    const glm::vec4 behind = Hex(0x16223D);
    const glm::vec4 line = Hex(0xFFFFFF, 0.78f);
    const glm::vec4 gap = Hex(0x0B132B, 0.85f);
    const glm::vec4 ring = Hex(0xF28C28);
    const glm::vec4 board = Hex(0xE8EEF7);

    return Paint(w, h, [=](float u, float v) {
        // The inverse of ShotChartLayout::Uv; the two must change together, or texts placed with
        // Uv drift off their cells.
        const glm::vec2 p{u * l.width() - l.halfWidth, v * l.height() - ShotChartLayout::k_BehindRing};
        glm::vec4 c = p.y < 0.0f ? behind : floor;
        if (p.y >= 0.0f && p.y < l.depth) {
            // With the default 9 × 5 grid, the point (0, 2) falls in column 4 (7.5 / 1.667) and
            // row 1 (2 / 1.5), so index 13. The clamp catches rounding at the far edges.
            const int column = std::clamp(static_cast<int>((p.x + l.halfWidth) / cellW), 0, l.columns - 1);
            const int row = std::clamp(static_cast<int>(p.y / cellD), 0, l.rows - 1);
            const std::size_t index = static_cast<std::size_t>(column + row * l.columns);
            // When fewer colours than cells are given, the remaining cells show bare floor.
            if (index < colours.size()) {
                glm::vec4 cell = colours[index];
                cell.a *= 0.82f;
                c = Over(c, cell);
            }
            // A thin dark seam between cells keeps neighbours of one colour apart.
            const float fx = std::fmod(p.x + l.halfWidth, cellW), fy = std::fmod(p.y, cellD);
            // Distance to the nearest side of the cell, so neighbouring cells each paint their
            // half of the seam.
            const float edge = std::min({fx, cellW - fx, fy, cellD - fy});
            c = Over(c, glm::vec4(glm::vec3(gap), gap.a * Band(edge, pixel * 0.8f, pixel)));
        }
        c = Over(c, glm::vec4(glm::vec3(line), line.a * Band(CourtLines(p, l), k_LineHalf, pixel)));
        // The board, the bracket and the ring.
        const float boardD = Segment(p, {-k_BoardHalf, k_BoardY}, {k_BoardHalf, k_BoardY});
        c = Over(c, glm::vec4(glm::vec3(board), Band(boardD, 0.06f, pixel)));
        const float bracket = Segment(p, {0.0f, k_BoardY}, {0.0f, -k_RingRadius});
        c = Over(c, glm::vec4(glm::vec3(ring), Band(bracket, 0.04f, pixel)));
        c = Over(c, glm::vec4(glm::vec3(ring), Band(std::abs(glm::length(p) - k_RingRadius), 0.05f, pixel)));
        return glm::vec4(glm::vec3(c), 1.0f);
    });
}

}  // namespace swish::art

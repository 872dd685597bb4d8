// The shot chart's picture: the half court seen from above with the hoop at the top (its lines,
// the board and the ring), a grid over the floor in front of the hoop, each cell filled in the
// colour it is given. Texts (the counts in the cells) are laid over it by the UI.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace swish::art {

struct ShotChartLayout {
    int columns = 9;
    int rows = 5;
    float halfWidth = 7.5f;  // metres, ring to sideline: the picture's width is the court's
    float depth = 7.5f;      // metres the grid reaches out from the ring
    // The floor behind the ring shown above the grid, down to the baseline.
    static constexpr float k_BehindRing = 1.575f;

    float width() const { return 2.0f * halfWidth; }
    float height() const { return depth + k_BehindRing; }
    // Where a court point (metres, origin under the ring, y out from the hoop) lies on the
    // picture, 0…1 from the top left.
    glm::vec2 Uv(glm::vec2 court) const {
        return {(court.x + halfWidth) / width(), (court.y + k_BehindRing) / height()};
    }
};

// One colour per cell, column + row × columns, row 0 next to the hoop; a picture `widthPx` wide
// with the court's proportions.
std::shared_ptr<Image> PaintShotChart(const ShotChartLayout& layout, const std::vector<glm::vec4>& cellColours,
                                      int widthPx);

}  // namespace swish::art

// Triangle building for UI graphics, in the graphic's own frame (pivot at the origin). The UI
// system transforms the result to design pixels and hands it to the renderer.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/UiDrawList.h"
#include "platform/ui/RectTransform.h"

namespace swish {

// One texture's worth of triangles.
struct UiPiece {
    std::shared_ptr<const Image> texture;
    std::vector<UiVertex> vertices;
};

class UiGeometry {
public:
    // The piece for `texture`, starting a new one when the texture changes.
    UiPiece& For(const std::shared_ptr<const Image>& texture);
    std::vector<UiPiece>& pieces() { return _pieces; }
    const std::vector<UiPiece>& pieces() const { return _pieces; }
    void Clear() { _pieces.clear(); }

    // uv: (u0, v0, u1, v1), v from the top of the image.
    void Quad(const UiRect& r, glm::vec4 color, const std::shared_ptr<const Image>& texture = nullptr,
              glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f});
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);
    // Filled rectangle with rounded corners (radius clamped to half the shorter side).
    void RoundedRect(const UiRect& r, float radius, glm::vec4 color);
    // A ring of `width` just inside the edge of a rounded rectangle.
    void RoundedOutline(const UiRect& r, float radius, float width, glm::vec4 color);
    // A pie of the rectangle (or of the ellipse inside it, when `round`) from 12 o'clock, `amount`
    // (0..1) of a full turn.
    void Pie(const UiRect& r, float amount, bool clockwise, bool round, glm::vec4 color,
             const std::shared_ptr<const Image>& texture = nullptr, glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // A soft shadow: translucent rounded rectangles growing outwards.
    void Shadow(const UiRect& r, float radius, float spread, glm::vec4 color);

private:
    std::vector<UiPiece> _pieces;
};

// Points around a rounded rectangle, counter-clockwise; shared by fill and outline.
std::vector<glm::vec2> RoundedOutlinePoints(const UiRect& r, float radius);

}  // namespace swish

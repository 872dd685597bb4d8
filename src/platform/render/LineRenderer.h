// Thin ribbons through points, always turned to face the camera: the net's cords, ball trails,
// aiming guides. One renderer holds any number of strips and is drawn as one batch.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class LineRenderer : public Behaviour {
public:
    // Points of each strip, in the object's local space unless useWorldSpace.
    std::vector<std::vector<glm::vec3>> strips;
    bool useWorldSpace = false;
    float startWidth = 0.02f;  // metres, at the first point of a strip
    float endWidth = 0.02f;    // … and at the last
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    BlendMode blend = BlendMode::Alpha;
    bool lit = true;  // shaded by the scene's light, so white cords are not flat stickers

    void SetPositions(std::vector<glm::vec3> points) { strips = {std::move(points)}; }
    std::size_t segmentCount() const;
};

}  // namespace swish

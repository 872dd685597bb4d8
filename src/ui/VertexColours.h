// Vertex positions and the colours written for them, shared between a colour effect and the mesh
// that draws it (the mesh reads `colors` whenever `version` changes).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace swish {

struct VertexColours {
    std::vector<glm::vec3> positions;  // in the mesh's own frame
    std::vector<glm::vec4> colors;
    std::uint32_t version = 0;
};

// The cycling colour for time `t` at distance `d`: (|sin(t + d)|, |sin(d + 0.45 t)|, |sin(d + 1.2 t)|).
glm::vec4 CyclingColour(float t, float d);

}  // namespace swish

// Draws a mesh with a material at its object's transform. Balls and other round things can cast
// a soft round blob shadow on the floor (RenderSettings::shadowPlaneY): cheap, and it reads well
// from the shooter's camera.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class MeshRenderer : public Behaviour {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)), material(std::move(mat)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    glm::vec4 tint{1.0f};  // per renderer, times the material's colour (fading one object out)
    bool castShadow = false;
    float shadowRadius = 0.0f;  // 0: from the mesh's size
    int sortingOrder = 0;       // among transparent renderers at the same distance

    // World-space centre and radius of the mesh's bounds.
    glm::vec3 WorldCentre() const;
    float WorldRadius() const;
};

}  // namespace swish

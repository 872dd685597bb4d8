/*
 * Derives a world-space centre and radius from the mesh's local bounds and the object's transform;
 * nothing is cached, so each call scans the vertices again.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/runtime/Transform.h"

namespace swish {

glm::vec3 MeshRenderer::WorldCentre() const {
    if (!mesh) return transform()->position();
    return transform()->TransformPoint((mesh->boundsMin() + mesh->boundsMax()) * 0.5f);
}

float MeshRenderer::WorldRadius() const {
    if (!mesh) return 0.0f;
    const glm::vec3 s = glm::abs(transform()->lossyScale());
    // Half the scaled box's diagonal: a 2 x 2 x 2 box at scale 1 gives about 1.73. The absolute
    // scale keeps mirrored objects from giving negative extents.
    const glm::vec3 half = (mesh->boundsMax() - mesh->boundsMin()) * 0.5f * s;
    return glm::length(half);
}

}  // namespace swish

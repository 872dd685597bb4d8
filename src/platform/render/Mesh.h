// Triangle meshes in memory, and the procedural shapes the game's art is built from. Meshes are
// shared (std::shared_ptr) between renderers; the renderer uploads one once and again whenever its
// `version` changes. Static scenery is merged into few meshes with Append, so a court is drawn in
// a handful of batches even on a software rasteriser.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace swish {

struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;     // (0,0) is the top-left of a texture
    std::vector<glm::vec4> colors;  // multiplied with the material; white when absent
    std::vector<std::uint32_t> indices;  // triangles; each faces where cross(b - a, c - a) points

    std::uint64_t id = NextId();
    std::uint32_t version = 0;  // bump after changing the arrays

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    // Adds `other` moved by `transform` (normals follow), painted `color` times its own colours.
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f), glm::vec4 color = glm::vec4(1.0f));
    // Fills missing normals, uvs and colours so every array matches `positions`.
    void Complete();

    // Shapes centred on the origin. `stacks`/`slices`/`sides` keep them low-poly by default.
    static std::shared_ptr<Mesh> Sphere(float radius, int stacks = 10, int slices = 16);
    // A ring lying flat (in the x-z plane): `radius` to the tube's centre, `tube` its thickness.
    static std::shared_ptr<Mesh> Torus(float radius, float tube, int segments = 24, int sides = 6);
    static std::shared_ptr<Mesh> Box(glm::vec3 size);
    // A flat rectangle in the x-z plane facing +y; uv (0,0) at its far-left corner (-x, +z).
    static std::shared_ptr<Mesh> Plane(glm::vec2 size);
    // Upright, base at y = -height/2.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int slices = 12, bool capped = true);
    static std::shared_ptr<Mesh> Cone(float radius, float height, int slices = 12);
    // A rectangle in the x-y plane facing -z (towards a camera looking down +z).
    static std::shared_ptr<Mesh> Quad(glm::vec2 size);

    static std::uint64_t NextId() {
        static std::uint64_t next = 0;
        return ++next;
    }
};

}  // namespace swish

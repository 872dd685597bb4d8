// The procedural shapes: every triangle faces outwards (the renderer culls the others, so a
// flipped face is a hole in the court), and merging keeps faces and normals right.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"

namespace swish {
namespace {

// The fraction of triangles whose facing (cross(b - a, c - a)) points away from `inside`.
float OutwardShare(const Mesh& m, glm::vec3 inside, bool flat = false) {
    int out = 0, total = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-9f) continue;  // the sphere's poles have empty slivers
        const glm::vec3 centre = (a + b + c) / 3.0f;
        // Faces must also agree with their vertex normals, which the lighting uses.
        const glm::vec3 vn = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        ++total;
        if ((flat || glm::dot(n, centre - inside) > 0.0f) && glm::dot(n, vn) > 0.0f) ++out;
    }
    return total ? static_cast<float>(out) / total : 0.0f;
}

TEST(MeshTest, ShapesFaceOutwards) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        std::size_t triangles;
    };
    const Case cases[] = {
        {"sphere", Mesh::Sphere(1.0f, 6, 8), 6 * 8 * 2 - 2 * 8},  // one triangle per quad at the poles
        {"box", Mesh::Box({1, 2, 3}), 12},
        {"cylinder", Mesh::Cylinder(0.5f, 2.0f, 10), 10 * 2 + 10 * 2},
        {"cone", Mesh::Cone(0.5f, 2.0f, 10), 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mesh->triangleCount(), c.triangles) << c.name;
        EXPECT_FLOAT_EQ(OutwardShare(*c.mesh, glm::vec3(0.0f)), 1.0f) << c.name;
    }
    // A torus faces away from the circle through its tube.
    const auto torus = Mesh::Torus(1.0f, 0.1f, 12, 6);
    int out = 0;
    for (std::size_t i = 0; i < torus->indices.size(); i += 3) {
        const glm::vec3 a = torus->positions[torus->indices[i]], b = torus->positions[torus->indices[i + 1]],
                        c = torus->positions[torus->indices[i + 2]];
        const glm::vec3 centre = (a + b + c) / 3.0f;
        const glm::vec3 ring = glm::normalize(glm::vec3(centre.x, 0.0f, centre.z));
        if (glm::dot(glm::cross(b - a, c - a), centre - ring) > 0.0f) ++out;
    }
    EXPECT_EQ(out, static_cast<int>(torus->triangleCount()));
}

TEST(MeshTest, FlatShapesFaceTheirNormal) {
    const auto plane = Mesh::Plane({2, 4});
    const auto quad = Mesh::Quad({2, 1});
    for (std::size_t i = 0; i < plane->indices.size(); i += 3) {
        const glm::vec3 a = plane->positions[plane->indices[i]], b = plane->positions[plane->indices[i + 1]],
                        c = plane->positions[plane->indices[i + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "the floor faces up";
    }
    for (std::size_t i = 0; i < quad->indices.size(); i += 3) {
        const glm::vec3 a = quad->positions[quad->indices[i]], b = quad->positions[quad->indices[i + 1]],
                        c = quad->positions[quad->indices[i + 2]];
        EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f) << "a quad faces -z, towards a camera looking down +z";
    }
    EXPECT_EQ(plane->uvs[0], glm::vec2(0, 0));
    EXPECT_EQ(plane->positions[0], glm::vec3(-1, 0, 2)) << "uv (0,0) at the far-left corner";
}

TEST(MeshTest, AppendMovesPaintsAndKeepsMirroredPartsFacingOut) {
    Mesh merged;
    const auto box = Mesh::Box({1, 1, 1});
    merged.Append(*box, glm::translate(glm::mat4(1.0f), {5, 0, 0}), glm::vec4(1, 0, 0, 1));
    merged.Append(*box, glm::scale(glm::mat4(1.0f), {-1, 1, 1}));  // mirrored
    ASSERT_EQ(merged.vertexCount(), 2 * box->vertexCount());
    ASSERT_EQ(merged.triangleCount(), 2 * box->triangleCount());
    EXPECT_EQ(merged.colors[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(merged.colors.back(), glm::vec4(1.0f));
    EXPECT_NEAR(merged.boundsMax().x, 5.5f, 1e-5f);
    Mesh first, second;
    first.Append(*box, glm::translate(glm::mat4(1.0f), {5, 0, 0}));
    second.Append(*box, glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
    EXPECT_FLOAT_EQ(OutwardShare(first, {5, 0, 0}), 1.0f);
    EXPECT_FLOAT_EQ(OutwardShare(second, {0, 0, 0}), 1.0f);
    EXPECT_GT(merged.version, 0u);
}

}  // namespace
}  // namespace swish

/*
 * Builds indexed triangle meshes, measures their bounds and merges one into another. The shape
 * generators write corners through Vertex, which keeps the four vertex arrays equal in length, and
 * join them by index, wound so that cross(b - a, c - a) points outwards. Sphere, torus and
 * cylinder sides repeat their first column of vertices at the end, because the texture seam needs
 * u = 0 and u = 1 at the same place. Append first evens out its own arrays with Complete, so that
 * new entries line up with their positions.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace swish {

namespace {

// Emits the two triangles of a quad a-b-c-d (in order around it) facing along cross(b - a, d - a).
void Quad4(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Adds a white vertex to all four arrays at once and returns its index; pushing to only some of
// them would shift the data of later vertices.
std::uint32_t Vertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.colors.emplace_back(1.0f);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

}  // namespace

// Starts from the first vertex rather than zero: points between x = 5 and x = 7 must give 5, not
// 0. An empty mesh gives the origin, here and in boundsMax.
glm::vec3 Mesh::boundsMin() const {
    glm::vec3 r(0.0f);
    if (positions.empty()) return r;
    r = positions[0];
    for (const auto& p : positions) r = glm::min(r, p);
    return r;
}

glm::vec3 Mesh::boundsMax() const {
    glm::vec3 r(0.0f);
    if (positions.empty()) return r;
    r = positions[0];
    for (const auto& p : positions) r = glm::max(r, p);
    return r;
}

// resize keeps existing entries and fills only the tail, but it also cuts arrays longer than
// `positions`. The version is left alone.
void Mesh::Complete() {
    const std::size_t n = positions.size();
    normals.resize(n, glm::vec3(0, 1, 0));
    uvs.resize(n, glm::vec2(0.0f));
    colors.resize(n, glm::vec4(1.0f));
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, glm::vec4 color) {
    Complete();
    // Taken before any vertex is added: index i of `other` becomes base + i, so appending one
    // 24-vertex box to another turns 0..23 into 24..47.
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // turns the direction (1, 1, 0) into (0.5, 1, 0), still at right angles to the stretched
    // surface. The transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns every triangle inside out; swap two corners to keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        const glm::vec3 n = i < other.normals.size() ? other.normals[i] : glm::vec3(0, 1, 0);
        normals.push_back(glm::normalize(normalMatrix * n));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
        colors.push_back(color * (i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f)));
    }
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const std::uint32_t a = base + other.indices[i], b = base + other.indices[i + 1], c = base + other.indices[i + 2];
        if (mirrored) indices.insert(indices.end(), {a, c, b});
        else indices.insert(indices.end(), {a, b, c});
    }
    ++version;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int stacks, int slices) {
    auto m = std::make_shared<Mesh>();
    // At least two stacks: with one, the pole checks below would leave out both triangles of every
    // quad.
    stacks = std::max(stacks, 2);
    slices = std::max(slices, 3);
    for (int i = 0; i <= stacks; ++i) {
        const float v = static_cast<float>(i) / stacks;
        const float phi = v * glm::pi<float>();  // 0 at the top
        for (int j = 0; j <= slices; ++j) {
            const float u = static_cast<float>(j) / slices;
            const float theta = u * glm::two_pi<float>();
            const glm::vec3 n{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
            Vertex(*m, n * radius, n, {u, v});
        }
    }
    const int row = slices + 1;
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            // With 16 slices a row has 17 vertices, so i = 1, j = 2 gives a = 19, b = 20, c = 37,
            // d = 36.
            const auto a = static_cast<std::uint32_t>(i * row + j), b = a + 1;
            const auto c = static_cast<std::uint32_t>((i + 1) * row + j + 1), d = c - 1;
            // Around the quad: a (top-left), d (bottom-left), c, b, facing outwards. At the poles
            // one of the two triangles has no area; it is left out.
            if (i > 0) m->indices.insert(m->indices.end(), {a, c, b});
            if (i + 1 < stacks) m->indices.insert(m->indices.end(), {a, d, c});
        }
    return m;
}

// `tube` is used as the tube's radius: radius 1 and tube 0.25 make a ring from 0.75 to 1.25 around
// the axis. i goes round the ring and j round the tube.
std::shared_ptr<Mesh> Mesh::Torus(float radius, float tube, int segments, int sides) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / segments;
        const float a = u * glm::two_pi<float>();
        const glm::vec3 centre{std::cos(a) * radius, 0.0f, std::sin(a) * radius};
        const glm::vec3 out{std::cos(a), 0.0f, std::sin(a)};
        for (int j = 0; j <= sides; ++j) {
            const float v = static_cast<float>(j) / sides;
            const float b = v * glm::two_pi<float>();
            const glm::vec3 n = out * std::cos(b) + glm::vec3(0, 1, 0) * std::sin(b);
            Vertex(*m, centre + n * tube, n, {u, v});
        }
    }
    const int row = sides + 1;
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            const auto a = static_cast<std::uint32_t>(i * row + j), b = a + 1;
            const auto c = static_cast<std::uint32_t>((i + 1) * row + j + 1), d = c - 1;
            Quad4(*m, a, b, c, d);
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    struct Face {
        glm::vec3 n, u, v;  // normal and the two in-plane axes, u × v = n
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    // Each face gets its own four corners, 24 in all, because a shared corner could hold only one
    // normal and one uv. For size (2, 4, 6) the +x face has its corner a at (1, -2, -3).
    for (const Face& f : faces) {
        const glm::vec3 c = f.n * h, du = f.u * h, dv = f.v * h;
        const auto a = Vertex(*m, c - du - dv, f.n, {0, 1});
        const auto b = Vertex(*m, c + du - dv, f.n, {1, 1});
        const auto cc = Vertex(*m, c + du + dv, f.n, {1, 0});
        const auto d = Vertex(*m, c - du + dv, f.n, {0, 0});
        Quad4(*m, a, b, cc, d);
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::Plane(glm::vec2 size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 n{0, 1, 0};
    const auto a = Vertex(*m, {-h.x, 0, h.y}, n, {0, 0});
    const auto b = Vertex(*m, {h.x, 0, h.y}, n, {1, 0});
    const auto c = Vertex(*m, {h.x, 0, -h.y}, n, {1, 1});
    const auto d = Vertex(*m, {-h.x, 0, -h.y}, n, {0, 1});
    Quad4(*m, a, b, c, d);
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad(glm::vec2 size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 n{0, 0, -1};
    const auto a = Vertex(*m, {-h.x, h.y, 0}, n, {0, 0});
    const auto b = Vertex(*m, {h.x, h.y, 0}, n, {1, 0});
    const auto c = Vertex(*m, {h.x, -h.y, 0}, n, {1, 1});
    const auto d = Vertex(*m, {-h.x, -h.y, 0}, n, {0, 1});
    // a to b runs along +x and a to d along -y, whose cross product is -z.
    Quad4(*m, a, b, c, d);
    return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int slices, bool capped) {
    auto m = std::make_shared<Mesh>();
    slices = std::max(slices, 3);
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    for (int j = 0; j <= slices; ++j) {
        const float u = static_cast<float>(j) / slices;
        const float a = u * glm::two_pi<float>();
        const glm::vec3 n{std::sin(a), 0.0f, std::cos(a)};
        Vertex(*m, n * radius + glm::vec3(0, y1, 0), n, {u, 0});
        Vertex(*m, n * radius + glm::vec3(0, y0, 0), n, {u, 1});
    }
    for (int j = 0; j < slices; ++j) {
        // Vertices alternate top and bottom, so j = 1 joins 2 and 3 to 4 and 5 of the next column.
        const auto t0 = static_cast<std::uint32_t>(2 * j), b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
        Quad4(*m, t0, b0, b1, t1);
    }
    if (capped) {
        for (int side = 0; side < 2; ++side) {
            const float y = side == 0 ? y1 : y0;
            const glm::vec3 n{0, side == 0 ? 1.0f : -1.0f, 0};
            // The caps need vertices of their own, since the side's normals point outwards and not
            // along y. Their uvs cut a circle out of the texture.
            const auto centre = Vertex(*m, {0, y, 0}, n, {0.5f, 0.5f});
            const auto first = static_cast<std::uint32_t>(m->positions.size());
            for (int j = 0; j <= slices; ++j) {
                const float a = static_cast<float>(j) / slices * glm::two_pi<float>();
                Vertex(*m, {std::sin(a) * radius, y, std::cos(a) * radius}, n,
                       {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
            }
            for (int j = 0; j < slices; ++j) {
                const std::uint32_t p = first + j, q = first + j + 1;
                // Increasing angle turns from +z towards +x, which faces up.
                if (side == 0) m->indices.insert(m->indices.end(), {centre, p, q});
                else m->indices.insert(m->indices.end(), {centre, q, p});
            }
        }
    }
    return m;
}

// The base is left open. Each slice has three vertices of its own and spans the full width of the
// texture.
std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int slices) {
    auto m = std::make_shared<Mesh>();
    slices = std::max(slices, 3);
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    // The normal rises by radius / height for each unit outwards: with radius 1 and height 2 the
    // side runs along (1, -2), and (1, 0.5) is at right angles to it. The height must not be zero.
    const float slope = radius / height;
    for (int j = 0; j < slices; ++j) {
        const float a0 = static_cast<float>(j) / slices * glm::two_pi<float>();
        const float a1 = static_cast<float>(j + 1) / slices * glm::two_pi<float>();
        const float am = (a0 + a1) * 0.5f;
        auto normal = [&](float a) { return glm::normalize(glm::vec3(std::sin(a), slope, std::cos(a))); };
        // The tip is repeated for each slice with the normal of the slice's middle, as one shared
        // tip could not face every side.
        const auto tip = Vertex(*m, {0, y1, 0}, normal(am), {0.5f, 0});
        const auto p = Vertex(*m, {std::sin(a0) * radius, y0, std::cos(a0) * radius}, normal(a0), {0, 1});
        const auto q = Vertex(*m, {std::sin(a1) * radius, y0, std::cos(a1) * radius}, normal(a1), {1, 1});
        m->indices.insert(m->indices.end(), {tip, p, q});
    }
    return m;
}

}  // namespace swish

// A static triangle mesh (courts, the catch under the net). Triangles collide from both sides.
// Only for objects without a Rigidbody.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleMesh;

namespace swish {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;
    // Three indices a triangle, into `vertices` (local space).
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<unsigned> indices);
    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<unsigned>& indices() const { return _indices; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;
    bool IsConcaveStatic() const override { return true; }

private:
    std::vector<glm::vec3> _vertices;
    std::vector<unsigned> _indices;
    mutable std::unique_ptr<btTriangleMesh> _mesh;  // must outlive the shape made from it
};

}  // namespace swish

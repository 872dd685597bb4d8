// A box of `size` (full extents) around the object's origin (plus `center`).
#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace swish {

class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return _size; }
    void SetSize(const glm::vec3& s);
    glm::vec3 center() const { return _center; }
    void SetCenter(const glm::vec3& c);

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;

private:
    glm::vec3 _size{1.0f};
    glm::vec3 _center{0.0f};
};

}  // namespace swish

// A sphere around the object's origin (plus `center`).
#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace swish {

class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float r);
    glm::vec3 center() const { return _center; }
    void SetCenter(const glm::vec3& c);

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;

private:
    float _radius = 0.5f;
    glm::vec3 _center{0.0f};
};

}  // namespace swish

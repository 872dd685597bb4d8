// Several simple shapes acting as one collider (one tag, one name, one contact pair), such as a
// ring built from short capsules.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/physics/Collider.h"

namespace swish {

class CompoundCollider : public Collider {
public:
    enum class Kind { Sphere, Box, Capsule };
    struct Part {
        Kind kind = Kind::Sphere;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 size{1.0f};  // sphere: x = radius; box: full extents; capsule: x = radius, y = height
    };

    void AddSphere(const glm::vec3& position, float radius);
    void AddBox(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& size);
    // Capsule along the part's local y axis.
    void AddCapsule(const glm::vec3& position, const glm::quat& rotation, float radius, float height);
    const std::vector<Part>& parts() const { return _parts; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;

private:
    std::vector<Part> _parts;
};

}  // namespace swish

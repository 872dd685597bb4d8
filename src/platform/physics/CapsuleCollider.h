// A capsule along the object's local y axis: `height` is the full length, caps included.
#pragma once

#include "platform/physics/Collider.h"

namespace swish {

class CapsuleCollider : public Collider {
public:
    float radius() const { return _radius; }
    float height() const { return _height; }
    void SetSize(float radius, float height);

protected:
    std::unique_ptr<btCollisionShape> MakeShape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace swish

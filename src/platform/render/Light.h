// A light on the court: directional (the sun, the hall's key light; shines along its object's
// forward axis) or a point light (a spotlight's pool, a lamp). The renderer uses the strongest
// few; ambient light comes from RenderSettings.
#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"

namespace swish {

enum class LightType { Directional, Point };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights fade to nothing at this distance

    static constexpr int kMaxLights = 4;
};

}  // namespace swish

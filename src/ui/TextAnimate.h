// A floating text (points popping up after a goal): appears at its place or over a scene point,
// drifts, and fades out after a delay, then hides itself.
#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"

namespace swish {

class TextAnimate : public Behaviour {
public:
    Weak<GameObject> pivot;  // a scene object to appear over (optional)
    bool rotate = false;
    bool scale = false;
    float xSpeed = 0.0f;
    float ySpeed = 1.0f;
    float fadeSpeed = 2.0f;
    float fadeDelay = 0.4f;

    glm::vec4 color{1.0f};
    glm::vec3 startPos{0.0f};
    float timer = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;
};

}  // namespace swish

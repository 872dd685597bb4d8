// The scene's eye: a perspective camera at its object's transform, looking along its forward
// axis (+z), with +x to the right of the picture. The picture has the screen's shape in design
// pixels (the 640 x 960 layout grown to the window's shape). The framing follows the shape: a
// screen as wide as the layout or wider keeps the vertical field of view (a landscape window sees
// more of the court's sides), a taller one keeps the layout's width of view and sees more above
// and below, so a tall phone never cuts the board or the ball off at its sides.
#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"

namespace swish {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 50.0f;  // vertical, degrees, on a screen of the layout's shape or wider
    // The vertical field of view the picture has on this screen (see above).
    float verticalFieldOfView() const;
    static constexpr float k_LayoutAspect = 640.0f / 960.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 200.0f;
    int depth = 0;              // the enabled camera with the lowest depth draws the scene
    // The picture's size in design pixels: the screen's.
    static glm::vec2 pixelSize();

    // The camera that draws: the enabled one with the lowest depth; nullptr when there is none.
    static Camera* main();
    // Where a world point shows on the screen of the camera that draws, in design pixels (origin
    // bottom-left); far off screen when no camera draws or the point is behind it.
    static glm::vec2 MainWorldToScreen(const glm::vec3& world);

    // Turns the camera to look at `target` from where it stands.
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    float aspect() const { return pixelSize().x / pixelSize().y; }
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // A world point in design pixels (origin bottom-left) and its distance in front of the
    // camera (z; negative when behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray from the eye through a point of the picture in design pixels.
    Ray ScreenPointToRay(glm::vec2 screen) const;
};

}  // namespace swish

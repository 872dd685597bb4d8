#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace swish {

namespace {
// Every camera in existence, in the order they were made. Shooters, bots and screens ask for the
// drawing camera many times a frame; a scene holds one or two cameras among thousands of objects.
std::vector<Camera*>& AllCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { AllCameras().push_back(this); }
Camera::~Camera() { std::erase(AllCameras(), this); }

Camera* Camera::main() {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    // Of equal depths the camera of the earliest object wins, then the first on that object: the
    // order of the engine's objects and of their components.
    Camera* best = nullptr;
    for (Camera* c : AllCameras()) {
        const GameObject* go = c->gameObject();
        if (!go || go->engine() != e || go->destroyed() || c->destroyed() || !c->enabled() || !go->activeInHierarchy())
            continue;
        if (!best || c->depth < best->depth || (c->depth == best->depth && go->id() < best->gameObject()->id()))
            best = c;
    }
    return best;
}

glm::vec2 Camera::MainWorldToScreen(const glm::vec3& world) {
    const Camera* camera = main();
    if (!camera) return glm::vec2(-10000.0f);
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    return p.z > 0.0f ? glm::vec2(p) : glm::vec2(-10000.0f);
}

glm::vec2 Camera::pixelSize() {
    return {static_cast<float>(std::max(1, Screen::width)), static_cast<float>(std::max(1, Screen::height))};
}

void Camera::LookAt(const glm::vec3& target, const glm::vec3& up) { transform()->LookAt(target, up); }

glm::mat4 Camera::ViewMatrix() const {
    // The camera's own frame without scale: x right, y up, z the way it looks.
    const Transform* t = transform();
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(world);
}

float Camera::verticalFieldOfView() const {
    const float a = aspect();
    if (a >= k_LayoutAspect) return fieldOfView;
    const float halfWidth = std::tan(glm::radians(fieldOfView) * 0.5f) * k_LayoutAspect;
    return glm::degrees(2.0f * std::atan(halfWidth / a));
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Left-handed: the view looks down +z, as the world's transforms do.
    return glm::perspectiveLH_NO(glm::radians(verticalFieldOfView()), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    if (std::abs(clip.w) < 1e-6f) return {0.0f, 0.0f, view.z};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 size = pixelSize();
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::vec2 ndc = screen / pixelSize() * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(verticalFieldOfView()) * 0.5f);
    const glm::vec3 local{ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1.0f};
    const Transform* t = transform();
    return {t->position(), glm::normalize(t->rotation() * local)};
}

}  // namespace swish

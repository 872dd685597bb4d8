// The look of the whole scene that is not any one object's: ambient light, the sky behind
// everything, distance fog, and the ground height blob shadows fall on. A court theme sets these
// when its scene is built.
#pragma once

#include <glm/glm.hpp>

namespace swish {

struct RenderSettings {
    static inline glm::vec3 ambientSky{0.45f, 0.5f, 0.6f};     // light from above
    static inline glm::vec3 ambientGround{0.25f, 0.22f, 0.2f};  // light bounced from below
    static inline glm::vec3 skyTop{0.35f, 0.55f, 0.85f};        // background gradient, top of the screen
    static inline glm::vec3 skyBottom{0.75f, 0.85f, 0.95f};     // … and bottom
    static inline glm::vec3 fogColor{0.75f, 0.85f, 0.95f};
    static inline float fogStart = 30.0f;  // metres from the camera
    static inline float fogEnd = 120.0f;
    static inline float shadowPlaneY = 0.0f;    // height of the floor blob shadows lie on
    static inline float shadowStrength = 0.55f;  // darkness of a shadow right under its caster

    static void Reset() {
        ambientSky = {0.45f, 0.5f, 0.6f};
        ambientGround = {0.25f, 0.22f, 0.2f};
        skyTop = {0.35f, 0.55f, 0.85f};
        skyBottom = {0.75f, 0.85f, 0.95f};
        fogColor = {0.75f, 0.85f, 0.95f};
        fogStart = 30.0f;
        fogEnd = 120.0f;
        shadowPlaneY = 0.0f;
        shadowStrength = 0.55f;
    }
};

}  // namespace swish

// The machine's looks, kept apart from its physics: the cabinet's panels and neon, the ramp, the
// hoop's board, ring and net, the balls' skins, and the score display's seven-segment digits,
// painted again whenever a number changes.
#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"

namespace swish {

class ArcadeMachineDisplay;
class GameObject;
class Transform;

namespace arcade_art {

// The hall: dark with coloured light, the cabinet's key lights.
void DressHall(Transform* root);
// A visible box on a part built by the scene (its size given, centred on the part).
void Panel(Transform* part, glm::vec3 size, unsigned colour, float emission = 0.0f);
// The hoop's ring, board and net art on the basket.
void DressHoop(Transform* basket, float ringRadius, float tube);
// A soft halo around a ball in hand or in flight.
void Glow(Transform* parent, float radius);
// The ball's mesh and skin.
void DressBall(GameObject* ball, int skin);
// The three digit windows under `display` (their frames, the digits and their captions).
void DressDisplay(Transform* display, ArcadeMachineDisplay* source);

}  // namespace arcade_art

// Repaints a display window's digits when its number changes.
class ArcadeDigitsArt : public Behaviour {
public:
    ArcadeMachineDisplay* source = nullptr;
    int which = 0;  // 0 target, 1 score, 2 time
    unsigned colour = 0xFF3B30;

    void LateUpdate() override;

private:
    int _seen = -1;
};

}  // namespace swish

// Fades and gates a whole subtree: alpha multiplies every colour below, and with `interactable`
// or `blocksRaycasts` off the controls below stop reacting or stop catching rays.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace swish

// Hides its object when an animation reaches its end (called from the animation's end).
#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"

namespace swish {

class AnimateComplete : public Behaviour {
public:
    void Hide() { gameObject()->SetActive(false); }
};

}  // namespace swish

// The rolling column of faces shown while an opponent is searched for: it scrolls round and round
// with a ticking sound, and after three seconds stops on the default face with a flourish.
#pragma once

#include <functional>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/ScrollRect.h"

namespace swish {

class CircularRolling : public Behaviour {
public:
    ScrollRect* scrollView = nullptr;
    GameObject* defaultHead = nullptr;
    float damp = 1.5f;  // fraction of the list per second
    std::function<void()> matchEffect;  // plays the particles when the match is found
    bool isRolling = false;
    bool matchOver = false;

    void StartRolling();
    void StopRolling();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine Ticking();
    Routine Search();
};

}  // namespace swish

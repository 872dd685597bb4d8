// Wakes the controller object of the variant chosen in GameManager (none for NONE).
#pragma once

#include "modes/single/SingleTypes.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class GameObject;

class ModelSelectController : public Behaviour {
public:
    GameObject* _challengeController = nullptr;
    GameObject* _arcadeController = nullptr;
    GameObject* _timeattackController = nullptr;
    GameObject* _notmissController = nullptr;
    GameObject* _freethrowController = nullptr;
    GameObject* _3PointController = nullptr;

    void OnEnable() override;
    GameObject* ControllerFor(SingleType type) const;
};

}  // namespace swish

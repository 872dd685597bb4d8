// Stands in each court scene and, on its first frame, builds the mode controller for the way to
// play chosen before the scene was loaded (the process-wide selection). The templates are resource paths set with the court.
#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"
#include "session/ControllerMode.h"

namespace swish {

class GameObject;

class ControllerCreator : public Behaviour {
public:
    std::string classicController;
    std::string tournamentController;
    std::string singleController;
    std::string newGuideController;
    std::string levelController;

    void Start() override;

    // The template path for a mode; empty for None.
    const std::string& TemplateFor(ControllerMode mode) const;
    // The controller object built on the first frame, or nullptr.
    GameObject* created() const { return _created; }

private:
    GameObject* _created = nullptr;
};

}  // namespace swish

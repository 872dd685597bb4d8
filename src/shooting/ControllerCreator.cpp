/*
 * Creates the controller for the current play mode when the scene starts: Start asks TemplateFor
 * for the template's path, instantiates it and puts it at the local origin without rotation.
 */
#include "shooting/ControllerCreator.h"

#include "session/GameGlobal.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"

namespace swish {

const std::string& ControllerCreator::TemplateFor(ControllerMode mode) const {
    // Static because a reference to it is returned, which must outlive the call.
    static const std::string none;
    switch (mode) {
        case ControllerMode::NewGuide: return newGuideController;
        case ControllerMode::Classic: return classicController;
        case ControllerMode::Tournament: return tournamentController;
        case ControllerMode::Single: return singleController;
        case ControllerMode::Level: return levelController;
        case ControllerMode::None: break;
    }
    return none;
}

void ControllerCreator::Start() {
    const std::string& path = TemplateFor(GameGlobal::playMode);
    // No mode, or a mode whose template is not set, creates nothing.
    if (path.empty()) return;
    _created = Resources::Instantiate(path);
    if (_created) {
        _created->transform()->localPosition = glm::vec3(0.0f);
        _created->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
}

}  // namespace swish

/*
 * Switches on the one controller object that matches the single-player type chosen in GameManager,
 * looked up through ControllerFor when this object is enabled.
 */
#include "modes/single/ModelSelectController.h"

#include "modes/single/SingleScreenText.h"
#include "platform/runtime/GameObject.h"

namespace swish {


GameObject* ModelSelectController::ControllerFor(SingleType type) const {
    switch (type) {
        case SingleType::CHALLENGE: return _challengeController;
        case SingleType::ARCADE: return _arcadeController;
        case SingleType::TIME_ATTACK: return _timeattackController;
        case SingleType::NOT_MISS: return _notmissController;
        case SingleType::FREE_THROW: return _freethrowController;
        case SingleType::THREE_POINT: return _3PointController;
        case SingleType::NONE: break;
    }
    return nullptr;
}

void ModelSelectController::OnEnable() {
    // A missing GameManager counts as NONE, for which the lookup gives null and nothing is
    // switched on.
    const SingleType type = GameManager::share ? GameManager::share->singleModeType : SingleType::NONE;
    if (GameObject* go = ControllerFor(type)) go->SetActive(true);
}

}  // namespace swish

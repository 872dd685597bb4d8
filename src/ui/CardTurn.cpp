#include "ui/CardTurn.h"

#include <utility>

#include "audio/AudioAssistant.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tween.h"

namespace swish {

void TurnCard(Transform* card, GameObject* front, GameObject* back, bool toBack, std::function<void()> done) {
    AudioAssistant::Shot("PageTurn", toBack ? 0 : 1);
    DOLocalRotate(card, {0.0f, -90.0f, 0.0f}, 0.2f)->OnComplete([card, front, back, toBack, done = std::move(done)] {
        if (front) front->SetActive(!toBack);
        if (back) back->SetActive(toBack);
        // The back is drawn turned half round, so it reads the right way once the card has turned.
        if (back) back->transform()->SetLocalEulerAngles({0.0f, toBack ? 180.0f : 0.0f, 0.0f});
        DOLocalRotate(card, {0.0f, toBack ? -180.0f : 0.0f, 0.0f}, 0.2f)->OnComplete(done);
    });
}

}  // namespace swish

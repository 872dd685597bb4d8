// A small strip at the top of every screen while the game's progress cannot be saved (a read-only
// or full disk): the store keeps the run's changes and writes them when it can, and the player
// should know not to count on them until then. Kept across scenes; created once at start.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class GameObject;

class SaveNotice : public Behaviour {
public:
    // Creates the notice's own canvas (above every screen) and leaves it to watch the store.
    static SaveNotice* Create();

    void Update() override;
    bool showing() const;

private:
    GameObject* _strip = nullptr;
    float _sinceCheck = 1.0f;
};

}  // namespace swish

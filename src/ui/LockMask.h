// A lock over something the player's level has not reached yet: "LV." and the level it opens at,
// shown while the player's level is below it.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

namespace swish {

class LockMask : public Behaviour {
public:
    GameObject* mask = nullptr;
    Text* lockLabel = nullptr;
    int unlockLv = 1;

    // The player's level; set by the player record when it starts (level 1 until then).
    static inline std::function<int()> playerLevel = [] { return 1; };

    void SetText(const std::string& text);
    void Start() override;
    void Update() override;
};

}  // namespace swish

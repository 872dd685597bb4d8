// The court scene of a journey level: the selected court with the game camera, the level screens
// and the level controller.
#pragma once

namespace swish {

class LevelProfile;

class LevelScene {
public:
    // The level the next level court plays, when the level keeper is not running (a bare run).
    static inline const LevelProfile* pendingLevel = nullptr;
    // The next level court opens its start screen first (entered without the journey map).
    static inline bool startScreenOnArrival = false;

    static void Register();
    static void Build();
};

}  // namespace swish

// Puts the art on the court the game builds, in runs with a window: the theme's floor,
// surroundings and light and the hoop's board, ring and net on each court as it appears; a mesh
// and the chosen ball's skin on every ball; flames, sparks and bursts on the court's effect
// objects, started whenever the game plays them; a trail behind each launched ball. The court
// itself (colliders, names, effects) is the game's; this only dresses it, by name.
#pragma once

#include "platform/runtime/Engine.h"

namespace swish {

class CourtDressing {
public:
    explicit CourtDressing(Engine& engine);
    ~CourtDressing();
    CourtDressing(const CourtDressing&) = delete;
    CourtDressing& operator=(const CourtDressing&) = delete;

    // Dresses whatever in the running scene is still bare; the frame hook calls it.
    static void DressScene();

private:
    Engine& _engine;
    Engine::HookId _hook = 0;
};

}  // namespace swish

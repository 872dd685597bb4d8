// The look of the training court: the schoolyard's blue asphalt with its lines, the board, ring,
// net and stand, a chain-link fence, daylight, and the balls' skins. The court itself (what the
// balls touch) comes from the court builder; this only dresses it.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class GameObject;

class CourtLook : public Behaviour {
public:
    // Dresses the built court `court` and lights the scene; the returned look also dresses every
    // ball a shooter takes from its pool.
    static CourtLook* Dress(GameObject* court);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t _poolHandle = 0;
};

}  // namespace swish

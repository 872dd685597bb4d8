// The energy chip of the menus: the count over the cap, the time until it is full while it
// refills, the infinity mark while energy is unlimited, and a "+" that opens the energy store.
#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"

namespace swish {

class Button;
class GameObject;
class Text;
class Transform;

class EnergyBar : public Behaviour {
public:
    Text* energyText = nullptr;
    Text* energyCdText = nullptr;
    Button* addBtn = nullptr;
    GameObject* addMark = nullptr;
    GameObject* infinityImg = nullptr;

    // A chip with its top-left corner at `pos` from `anchor` of `parent`; the refill time shows
    // under it.
    static EnergyBar* Create(Transform* parent, glm::vec2 anchor, glm::vec2 pos);

    // The "+": the button sound, then the store's energy page.
    void AddEnergy();
    void Update() override;
};

// The money bar and the energy chip together, two by two: the header of every menu page.
class MoneyHeader {
public:
    // At the top-right corner of `parent`, inset by `inset`.
    static GameObject* Create(Transform* parent, glm::vec2 inset = {16.0f, 16.0f});
};

}  // namespace swish

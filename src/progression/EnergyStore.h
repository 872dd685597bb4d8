// The energy store: one row per energy pack (its bonus over the regular amount, the amount and the
// price); a pack the player cannot pay leads to the store section of its currency.
#pragma once

#include <vector>

#include "platform/runtime/Behaviour.h"
#include "player/ScreenKit.h"
#include "progression/EnergyAssistant.h"
#include "ui/DialogBase.h"

namespace swish {

class Text;
class Transform;

class EnergyItem : public Behaviour {
public:
    const EnergyProfile* profile = nullptr;
    PriceButton buy;

    static EnergyItem* Create(Transform* parent, float width, glm::vec2 pos);
    void InitItem(const EnergyProfile& p);
    void Buy();
    void Update() override;

private:
    Text* _bonus = nullptr;
    Text* _old = nullptr;
    Text* _now = nullptr;
};

class EnergyStore : public DialogBase {
public:
    static inline const char* k_Template = "Dialog/Energy Store";
    std::vector<EnergyItem*> items;

    static GameObject* Build(Transform* parent);
    // Registers the template and lets the prop store's energy page lead here.
    static void Register();
    void Start() override;

private:
    Transform* _rows = nullptr;
};

}  // namespace swish

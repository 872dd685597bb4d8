// The prop store: a window over the current screen for one prop (energy included) with the
// prop's description, its offers and the balances it is bought with. It is made anew each time
// it is opened and destroyed when hidden.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "player/Goods.h"
#include "player/PropType.h"
#include "player/ScreenKit.h"

namespace swish {

class Button;
class GameObject;
class Text;
class Transform;

// One prop's description in the store: its icon and "Text/Store/ItemDesc/" + its identifier.
struct PropInfoSimple {
    PropType type = PropType::ENERGY;
    std::string desc() const;
};

class PropStorePanel : public Behaviour {
public:
    // The energy packs' store, kept with the energy; its page here leads there when it is set.
    static inline std::function<void()> openEnergyStore;
    Button* energyPacksButton = nullptr;

    std::vector<PropInfoSimple> infoList;
    Transform* itemsParent = nullptr;
    Transform* iconParent = nullptr;
    Text* titleText = nullptr;
    Text* descText = nullptr;
    GameObject* coinBar = nullptr;
    GameObject* cashBar = nullptr;
    GameObject* energyBar = nullptr;
    Text* coinText = nullptr;
    Text* cashText = nullptr;
    Text* energyText = nullptr;
    GameObject* infinityImg = nullptr;
    Button* unlimitedButton = nullptr;

    struct Row {
        const GoodsProfile* offer = nullptr;
        PriceButton buy;
    };
    std::vector<Row> rows;

    // The "PropStore" template.
    static GameObject* Build(Transform* parent);

    void InitPropStore(PropType type);
    void Buy(const GoodsProfile& offer);
    void BuyUnlimitedEnergy();
    // Hides the store, which destroys it.
    void Hide();
    PropType type() const { return _type; }

    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool _counted = false;
    PropType _type = PropType::ENERGY;
};

}  // namespace swish

// The special offers: one card per special pack, with its ribbon, its goods, the earlier price
// struck through and the price; a one-time pack disappears once bought.
#pragma once

#include <vector>

#include "platform/runtime/Behaviour.h"
#include "player/ScreenPanel.h"
#include "player/store/Purchase.h"

namespace swish {

class Button;
class GameObject;
class Text;
class Transform;

class SpecialItem : public Behaviour {
public:
    const PurchaseProfile* product = nullptr;
    GameObject* bestTag = nullptr;
    GameObject* popularTag = nullptr;
    Text* originalPriceText = nullptr;
    Text* priceText = nullptr;
    Button* buyButton = nullptr;
    Transform* goodsParent = nullptr;

    static SpecialItem* Create(Transform* parent, float width);
    void InitItem(const PurchaseProfile& profile);
    void Buy();
    // A bought one-time pack is not offered again.
    bool Offered() const;
    void Update() override;
};

class SpecialStore : public ScreenPanel {
public:
    std::vector<SpecialItem*> items;

    // The "SpecialStore" template: one item per special pack, in catalogue order.
    static GameObject* Build(Transform* parent);
    void Back() override;
    void OnEnable() override;
};

}  // namespace swish

// The coin and token sections of the store: one tile per goods offer of that currency, bought with
// another currency. A price the player cannot pay is red and its button opens the no-more-money
// dialog.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "player/Goods.h"
#include "player/ScreenKit.h"
#include "player/store/Store.h"

namespace swish {

class GameObject;
class Text;
class Transform;

class GoodsItem : public Behaviour {
public:
    const GoodsProfile* offer = nullptr;
    GoodsStore store = GoodsStore::Coin;
    PriceButton buy;
    GameObject* bonusBadge = nullptr;
    Text* oldCountText = nullptr;

    static GoodsItem* Create(Transform* parent, const GoodsProfile& offer, GoodsStore store, glm::vec2 size, glm::vec2 pos);
    void Buy();
    void Update() override;
};

// CoinStore and TokenStore: a section of goods offers for one currency.
class GoodsSection : public Behaviour {
public:
    MoneyType currency = MoneyType::Coin;
    std::vector<GoodsItem*> items;

    static GoodsSection* Create(Transform* parent, MoneyType currency, float width);
};

}  // namespace swish

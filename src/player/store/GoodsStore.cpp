/*
 * Builds one currency's section, a heading over a two-column grid of tiles, and sells the offer
 * whose tile is tapped. GoodsSection::Create fetches the offers and hands each to
 * GoodsItem::Create, which wires the price button to GoodsItem::Buy. A purchase goes through
 * SpendConfirm first, and Store::BuyGoods then makes the sale. Tiles point at their GoodsProfile
 * and do not copy it, so the profiles must outlive the tiles.
 */
#include "player/store/GoodsStore.h"

#include "player/ItemLook.h"
#include "player/SpendConfirm.h"

#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/GameMoneyLabel.h"
#include "player/ItemLook.h"
#include "ui/UiKit.h"

namespace swish {

GoodsItem* GoodsItem::Create(Transform* parent, const GoodsProfile& offer, GoodsStore store, glm::vec2 size, glm::vec2 pos) {
    UiImage* tile = ScreenKit::Tile(parent, "Goods_" + std::to_string(offer.id), size, {0.5f, 1.0f}, pos);
    auto* item = tile->gameObject()->AddComponent<GoodsItem>();
    item->offer = &offer;
    item->store = store;
    Transform* t = tile->transform();
    ItemLooks::AddIcon(t, &offer.itemBase, 84.0f, {0.5f, 1.0f}, {0, -20});
    const ItemLook look = ItemLooks::Of(&offer.itemBase);
    UiKit::Label(t, "Amount", FormatN0(offer.nowCount), UiType::Heading, {0.5f, 1.0f}, {size.x - 24, 44}, {0, -112},
                 TextAnchor::MiddleCenter, look.colour, true);
    const bool isToken = store == GoodsStore::Token;
    // A coin offer of 1200 against 1000 gets the struck 1000 and a +20% badge. A token offer of
    // 500 against 500 gets the struck 500 but no badge, since its percentage is 0. Where a part is
    // not made, its pointer stays null.
    if (Store::ShowsBonus(isToken, offer.nowCount, offer.oldCount)) {
        item->oldCountText = ScreenKit::StruckLabel(t, FormatN0(offer.oldCount), {0.5f, 1.0f}, {size.x - 24, 30}, {0, -156},
                                                    UiType::Small);
    }
    if (Store::ShowsBadge(isToken, offer.nowCount, offer.oldCount)) {
        UiImage* badge = UiKit::Shape(t, "Bonus", {1.0f, 1.0f}, {96, 40}, UiColor::Success, 20.0f, {-10, -10});
        badge->raycastTarget = false;
        UiKit::FillLabel(badge->transform(), Store::BonusText(offer.nowCount, offer.oldCount), UiType::Small, true);
        item->bonusBadge = badge->gameObject();
    }
    item->buy = ScreenKit::MakePriceButton(t, "Buy", {0.5f, 0.0f}, {size.x - 40, 88}, {0, 18}, offer.price);
    // The handler holds the tile weakly, so a click after the tile is gone does nothing.
    Weak<GoodsItem> self(item);
    item->buy.button->onClick.Add([self] {
        if (self) self->Buy();
    });
    return item;
}

void GoodsItem::Buy() {
    if (!offer) return;
    // The callback takes copies of the offer pointer and the store, so it does not need this tile
    // to exist when it runs.
    const GoodsProfile* pack = offer;
    const GoodsStore from = store;
    SpendConfirm::Ask(pack->price, FormatN0(pack->nowCount) + " " + ItemLooks::Of(&pack->itemBase).name,
                      [pack, from] { Store::BuyGoods(from, *pack); });
}

void GoodsItem::Update() {
    if (offer) ScreenKit::ShowAffordable(buy.price, offer->price);
}

GoodsSection* GoodsSection::Create(Transform* parent, MoneyType currency, float width) {
    const std::vector<const GoodsProfile*> offers = GameGoods::GetMoneysByType(currency);
    const glm::vec2 tile{270.0f, 300.0f};
    const float top = 60.0f;
    const char* name = currency == MoneyType::Coin ? "CoinStore" : currency == MoneyType::Token ? "TokenStore" : "CashGoods";
    // The height here and the positions below must agree on two columns, the tile size and the top
    // offset, or the tiles would not fit the block.
    GameObject* block = ScreenKit::Block(parent, name, width, top + ScreenKit::GridHeight(static_cast<int>(offers.size()), 2, tile));
    auto* section = block->AddComponent<GoodsSection>();
    section->currency = currency;
    ScreenKit::Heading(block->transform(), Localization::Text(std::string("Text/Store/Section/") + MoneyTypeName(currency)), width);
    // Any currency other than Token is sold under the coin store's rules, including its "chip_"
    // analytics names.
    const GoodsStore store = currency == MoneyType::Token ? GoodsStore::Token : GoodsStore::Coin;
    for (std::size_t i = 0; i < offers.size(); ++i)
        section->items.push_back(GoodsItem::Create(block->transform(), *offers[i], store, tile,
                                                   ScreenKit::GridPosition(static_cast<int>(i), 2, tile, width, top)));
    return section;
}

}  // namespace swish

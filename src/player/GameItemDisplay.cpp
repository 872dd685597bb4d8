/*
 * Builds an item tile from an icon box, a count and an optional name, then fills it from an item
 * and its number. Create must come first, as it sets the child pointers and the icon size that
 * InitWithInfo uses. The tile can be filled again, because each fill replaces the old icon.
 */
#include "player/GameItemDisplay.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Text.h"
#include "player/ItemLook.h"
#include "ui/UiKit.h"

namespace swish {

GameItemDisplay* GameItemDisplay::Create(Transform* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos,
                                         bool withName) {
    GameObject* root = UiKit::Rect(parent, "ItemDisplay", anchor, size, pos);
    auto* d = root->AddComponent<GameItemDisplay>();
    const float nameHeight = withName ? 26.0f : 0.0f;
    // The icon takes 90% of the smaller of the width and the height left above the count and name
    // rows. For 116 by 170 with a name, that is min(116, 114) * 0.9 = 102.6.
    d->_iconSize = std::min(size.x, size.y - 30.0f - nameHeight) * 0.9f;
    d->iconParent = UiKit::Rect(root->transform(), "IconBox", {0.5f, 1.0f}, {d->_iconSize, d->_iconSize})->transform();
    d->countText = UiKit::Label(root->transform(), "Count", "", UiType::Body, {0.5f, 0.0f}, {size.x, 30.0f},
                                {0, nameHeight}, TextAnchor::MiddleCenter, UiColor::Text, true);
    d->countText->bestFit = true;
    d->countText->wrap = false;
    if (withName) {
        d->nameText = UiKit::Label(root->transform(), "Name", "", UiType::Small - 4, {0.5f, 0.0f}, {size.x + 16.0f, nameHeight},
                                   {0, 0}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
        d->nameText->bestFit = true;
        d->nameText->wrap = false;
    }
    return d;
}

void GameItemDisplay::RegisterTemplate() {
    Resources::Register(k_Template, [](Transform* parent) {
        return Create(parent, {0.5f, 0.5f}, {116, 170})->gameObject();
    });
}

void GameItemDisplay::InitWithInfo(const GameItemData& item) {
    _item = item;
    if (iconParent) {
        // Loops over a copy of the child list, so destroying children cannot disturb the
        // iteration.
        for (Transform* c : std::vector<Transform*>(iconParent->children())) GameObject::Destroy(c->gameObject());
        ItemLooks::AddIcon(iconParent, item.item, _iconSize, {0.5f, 0.5f}, {0, 0});
    }
    const ItemLook look = ItemLooks::Of(item.item);
    const bool ball = item.item && item.item->itemtype == GameItemType::BALL;
    if (countText) {
        // A ball shows no count. A null item is neither ball nor money, so its count stays visible
        // in the normal text colour.
        countText->gameObject()->SetActive(!ball);
        countText->text = "x" + FormatN0(item.itemNum);
        countText->color = item.item && item.item->itemtype == GameItemType::MONEY ? look.colour : UiColor::Text;
    }
    if (nameText) nameText->text = look.name;
}

}  // namespace swish

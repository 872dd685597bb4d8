/*
 * Maps a reward to a glyph and colour and draws it as a tile, with LookOf making the choice and
 * MakeRewardTile using it for the outline, the icon and the count.
 */
#include "rewards/RewardTiles.h"

#include "platform/runtime/GameObject.h"
#include "player/Money.h"
#include "ui/UiKit.h"

namespace swish {

// The itemID is read as a currency or a prop depending on itemtype, so the type has to be switched
// on first. A null item gets the plain gift look.
RewardLook LookOf(const GameItemData& item) {
    if (!item.item) return {UiIcon::Gift, UiColor::Text};
    switch (item.item->itemtype) {
        case GameItemType::MONEY:
            switch (static_cast<MoneyType>(item.item->itemID)) {
                case MoneyType::Coin: return {UiIcon::Coin, UiColor::Coin};
                case MoneyType::Cash: return {UiIcon::Cash, UiColor::Cash};
                case MoneyType::Token: return {UiIcon::Token, UiColor::Token};
            }
            // A currency not listed above leaves both switches and ends at the gift look on the
            // last line.
            break;
        case GameItemType::BALL: return {"\xEF\x85\xBD", UiColor::Primary};
        case GameItemType::PROP:
            switch (static_cast<PropType>(item.item->itemID)) {
                case PropType::ENERGY: return {UiIcon::Energy, UiColor::Energy};
                case PropType::BALL_BURN: return {"\xEF\x81\xAD", HexColor(0xFF5A1F)};
                case PropType::POS_REFRESH: return {"\xEF\x81\x81", UiColor::Highlight};
                case PropType::BOARDBONUS_REFRESH: return {"\xEF\x80\xA1", UiColor::Highlight};
                case PropType::ENLARGE_HOOP: return {"\xEF\x81\xA5", UiColor::Highlight};
                // Props without a glyph of their own still get a gift, in the highlight colour.
                default: return {UiIcon::Gift, UiColor::Highlight};
            }
    }
    return {UiIcon::Gift, UiColor::Text};
}

GameObject* MakeRewardTile(Transform* parent, const GameItemData& item, glm::vec2 pos, float size) {
    UiImage* tile = UiKit::Shape(parent, "Reward", {0.5f, 0.5f}, {size, size}, UiColor::Background, 18.0f, pos);
    tile->outlineWidth = 2.0f;
    const RewardLook look = LookOf(item);
    tile->outlineColor = look.color;
    // Icon size and offset scale with the tile: at 120 the glyph is 43, cut down from 43.2, and
    // sits 14.4 off centre. The count label keeps a fixed height of 36.
    UiKit::Icon(tile->transform(), look.glyph, static_cast<int>(size * 0.36f), {0.5f, 0.5f}, {0, size * 0.12f}, look.color);
    UiKit::Label(tile->transform(), "Num", "X " + std::to_string(item.itemNum), UiType::Body, {0.5f, 0}, {size, 36},
                 {0, 6}, TextAnchor::MiddleCenter, UiColor::Text, true);
    return tile->gameObject();
}

}  // namespace swish

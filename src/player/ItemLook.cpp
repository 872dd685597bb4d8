/*
 * Turns items and currencies into a glyph or picture, a colour and a localised name, and draws the
 * result as an icon. Of dispatches on the item type, to Money or Prop for glyphs or to its own
 * ball case for a picture, and AddIcon draws whatever Of returned.
 */
#include "player/ItemLook.h"

#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Sprite.h"
#include "ui/UiKit.h"

namespace swish {

glm::vec4 ItemLooks::MoneyColour(MoneyType type) {
    switch (type) {
        case MoneyType::Cash: return UiColor::Cash;
        case MoneyType::Token: return UiColor::Token;
        // A value other than Cash or Token takes the coin colour, matching the glyph fallback in
        // Money.
        default: return UiColor::Coin;
    }
}

ItemLook ItemLooks::Money(MoneyType type) {
    ItemLook look;
    look.colour = MoneyColour(type);
    switch (type) {
        case MoneyType::Cash: look.glyph = UiIcon::Cash; break;
        case MoneyType::Token: look.glyph = UiIcon::Token; break;
        default: look.glyph = UiIcon::Coin; break;
    }
    look.name = Localization::Text(std::string("Text/Item/") + MoneyTypeName(type));
    return look;
}

ItemLook ItemLooks::Prop(PropType type) {
    ItemLook look;
    // There is no default: a value outside these cases keeps an empty glyph and the white default
    // colour.
    switch (type) {
        case PropType::ENERGY: look.glyph = UiIcon::Energy; look.colour = UiColor::Energy; break;
        case PropType::BALL_BURN: look.glyph = "\xEF\x81\xAD"; look.colour = HexColor(0xFF5A1F); break;           // fire
        case PropType::POS_REFRESH: look.glyph = "\xEF\x80\xA1"; look.colour = UiColor::Highlight; break;         // refresh
        case PropType::BOARDBONUS_REFRESH: look.glyph = "\xEF\x81\xB4"; look.colour = UiColor::Highlight; break;  // random
        case PropType::ENLARGE_HOOP: look.glyph = "\xEF\x81\xA5"; look.colour = UiColor::Primary; break;          // expand
        case PropType::EXTRA_BALL: look.glyph = "\xEF\x85\xBD"; look.colour = UiColor::Primary; break;            // ball
        case PropType::EXTRA_TIME: look.glyph = "\xEF\x80\x97"; look.colour = UiColor::Cash; break;               // clock
    }
    look.name = Localization::Text("Text/Item/" + PropTypeName(type));
    return look;
}

ItemLook ItemLooks::Of(const GameItem* item) {
    // A null item gives an empty look: no glyph, no sprite, no name.
    if (!item) return {};
    switch (item->itemtype) {
        case GameItemType::MONEY: return Money(static_cast<MoneyType>(item->itemID));
        case GameItemType::PROP: return Prop(static_cast<PropType>(item->itemID));
        case GameItemType::BALL: {
            ItemLook look;
            // A ball with itemID 3 asks for "Sprite/Ball_3". The glyph stays empty, and the filled
            // sprite name is what sends AddIcon down its picture branch.
            look.sprite = "Sprite/Ball_" + std::to_string(item->itemID);
            look.name = Localization::Text("BallName/" + item->itemName);
            return look;
        }
    }
    return {};
}

void ItemLooks::AddIcon(Transform* parent, const GameItem* item, float size, glm::vec2 anchor, glm::vec2 pos) {
    const ItemLook look = Of(item);
    if (!look.sprite.empty()) {
        if (Sprite sprite = Sprites::Find(look.sprite)) {
            UiImage* img = UiKit::Shape(parent, "Icon", anchor, {size, size}, UiColor::Text, 0.0f, pos);
            img->sprite = sprite;
            img->preserveAspect = true;
            img->raycastTarget = false;
            return;
        }
        // With no sprite found under that name, a generic ball glyph stands in. Glyphs are drawn
        // at 80% of the box, so a size of 100 gives 80.
        UiKit::Icon(parent, "\xEF\x85\xBD", static_cast<int>(size * 0.8f), anchor, pos, UiColor::Primary);
        return;
    }
    UiKit::Icon(parent, look.glyph, static_cast<int>(size * 0.8f), anchor, pos, look.colour);
}

}  // namespace swish

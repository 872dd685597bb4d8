// How an item, a currency or a price looks on a screen: its icon glyph and colour (or its picture,
// for balls) and its shown name. Every economy screen draws items through these, so a coin looks
// the same in the store, the daily calendar and the item-received dialog.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "player/GameItem.h"
#include "player/Money.h"
#include "player/PropType.h"

namespace swish {

class Text;
class Transform;
class UiImage;

struct ItemLook {
    std::string glyph;   // icon font glyph; empty when `sprite` is used
    glm::vec4 colour{1.0f};
    std::string sprite;  // registered picture (balls)
    std::string name;    // localised
};

class ItemLooks {
public:
    static ItemLook Money(MoneyType type);
    static ItemLook Prop(PropType type);
    static ItemLook Of(const GameItem* item);
    static glm::vec4 MoneyColour(MoneyType type);

    // The item's icon in a box of `size` under `parent`: a sprite image or an icon glyph.
    static void AddIcon(Transform* parent, const GameItem* item, float size, glm::vec2 anchor, glm::vec2 pos);
};

}  // namespace swish

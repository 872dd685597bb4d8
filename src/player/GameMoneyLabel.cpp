/*
 * Lays out a currency icon beside an amount and updates both from a money value. SetMoney
 * remembers the value it was given, whereas SetText changes only the words shown, so money() still
 * returns the last value set.
 */
#include "player/GameMoneyLabel.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"
#include "player/ItemLook.h"
#include "ui/UiKit.h"

namespace swish {

GameMoneyLabel* GameMoneyLabel::Create(Transform* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos, int fontSize) {
    GameObject* root = UiKit::Rect(parent, "MoneyLabel", anchor, size, pos);
    auto* m = root->AddComponent<GameMoneyLabel>();
    // The icon's box scales with the font: at size 24 it is 31.2 wide, and the amount starts 4
    // further on, at 35.2, taking the remaining width.
    const float iconBox = static_cast<float>(fontSize) * 1.3f;
    m->icon = UiKit::Label(root->transform(), "Icon", UiIcon::Coin, fontSize, {0.0f, 0.5f}, {iconBox, size.y}, {0, 0},
                           TextAnchor::MiddleCenter, UiColor::Coin);
    m->icon->fontStyle = FontStyle::Icon;
    m->icon->richText = false;
    m->label = UiKit::Label(root->transform(), "Amount", "0", fontSize, {0.0f, 0.5f}, {size.x - iconBox - 4.0f, size.y},
                            {iconBox + 4.0f, 0}, TextAnchor::MiddleLeft, UiColor::Text, true);
    m->label->bestFit = true;
    // The amount may shrink to half its size but not below 10: 24 allows 12, while 16 stops at 10.
    m->label->minFontSize = std::max(10, fontSize / 2);
    m->label->wrap = false;
    return m;
}

void GameMoneyLabel::SetMoney(const GameMoney& money) {
    _money = money;
    // Anything that is not cash or tokens reads as coins, as a price of an unknown kind would.
    const MoneyType shown = money.type == MoneyType::Cash || money.type == MoneyType::Token ? money.type : MoneyType::Coin;
    const ItemLook look = ItemLooks::Money(shown);
    if (icon) {
        icon->text = look.glyph;
        icon->color = look.colour;
    }
    if (label) label->text = FormatN0(money.num);
}

void GameMoneyLabel::SetText(const std::string& text) {
    if (label) label->text = text;
}

// Tints the amount only; SetMoney recolours the icon but leaves this colour in place.
void GameMoneyLabel::SetColour(glm::vec4 colour) {
    if (label) label->color = colour;
}

void GameMoneyLabel::SetActive(bool on) { gameObject()->SetActive(on); }

}  // namespace swish

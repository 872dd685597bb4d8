// Pieces the economy's screens share: a scrolling column, section headings, a grid of tiles, a
// price button that turns red when the player cannot pay, a tab row and a badge dot.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "player/Money.h"

namespace swish {

class Button;
class GameMoneyLabel;
class GameObject;
class ScrollRect;
class Text;
class Toggle;
class Transform;
class UiImage;

struct PriceButton {
    Button* button = nullptr;
    GameMoneyLabel* price = nullptr;
};

class ScreenKit {
public:
    static constexpr float k_TileGap = 20.0f;

    // A vertical list filling `parent` (inset by `inset`), scrolling with inertia; the returned
    // scroll's content grows with its children, which line up from the top.
    static ScrollRect* VerticalScroll(Transform* parent, const std::string& name, float inset = 0.0f, float spacing = 16.0f);
    // The room for a list in a screen's body: from `top` below the body's top edge down to the
    // banner's strip, as wide as the body, so a taller screen shows more rows.
    static GameObject* ListArea(Transform* body, const std::string& name, float top);
    // A block `width` wide for a list: its height is set by the caller.
    static GameObject* Block(Transform* parent, const std::string& name, float width, float height);
    static Text* Heading(Transform* parent, const std::string& text, float width);
    // The position of tile `index` in a grid of `columns` tiles of `tile` size, from the top centre
    // of a block `width` wide, starting `top` pixels down.
    static glm::vec2 GridPosition(int index, int columns, glm::vec2 tile, float width, float top);
    static float GridHeight(int count, int columns, glm::vec2 tile);
    // A tile: a rounded panel with an outline.
    static UiImage* Tile(Transform* parent, const std::string& name, glm::vec2 size, glm::vec2 anchor, glm::vec2 pos);
    // A button showing a price with its currency's icon (navy, so that a red price still reads).
    static PriceButton MakePriceButton(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                                       glm::vec2 pos, const GameMoney& price);
    // The price in white while the player can pay it, in red while not.
    static void ShowAffordable(GameMoneyLabel* label, const GameMoney& price);
    static bool CanPay(const GameMoney& price);
    // A row of tab toggles in one group; the first is on.
    static std::vector<Toggle*> Tabs(Transform* parent, const std::vector<std::string>& labels, glm::vec2 anchor,
                                     glm::vec2 pos, float width);
    // The red badge dot on the top-right corner of `entry`, hidden until shown.
    static GameObject* Badge(Transform* entry);
    // A struck-through earlier amount.
    static Text* StruckLabel(Transform* parent, const std::string& text, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos,
                             int fontSize);
    // New text for a struck label; the line follows its width.
    static void SetStruck(Text* label, const std::string& text);
    // A money chip for `money`: its currency's icon beside the amount, so cash never reads as coins.
    static Text* MoneyChip(Transform* parent, const std::string& name, const GameMoney& money, glm::vec2 anchor,
                           glm::vec2 size, glm::vec2 pos = {0, 0});
    // Writes `money` into an amount label that sits beside an "Icon" label, giving both the
    // currency's glyph and colour.
    static void ShowMoney(Text* amount, const GameMoney& money);
};

}  // namespace swish

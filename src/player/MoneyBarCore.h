// The money bar of the menus: coins, cash and tokens, each a chip with its icon, its amount and a
// "+" that opens its store section. A change rolls the number to the new amount, and a gain sends
// a few coins flying into the chip.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "player/Money.h"

namespace swish {

class Button;
class Text;
class Transform;

class MoneyBarCore : public Behaviour {
public:
    static constexpr float k_ChipWidth = 172.0f;
    static constexpr float k_ChipHeight = 56.0f;
    static constexpr float k_ChipGap = 12.0f;
    static constexpr float k_RollSeconds = 0.6f;
    static constexpr int k_MaxFlyingCoins = 8;

    struct Counter {
        MoneyType type = MoneyType::Coin;
        Text* text = nullptr;
        Text* icon = nullptr;
        Button* add = nullptr;
        double shown = 0.0;  // the number on screen while it rolls
        int target = 0;
        double speed = 0.0;  // per second, to reach the target in k_RollSeconds
    };

    // The three chips in a column at `anchor` + `pos` of `parent` (pivot at the anchor).
    static MoneyBarCore* Create(Transform* parent, glm::vec2 anchor, glm::vec2 pos = {0, 0});
    // The three chips in a row (store pages, under their header).
    static MoneyBarCore* CreateRow(Transform* parent, glm::vec2 anchor, glm::vec2 pos = {0, 0});
    // The chips in a grid of `columns`, leaving room for `cells` chips in all (the menu header
    // puts the energy chip in the fourth cell).
    static MoneyBarCore* CreateGrid(Transform* parent, glm::vec2 anchor, glm::vec2 pos, int columns, int cells);
    static glm::vec2 GridSize(int columns, int cells);
    // Top-left corner of chip `index` from the grid's top-left corner.
    static glm::vec2 CellPosition(int index, int columns);
    // A chip's box: a rounded pill with the icon, the amount and the "+".
    static Button* MakeChip(Transform* parent, const char* name, const std::string& glyph, glm::vec4 colour,
                            glm::vec2 anchor, glm::vec2 pos, Text** textOut, Text** iconOut);

    void AddCoin();
    void AddCash();
    void AddToken();

    void Start() override;
    void Update() override;

    const Counter& counter(MoneyType type) const { return _counters[static_cast<int>(type)]; }
    // Coins on their way into the chips.
    int flyingCount() const { return _flying; }

private:
    void Fly(const Counter& c, int gained);

    std::array<Counter, 3> _counters{};
    bool _started = false;
    int _flying = 0;
};

}  // namespace swish

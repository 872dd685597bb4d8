/*
 * Builds the currency chips and keeps their numbers in step with the player's balances. CreateGrid
 * makes the chips and wires their buttons to the store, Start copies the balances in without
 * animation, and Update polls them each frame. A changed balance sets a new target and rolling
 * speed; a rise also calls Fly, which sends coins from the middle of the canvas to the chip's
 * icon. Each Counter carries the state of one roll between frames.
 */
#include "player/MoneyBarCore.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioAssistant.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "player/ItemLook.h"
#include "player/UserData.h"
#include "player/store/ShopManager.h"
#include "ui/UiKit.h"

namespace swish {

Button* MoneyBarCore::MakeChip(Transform* parent, const char* name, const std::string& glyph, glm::vec4 colour,
                               glm::vec2 anchor, glm::vec2 pos, Text** textOut, Text** iconOut) {
    UiImage* chip = UiKit::Shape(parent, name, anchor, {k_ChipWidth, k_ChipHeight}, UiColor::Panel, k_ChipHeight / 2, pos);
    chip->outlineWidth = 2.0f;
    chip->outlineColor = HexColor(0x2A3A5E);
    Text* icon = UiKit::Icon(chip->transform(), glyph, 28, {0.0f, 0.5f}, {8, 0}, colour);
    // The label spans 48 to 124 of the 172-wide chip: 172 - 96 = 76 units, ending where the
    // 40-wide plus begins (172 - 8 - 40).
    Text* text = UiKit::Label(chip->transform(), "Amount", "0", UiType::Small + 2, {0.0f, 0.5f}, {k_ChipWidth - 96, 40},
                              {48, 0}, TextAnchor::MiddleLeft, UiColor::Text, true);
    text->bestFit = true;
    text->wrap = false;
    text->minFontSize = 12;
    UiImage* plus = UiKit::Shape(chip->transform(), "Plus", {1.0f, 0.5f}, {40, 40}, UiColor::Primary, 20.0f, {-8, 0});
    // The mark takes no taps itself, leaving them to the button on the chip.
    plus->raycastTarget = false;
    UiKit::Label(plus->transform(), "Mark", "+", 30, {0.5f, 0.5f}, {40, 40}, {0, 2}, TextAnchor::MiddleCenter,
                 UiColor::Text, true);
    // Either out pointer may be null when the caller has no use for that part.
    if (textOut) *textOut = text;
    if (iconOut) *iconOut = icon;
    // The whole chip is the "+": a bigger target than the mark alone.
    return chip->gameObject()->AddComponent<Button>();
}

MoneyBarCore* MoneyBarCore::Create(Transform* parent, glm::vec2 anchor, glm::vec2 pos) {
    return CreateGrid(parent, anchor, pos, 1, 3);
}

MoneyBarCore* MoneyBarCore::CreateRow(Transform* parent, glm::vec2 anchor, glm::vec2 pos) {
    return CreateGrid(parent, anchor, pos, 3, 3);
}

glm::vec2 MoneyBarCore::GridSize(int columns, int cells) {
    // Rounds up, so a partly filled last row still gets its height: 4 cells in 3 columns give (4 +
    // 2) / 3 = 2 rows. The column count must be above 0.
    const int rows = (cells + columns - 1) / columns;
    return {static_cast<float>(columns) * k_ChipWidth + static_cast<float>(columns - 1) * k_ChipGap,
            static_cast<float>(rows) * k_ChipHeight + static_cast<float>(rows - 1) * k_ChipGap};
}

glm::vec2 MoneyBarCore::CellPosition(int index, int columns) {
    // Rows go downwards, hence the negative y. Index 3 in 2 columns is column 1, row 1, which
    // lands at (184, -68).
    return {static_cast<float>(index % columns) * (k_ChipWidth + k_ChipGap),
            -static_cast<float>(index / columns) * (k_ChipHeight + k_ChipGap)};
}

MoneyBarCore* MoneyBarCore::CreateGrid(Transform* parent, glm::vec2 anchor, glm::vec2 pos, int columns, int cells) {
    GameObject* root = UiKit::Rect(parent, "MoneyBar", anchor, GridSize(columns, cells), pos);
    auto* bar = root->AddComponent<MoneyBarCore>();
    const char* names[3] = {"Coin", "Cash", "Token"};
    for (int i = 0; i < 3; ++i) {
        Counter& c = bar->_counters[i];
        // The loop index serves as enum value, array slot and position in the names list, so all
        // three must keep the order Coin, Cash, Token; counter() relies on it too.
        c.type = static_cast<MoneyType>(i);
        const ItemLook look = ItemLooks::Money(c.type);
        c.add = MakeChip(root->transform(), names[i], look.glyph, look.colour, {0.0f, 1.0f}, CellPosition(i, columns),
                         &c.text, &c.icon);
    }
    // The click handlers hold a weak handle, so a click after the bar is gone does nothing.
    Weak<MoneyBarCore> self(bar);
    bar->_counters[0].add->onClick.Add([self] { if (self) self->AddCoin(); });
    bar->_counters[1].add->onClick.Add([self] { if (self) self->AddCash(); });
    bar->_counters[2].add->onClick.Add([self] { if (self) self->AddToken(); });
    return bar;
}

void MoneyBarCore::AddCoin() {
    AudioAssistant::PlayButton();
    ShopManager::Ensure()->OpenShop(StoreType::COIN);
}

void MoneyBarCore::AddCash() {
    AudioAssistant::PlayButton();
    ShopManager::Ensure()->OpenShop(StoreType::CASH);
}

void MoneyBarCore::AddToken() {
    AudioAssistant::PlayButton();
    ShopManager::Ensure()->OpenShop(StoreType::TOKEN);
}

void MoneyBarCore::Start() {
    for (Counter& c : _counters) {
        c.target = UserData::share ? UserData::share->GetMoney(c.type) : 0;
        // Shown and target start equal, so opening a menu neither rolls the number nor launches
        // coins.
        c.shown = c.target;
        if (c.text) c.text->text = FormatN0(c.target);
    }
    _started = true;
}

void MoneyBarCore::Update() {
    // Until Start has copied the balances the targets are 0, and a whole balance would look like a
    // gain.
    if (!_started) return;
    const float dt = Time::unscaledDeltaTime;
    for (Counter& c : _counters) {
        const int now = UserData::share ? UserData::share->GetMoney(c.type) : 0;
        if (now != c.target) {
            if (now > c.target) Fly(c, now - c.target);
            c.target = now;
            // The speed is measured from the number on screen, so a change in mid-roll continues
            // from there. Going from 0 to 300 gives 300 / 0.6 = 500 per second.
            c.speed = std::abs(c.target - c.shown) / k_RollSeconds;
        }
        if (c.shown != c.target) {
            // At least 1 per frame, so small changes don't crawl: a difference of 6 rolls at 10
            // per second, which is only 0.16 in a 16 ms frame. The min and max below stop the
            // number at the target.
            const double step = std::max(1.0, c.speed * dt);
            c.shown = c.shown < c.target ? std::min<double>(c.target, c.shown + step) : std::max<double>(c.target, c.shown - step);
        }
        if (c.text) c.text->text = FormatN0(static_cast<long long>(std::llround(c.shown)));
    }
}

void MoneyBarCore::Fly(const Counter& c, int gained) {
    if (!c.icon) return;
    RectTransform* target = c.icon->rectTransform();
    // The coins are parented to the topmost transform, not to the bar, so they can cross the whole
    // screen.
    Transform* root = transform();
    while (root->parent()) root = root->parent();
    const glm::vec2 from = UiDesign::canvas() * 0.5f;
    const glm::vec2 to = target->ScreenRect().center();
    // Bigger gains send more coins within limits: 10 gives 3, 100 gives 5, and 250 or more gives
    // 8.
    const int count = std::clamp(gained / 50 + 3, 3, k_MaxFlyingCoins);
    const ItemLook look = ItemLooks::Money(c.type);
    Weak<MoneyBarCore> self(this);
    for (int i = 0; i < count; ++i) {
        Text* coin = UiKit::Icon(root, look.glyph, 36, {0.0f, 0.0f}, {0, 0}, look.colour);
        RectTransform* rt = coin->rectTransform();
        rt->pivot = {0.5f, 0.5f};
        // A small spread, so the coins leave as a handful rather than one stack.
        const float angle = static_cast<float>(i) * 2.399963f;
        // Each coin starts 6 units further out than the one before, from 12 for the first to 54
        // for an eighth.
        PlaceAtScreenPoint(rt, from + glm::vec2(std::cos(angle), std::sin(angle)) * (12.0f + 6.0f * static_cast<float>(i)));
        const glm::vec2 start = rt->anchoredPosition();
        // Adds the screen distance between coin and icon to the coin's own anchored position, so
        // the icon's anchor and parent don't matter.
        const glm::vec2 end = start + (to - rt->ScreenRect().center());
        ++_flying;
        // The coin or the bar may be gone before the flight ends, so the completion handler checks
        // each separately. It also undoes the increment of _flying made above.
        Weak<GameObject> coinObject(coin->gameObject());
        DOAnchorPos(rt, end, 0.55f)
            ->SetEase(Ease::InCubic)
            ->SetDelay(0.05f * static_cast<float>(i))
            ->SetUpdate(true)
            ->SetTarget(coin->gameObject())
            ->OnComplete([self, coinObject] {
                if (coinObject) GameObject::Destroy(coinObject.get());
                if (self) --self->_flying;
            });
    }
}

}  // namespace swish

/*
 * Assembles the pieces that screens share: scrolling lists, tile grids, tabs, price buttons,
 * badges and money chips. The methods are static and keep nothing between calls; callers hold the
 * returned widgets and pass some back to be refreshed, as with ShowAffordable, SetStruck and
 * ShowMoney. Those refreshes must be called again when a balance, price or text changes, as
 * nothing here watches for it. SetStruck and ShowMoney find child widgets by name, so the names
 * are part of the contract.
 */
#include "player/ScreenKit.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/GameMoneyLabel.h"
#include "player/UserData.h"
#include "ui/SafeArea.h"
#include "ui/UiKit.h"

namespace swish {

ScrollRect* ScreenKit::VerticalScroll(Transform* parent, const std::string& name, float inset, float spacing) {
    GameObject* viewport = UiKit::Fill(parent, name, inset);
    viewport->AddComponent<UiImage>()->color = glm::vec4(0.0f);  // catches drags between tiles
    viewport->AddComponent<RectMask>();
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    const float width = EnsureRect(viewport)->rect().size.x;
    // The column takes the viewport's measured width; while that still reads as 0, the design
    // width stands in so the column doesn't start with no width.
    GameObject* content = UiKit::Rect(viewport->transform(), "Content", {0.5f, 1.0f}, {width > 0 ? width : UiDesign::width, 10});
    auto* column = content->AddComponent<LayoutGroup>();
    column->axis = LayoutGroup::Axis::Vertical;
    column->spacing = spacing;
    column->padding = 16.0f;
    scroll->content = content->GetComponent<RectTransform>();
    return scroll;
}

GameObject* ScreenKit::ListArea(Transform* body, const std::string& name, float top) {
    GameObject* area = UiKit::Rect(body, name, {0.5f, 0.5f}, {0, 0});
    auto* rt = area->GetComponent<RectTransform>();
    // The body runs down to the screen's bottom edge; the strip's part of it stays free.
    const float bottom = SafeArea::BottomInset();
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f});
    // With stretched anchors, sizeDelta is added to the parent's size, so the negative value cuts
    // off both strips. For a body 800 high, top 100 and bottom 40, the area is 660 high and its
    // centre moves by -30, leaving exactly 100 above and 40 below.
    rt->sizeDelta = {0.0f, -(top + bottom)};
    rt->SetAnchoredPosition({0.0f, (bottom - top) / 2.0f});
    return area;
}

GameObject* ScreenKit::Block(Transform* parent, const std::string& name, float width, float height) {
    return UiKit::Rect(parent, name, {0.5f, 1.0f}, {width, height});
}

Text* ScreenKit::Heading(Transform* parent, const std::string& text, float width) {
    Text* t = UiKit::Label(parent, "Heading", text, UiType::Heading, {0.5f, 1.0f}, {width - 48.0f, 48.0f}, {0, 0},
                           TextAnchor::MiddleLeft, UiColor::Text, true);
    // A long heading stays on one line and is fitted to the box instead of wrapping into the
    // content below.
    t->wrap = false;
    t->bestFit = true;
    return t;
}

// Fills row by row and returns the tile's horizontal centre and top edge, measured from the
// parent's top centre. With 3 columns, index 4 is row 1, column 1, so x is 0 and y is one tile
// height plus a gap below top. The column count must not be 0.
glm::vec2 ScreenKit::GridPosition(int index, int columns, glm::vec2 tile, float width, float top) {
    const int row = index / columns;
    const int col = index % columns;
    const float rowWidth = static_cast<float>(columns) * tile.x + static_cast<float>(columns - 1) * k_TileGap;
    const float x = -rowWidth / 2.0f + tile.x / 2.0f + static_cast<float>(col) * (tile.x + k_TileGap);
    (void)width;
    return {x, -top - static_cast<float>(row) * (tile.y + k_TileGap)};
}

float ScreenKit::GridHeight(int count, int columns, glm::vec2 tile) {
    // Rounds up so a partly filled last row counts: 7 tiles in 3 columns give (7 + 2) / 3 = 3
    // rows, with 2 gaps between them. No tiles give 0 rows and a height of 0, not a negative gap.
    const int rows = (count + columns - 1) / columns;
    return rows <= 0 ? 0.0f : static_cast<float>(rows) * tile.y + static_cast<float>(rows - 1) * k_TileGap;
}

UiImage* ScreenKit::Tile(Transform* parent, const std::string& name, glm::vec2 size, glm::vec2 anchor, glm::vec2 pos) {
    UiImage* tile = UiKit::Shape(parent, name, anchor, size, UiColor::Panel, 24.0f, pos);
    tile->outlineWidth = 2.0f;
    tile->outlineColor = UiColor::Track;
    tile->shadow = true;
    return tile;
}

PriceButton ScreenKit::MakePriceButton(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                                       glm::vec2 pos, const GameMoney& price) {
    PriceButton out;
    out.button = UiKit::MakeButton(parent, name, "", ButtonKind::Secondary, anchor, size, pos);
    // The label is sized from the button's own rect, not the requested size, so it follows the box
    // MakeButton really made, with 12 free at each side and 8 above and below.
    const glm::vec2 box = EnsureRect(out.button->gameObject())->sizeDelta;
    out.price = GameMoneyLabel::Create(out.button->transform(), {0.5f, 0.5f}, {box.x - 24.0f, box.y - 16.0f});
    out.price->SetMoney(price);
    // Comes after SetMoney so that the affordability colour has the last word. It reflects the
    // balance at this moment only.
    ShowAffordable(out.price, price);
    return out;
}

// Without a player record nothing is affordable, so prices then show in the warning colour.
bool ScreenKit::CanPay(const GameMoney& price) {
    return UserData::share && UserData::share->CanAfford(price);
}

void ScreenKit::ShowAffordable(GameMoneyLabel* label, const GameMoney& price) {
    if (label) label->SetColour(CanPay(price) ? UiColor::Text : UiColor::Warning);
}

std::vector<Toggle*> ScreenKit::Tabs(Transform* parent, const std::vector<std::string>& labels, glm::vec2 anchor,
                                     glm::vec2 pos, float width) {
    std::vector<Toggle*> out;
    const float n = static_cast<float>(labels.size());
    // The tabs share what the gaps of 12 leave over: width 600 with 3 tabs gives (600 - 24) / 3 =
    // 192 each, centred at -204, 0 and 204.
    const float tabWidth = (width - 12.0f * (n - 1.0f)) / n;
    GameObject* row = UiKit::Rect(parent, "Tabs", anchor, {width, 88.0f}, pos);
    auto* group = row->AddComponent<ToggleGroup>();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const float x = -width / 2.0f + tabWidth / 2.0f + static_cast<float>(i) * (tabWidth + 12.0f);
        UiImage* back = UiKit::Shape(row->transform(), "Tab_" + std::to_string(i), {0.5f, 0.5f}, {tabWidth, 80.0f},
                                     UiColor::Background, 18.0f, {x, 0});
        back->outlineWidth = 2.0f;
        back->outlineColor = UiColor::Text;
        UiImage* on = UiKit::Shape(back->transform(), "On", {0.5f, 0.5f}, {tabWidth, 80.0f}, UiColor::Primary, 18.0f);
        // The highlight and the label cover the whole tab, so they must not take presses meant for
        // the toggle on the back shape.
        on->raycastTarget = false;
        Text* label = UiKit::FillLabel(back->transform(), labels[i], UiType::Body, true);
        label->raycastTarget = false;
        auto* toggle = back->gameObject()->AddComponent<Toggle>();
        toggle->graphic = on;
        toggle->SetGroup(group);
        // The first tab starts selected without a notification, so the caller has to show the
        // first page itself. The returned toggles keep the order of the labels.
        toggle->SetIsOnWithoutNotify(i == 0);
        out.push_back(toggle);
    }
    return out;
}

// Starts hidden; the caller switches the returned object on when there is something to announce.
// It takes no presses, so the entry beneath stays clickable right into its corner.
GameObject* ScreenKit::Badge(Transform* entry) {
    UiImage* dot = UiKit::Shape(entry, "Badge", {1.0f, 1.0f}, {18.0f, 18.0f}, UiColor::Warning, 9.0f, {-4.0f, -4.0f});
    dot->raycastTarget = false;
    dot->outlineWidth = 2.0f;
    dot->outlineColor = UiColor::Text;
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

Text* ScreenKit::StruckLabel(Transform* parent, const std::string& text, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos,
                             int fontSize) {
    Text* t = UiKit::Label(parent, "Old", text, fontSize, anchor, size, pos, TextAnchor::MiddleCenter, UiColor::TextSecondary);
    t->wrap = false;
    // The strike runs 4 past the text at each end but never beyond the label: a text 70 wide gets
    // a line of 78, or of 60 in a box 60 wide. Wrapping is turned off first because the line is
    // meant for a single row of text.
    const float w = std::min(size.x, t->preferredWidth() + 8.0f);
    UiImage* line = UiKit::Shape(t->transform(), "Strike", {0.5f, 0.5f}, {w, 2.0f}, UiColor::Warning);
    line->raycastTarget = false;
    return t;
}

void ScreenKit::SetStruck(Text* label, const std::string& text) {
    if (!label) return;
    label->text = text;
    // The line is looked up by the name StruckLabel gave it and resized to the new text. A label
    // without such a child just changes its text.
    if (Transform* strike = label->transform()->Find("Strike"))
        EnsureRect(strike->gameObject())->sizeDelta.x =
            std::min(EnsureRect(label->gameObject())->sizeDelta.x, label->preferredWidth() + 8.0f);
}

}  // namespace swish

namespace swish {

namespace {
UiMoney ChipMoney(MoneyType type) {
    switch (type) {
        case MoneyType::Cash: return UiMoney::Cash;
        case MoneyType::Token: return UiMoney::Token;
        default: return UiMoney::Coin;
    }
}
}  // namespace

Text* ScreenKit::MoneyChip(Transform* parent, const std::string& name, const GameMoney& money, glm::vec2 anchor,
                           glm::vec2 size, glm::vec2 pos) {
    return UiKit::MoneyChip(parent, name, ChipMoney(money.type), FormatN0(money.num), anchor, size, pos);
}

void ScreenKit::ShowMoney(Text* amount, const GameMoney& money) {
    if (!amount) return;
    const UiMoney m = ChipMoney(money.type);
    amount->text = FormatN0(money.num);
    amount->color = MoneyColor(m);
    Transform* row = amount->transform()->parent();
    // The icon is the amount's sibling named "Icon". Amount and icon change together so that a
    // chip reused for another currency doesn't keep the old glyph; if the icon isn't found, only
    // the amount is updated.
    if (Transform* icon = row ? row->Find("Icon") : nullptr) {
        if (Text* glyph = icon->gameObject()->GetComponent<Text>()) {
            glyph->text = MoneyIcon(m);
            glyph->color = MoneyColor(m);
        }
    }
}

}  // namespace swish

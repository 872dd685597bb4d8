// Menus by keyboard and gamepad: the focus walks what a tap can reach in reading order and by
// direction, presses as a tap does, goes into a dialog and back out, stays on a guide's lifted
// control, leaves a text field its own keys, and its ring shows only once a key was used.
#include "platform/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/UiDrawList.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiImage.h"
#include "support/ScriptedPointer.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

// The main page's shape: two rows of money chips, a wide card, two cards side by side, a row of
// round buttons (rects as the UI lists them, origin bottom-left).
const std::vector<std::pair<std::string, UiRect>> kPage = {
    {"Energy", {{452, 820}, {172, 56}}}, {"Token", {{268, 820}, {172, 56}}},   {"Cash", {{452, 888}, {172, 56}}},
    {"Coin", {{268, 888}, {172, 56}}},   {"Back", {{16, 852}, {88, 88}}},      {"Journey", {{40, 665}, {560, 130}}},
    {"Versus", {{40, 520}, {390, 130}}}, {"Champ", {{440, 520}, {160, 130}}},   {"Store", {{47, 250}, {96, 96}}},
    {"Missions", {{197, 250}, {96, 96}}}, {"Profile", {{497, 252}, {96, 96}}}, {"FreeCash", {{347, 250}, {96, 96}}},
};

std::vector<UiRect> PageRects() {
    std::vector<UiRect> rects;
    for (const auto& [name, r] : kPage) rects.push_back(r);
    return rects;
}

std::size_t PageIndex(const std::string& name) {
    for (std::size_t i = 0; i < kPage.size(); ++i)
        if (kPage[i].first == name) return i;
    ADD_FAILURE() << name;
    return 0;
}

TEST(FocusOrder, ReadsRowsFromTheTopAndEachRowFromTheLeft) {
    std::vector<std::string> order;
    for (std::size_t i : FocusNavigator::ReadingOrder(PageRects())) order.push_back(kPage[i].first);
    // The back control's top is 4 px under the chips': one row. A round button 2 px higher than
    // its neighbours stays in their row.
    const std::vector<std::string> expected = {"Back",  "Coin",   "Cash",  "Token",    "Energy",   "Journey",
                                               "Versus", "Champ", "Store", "Missions", "FreeCash", "Profile"};
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(FocusNavigator::ReadingOrder({}).empty());
}

TEST(FocusOrder, AnArrowLandsOnTheNearestControlThatWay) {
    using D = FocusNavigator::Direction;
    const struct {
        const char* from;
        D direction;
        const char* to;  // nullptr: nothing that way
    } cases[] = {
        {"Coin", D::Down, "Token"},        // straight below beats the chip below and aside
        {"Token", D::Down, "Journey"},     // the card below spans it
        {"Journey", D::Down, "Versus"},    // both cards below overlap it: the one nearer its middle
        {"Versus", D::Right, "Champ"},
        {"Champ", D::Left, "Versus"},
        {"Champ", D::Up, "Journey"},
        {"Champ", D::Down, "Profile"},     // the nearest of the row below that it overlaps
        {"Store", D::Right, "Missions"},
        {"Profile", D::Right, nullptr},
        {"Coin", D::Up, nullptr},
        {"Journey", D::Left, nullptr},     // neither the card below nor the back control above
        {"Journey", D::Right, nullptr},
    };
    const auto rects = PageRects();
    for (const auto& c : cases) {
        const auto to = FocusNavigator::Nearest(rects, PageIndex(c.from), c.direction);
        if (!c.to) {
            EXPECT_FALSE(to) << c.from << " -> " << (to ? kPage[*to].first : "");
            continue;
        }
        ASSERT_TRUE(to) << c.from;
        EXPECT_EQ(kPage[*to].first, c.to) << c.from;
    }
    EXPECT_FALSE(FocusNavigator::Nearest(rects, rects.size(), D::Up)) << "from nowhere";
}

Button* MakeButton(Transform* parent, const char* name, glm::vec2 center, glm::vec2 size = {160, 88}) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Place({0, 0}, size, center);
    rt->pivot = {0.5f, 0.5f};
    go->AddComponent<UiImage>()->cornerRadius = 18.0f;
    return go->AddComponent<Button>();
}

// A full-screen picture that catches every tap under it.
void Cover(Transform* parent) {
    GameObject* go = GameObject::Create("cover", parent);
    go->AddComponent<RectTransform>()->Stretch();
    go->AddComponent<UiImage>();
}

class FocusNavigatorTest : public ::testing::Test {
protected:
    test::TestEngine t;
    test::ScriptedPointer input{t.engine};
    Canvas* menu = nullptr;
    std::map<std::string, int> clicks;

    void SetUp() override {
        menu = Canvas::Create("menu");
        // Two rows: Play and Shop side by side, Settings below.
        for (auto [name, at] : {std::pair{"Play", glm::vec2(200, 600)}, {"Shop", glm::vec2(440, 600)}, {"Settings", glm::vec2(300, 400)}})
            Watch(MakeButton(menu->transform(), name, at));
        t.Step();
    }
    void Watch(Button* b) {
        b->onClick.Add([this, name = b->gameObject()->name] { ++clicks[name]; });
    }
    // Keys, one a frame, then a few frames to settle.
    void Keys(std::initializer_list<const char*> names) {
        std::string script;
        double at = 0.0;
        for (const char* n : names) {
            script += std::to_string(at) + " key " + n + "\n";
            at += 0.02;
        }
        input.Queue(script);
        t.Step(static_cast<int>(names.size()) * 2 + 2, 0.02f);
    }
    static std::string Focus() {
        const auto f = FocusNavigator::Focused();
        return f ? f->gameObject->name : "";
    }
};

TEST_F(FocusNavigatorTest, TabAndArrowsMoveTheFocusAndReturnOrSpacePressesIt) {
    EXPECT_EQ(Focus(), "") << "no ring before a key";
    Keys({"Tab"});
    EXPECT_EQ(Focus(), "Play") << "the first key shows the focus on the first control";
    Keys({"Tab"});
    EXPECT_EQ(Focus(), "Shop");
    Keys({"Tab"});
    EXPECT_EQ(Focus(), "Settings");
    Keys({"Tab"});
    EXPECT_EQ(Focus(), "Play") << "round again";
    Keys({"Shift+Tab"});
    EXPECT_EQ(Focus(), "Settings");
    Keys({"Up"});
    EXPECT_EQ(Focus(), "Play") << "the nearer of the two above";
    Keys({"Right"});
    EXPECT_EQ(Focus(), "Shop");
    Keys({"Right"});
    EXPECT_EQ(Focus(), "Shop") << "nothing further right: it stays";
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
    Keys({"Return"});
    EXPECT_EQ(clicks["Shop"], 1);
    Keys({"Down", "Space"});
    EXPECT_EQ(clicks["Settings"], 1);
    EXPECT_EQ(EventSystem::currentSelectedGameObject()->name, "Settings") << "the focus is the selected control";
}

TEST_F(FocusNavigatorTest, TheRingShowsAroundTheFocusOnlyAfterAKeyAndAPointerPressHidesIt) {
    auto orangeBatches = [] {
        int n = 0;
        for (const UiBatch& b : FrameUiDrawList().batches)
            n += std::any_of(b.vertices.begin(), b.vertices.end(), [](const UiVertex& v) { return v.color == FocusNavigator::ringColor; });
        return n;
    };
    auto ringBox = [] {
        glm::vec2 lo{1e9f}, hi{-1e9f};
        for (const UiBatch& b : FrameUiDrawList().batches)
            for (const UiVertex& v : b.vertices)
                if (v.color == FocusNavigator::ringColor) {
                    lo = glm::min(lo, v.position);
                    hi = glm::max(hi, v.position);
                }
        return UiRect{lo, hi - lo};
    };
    // The draw list as the render hooks leave it, before a renderer would clear it.
    t.Step();
    EXPECT_EQ(orangeBatches(), 0);
    Keys({"Tab"});
    ASSERT_GT(orangeBatches(), 0);
    // Play spans 120..280 x 556..644; the ring lies gap + width outside it.
    const UiRect ring = ringBox();
    const float grow = FocusNavigator::ringGap + FocusNavigator::ringInnerWidth + FocusNavigator::ringWidth;
    EXPECT_NEAR(ring.min.x, 120.0f - grow, 0.5f);
    EXPECT_NEAR(ring.min.y, 556.0f - grow, 0.5f);
    EXPECT_NEAR(ring.max().x, 280.0f + grow, 0.5f);
    EXPECT_NEAR(ring.max().y, 644.0f + grow, 0.5f);

    // A tap on Shop hides the ring (and presses Shop, as any tap would).
    input.Tap({440, 600});
    t.Step(4, 0.02f);
    EXPECT_EQ(clicks["Shop"], 1);
    EXPECT_EQ(Focus(), "");
    EXPECT_EQ(orangeBatches(), 0);
    // The next key shows it again where the tap left the focus, without moving it or pressing.
    Keys({"Return"});
    EXPECT_EQ(Focus(), "Shop");
    EXPECT_EQ(clicks["Shop"], 1);
    // A press on nothing clears the focus: a key then starts from the first control again.
    input.Tap({600, 100});
    t.Step(4, 0.02f);
    Keys({"Shift+Tab"});
    EXPECT_EQ(Focus(), "Settings") << "going backwards, the last";
}

TEST_F(FocusNavigatorTest, ADialogTakesTheFocusAndGivesItBackWhenItCloses) {
    Keys({"Tab", "Tab"});
    ASSERT_EQ(Focus(), "Shop");
    Canvas* dialog = Canvas::Create("dialog", 10);
    Cover(dialog->transform());
    Watch(MakeButton(dialog->transform(), "Cancel", {220, 300}));
    Button* ok = MakeButton(dialog->transform(), "Ok", {420, 300});
    Watch(ok);
    ok->gameObject()->AddComponent<BotTarget>();  // the dialog's way forward
    t.Step(2, 0.02f);
    EXPECT_EQ(Focus(), "Ok") << "the dialog's marked control; the menu under the dialog cannot be reached";
    Keys({"Tab", "Tab"});
    EXPECT_EQ(Focus(), "Ok") << "Tab goes round the dialog's controls only";
    Keys({"Up"});
    EXPECT_EQ(Focus(), "Ok") << "nor do the arrows leave it";
    Keys({"Return"});
    EXPECT_EQ(clicks["Ok"], 1);
    EXPECT_EQ(clicks["Shop"], 0);
    GameObject::Destroy(dialog->gameObject());
    t.Step(2, 0.02f);
    EXPECT_EQ(Focus(), "Shop") << "back where it was before the dialog";
}

TEST_F(FocusNavigatorTest, OnlyTheControlAGuideLiftsAboveItsMaskCanBeFocused) {
    // The guide's mask covers the menu; Settings gets a canvas of its own drawn above it.
    Canvas* mask = Canvas::Create("mask", 20);
    Cover(mask->transform());
    GameObject* settings = t.engine.Find("Settings");
    auto* lift = settings->AddComponent<Canvas>();
    lift->overrideSorting = true;
    lift->sortingOrder = 30;
    settings->AddComponent<GraphicRaycaster>();
    t.Step();
    Keys({"Tab"});
    EXPECT_EQ(Focus(), "Settings");
    Keys({"Tab", "Left", "Up"});
    EXPECT_EQ(Focus(), "Settings");
    Keys({"Space"});
    EXPECT_EQ(clicks["Settings"], 1);
    EXPECT_EQ(clicks["Play"] + clicks["Shop"], 0);
}

TEST_F(FocusNavigatorTest, AFieldBeingTypedIntoKeepsItsKeysUntilTabLeavesIt) {
    GameObject* go = GameObject::Create("Name", menu->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->Place({0, 0}, {400, 80}, {320, 200});
    rt->pivot = {0.5f, 0.5f};
    go->AddComponent<UiImage>();
    auto* field = go->AddComponent<InputField>();
    std::string ended;
    field->onEndEdit.Add([&](const std::string& s) { ended = s; });
    t.Step();
    Keys({"Shift+Tab"});
    ASSERT_EQ(Focus(), "Name");
    Keys({"Return"});
    ASSERT_TRUE(field->isEditing()) << "Return on a field starts typing into it";
    TextEntry::FeedText("Al ");
    Keys({"Space", "Up", "Left"});
    EXPECT_EQ(Focus(), "Name") << "the arrows and Space are the field's while it is typed into";
    EXPECT_TRUE(clicks.empty());
    TextEntry::FeedSubmit();  // Enter, as the window feeds it
    t.Step(2, 0.02f);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(ended, "Al ");
    EXPECT_EQ(Focus(), "Name") << "the field done with its edit keeps the focus";
    Keys({"Return"});
    ASSERT_TRUE(field->isEditing());
    ended.clear();
    Keys({"Tab"});
    EXPECT_EQ(Focus(), "Play");
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(ended, "Al ") << "leaving the field ends its edit";
}

// A list longer than its view: the arrows walk its entries and scroll it on at the edge of what it
// shows, to its last entry and back to its first.
TEST_F(FocusNavigatorTest, ArrowsScrollAListToReachTheEntriesBeyondItsView) {
    GameObject::Destroy(menu->gameObject());
    Canvas* canvas = Canvas::Create("list");
    GameObject* viewGo = GameObject::Create("view", canvas->transform());
    viewGo->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {400, 330});  // three rows show
    viewGo->AddComponent<UiImage>();
    viewGo->AddComponent<RectMask>();
    auto* list = viewGo->AddComponent<ScrollRect>();
    list->horizontal = false;
    list->movementType = ScrollRect::MovementType::Clamped;
    GameObject* contentGo = GameObject::Create("content", viewGo->transform());
    auto* content = contentGo->AddComponent<RectTransform>();
    content->SetAnchors({0, 1}, {1, 1}, {0.5f, 1});
    constexpr int kRows = 10;
    content->sizeDelta = {0, 110.0f * kRows};
    list->content = content;
    for (int i = 0; i < kRows; ++i) {
        const std::string name = "Row" + std::to_string(i);
        Button* row = MakeButton(contentGo->transform(), name.c_str(), {200, -55.0f - 110.0f * i}, {300, 88});
        row->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1}, {0.5f, 0.5f});
        Watch(row);
    }
    t.Step(2);
    Keys({"Tab"});
    ASSERT_EQ(Focus(), "Row0");
    std::vector<std::string> seen;
    for (int i = 0; i < kRows + 2; ++i) {
        Keys({"Down"});
        seen.push_back(Focus());
    }
    EXPECT_EQ(seen.back(), "Row9") << "the last row, and no further";
    for (int i = 1; i < kRows; ++i)
        EXPECT_NE(std::find(seen.begin(), seen.end(), "Row" + std::to_string(i)), seen.end()) << "row " << i << " was passed over";
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.0f, 1e-3f) << "scrolled to its end";
    Keys({"Return"});
    EXPECT_EQ(clicks["Row9"], 1);
    for (int i = 0; i < kRows + 2; ++i) Keys({"Up"});
    EXPECT_EQ(Focus(), "Row0");
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace swish

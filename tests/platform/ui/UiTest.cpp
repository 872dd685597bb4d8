/*
 * Builds small UI trees in code, runs engine frames and compares boxes, hits, clicks, tints, draw
 * batches and tweens with values worked out by hand. All but two of the text tests create a
 * TestEngine first and hang their objects under a Canvas. Pointer tests queue taps or drags on a
 * ScriptedPointer, and the effect is read only after t.Step has run enough frames to play them.
 * Positions are canvas units with y pointing up from the bottom-left corner, on a 640 x 960 canvas
 * unless a test sets Screen itself. The Screen size and the draw-list switch are global, so the
 * tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/input/Input.h"
#include "platform/input/Letterbox.h"
#include "platform/render/UiDrawList.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTweens.h"
#include "platform/tween/Tween.h"
#include "support/ScriptedPointer.h"
#include "support/TestEngine.h"

using namespace swish;

namespace {

// Puts a single graphic under the parent with its RectTransform already placed. The offset is
// measured from the anchor point, so the same offset means another spot when the anchor changes.
UiImage* Box(Transform* parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0}) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Place(anchor, size, offset);
    return go->AddComponent<UiImage>();
}

// Anchors to the parent's bottom-left corner and then moves the pivot to the middle, so that
// center really is the middle of the button in parent units. Size {200, 88} at {320, 200} gives a
// box starting at {220, 156}.
Button* MakeButton(Transform* parent, const char* name, glm::vec2 center, glm::vec2 size = {120, 88}) {
    UiImage* img = Box(parent, name, {0, 0}, size, center);
    img->gameObject()->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    return img->gameObject()->AddComponent<Button>();
}

// The returned characters belong to the hit object's name, not to the hit list, so the pointer
// outlives this call but must not be kept past a rename or the object's destruction. No hit gives
// an empty string, which the string comparisons can take where a null would hide the reason for a
// failure.
const char* TopName(glm::vec2 p) {
    const auto hits = UiSystem::RaycastAll(p);
    return hits.empty() ? "" : hits.front().gameObject->name.c_str();
}

}  // namespace

// Sets the anchor fields directly on children of an off-origin panel, so an error in adding the
// parent's corner shows up as well as one in the child's own arithmetic.
TEST(RectTransform, AnchorsPivotAndSizeGiveTheBoxOnScreen) {
    test::TestEngine t;
    Canvas* canvas = Canvas::Create("canvas");
    GameObject* panel = GameObject::Create("panel", canvas->transform());
    auto* prt = panel->AddComponent<RectTransform>();
    prt->Place({0.5f, 0.5f}, {400, 600});  // centred: 120..520 x 180..780

    struct Case {
        glm::vec2 aMin, aMax, pivot, size, pos;
        UiRect expected;  // on screen
    };
    // Each box is found from the anchors' place in the panel, then size, pivot and position. For
    // the corner case the anchor is {520, 780}; the position moves the pivot to {510, 770}, and
    // with the pivot at the top right the box starts at {510 - 80, 770 - 40} = {430, 730}. For the
    // bottom bar the anchors span 400 units, so a width delta of 0 keeps 400.
    for (const Case& c : {
             Case{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {{270, 455}, {100, 50}}},
             Case{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-48, -48}, {0, 0}, {{144, 204}, {352, 552}}},  // stretched, inset 24
             Case{{1, 1}, {1, 1}, {1, 1}, {80, 40}, {-10, -10}, {{430, 730}, {80, 40}}},        // top-right corner
             Case{{0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 20}, {{120, 200}, {400, 60}}},       // bottom bar
         }) {
        GameObject* go = GameObject::Create("child", panel->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = c.aMin;
        rt->anchorMax = c.aMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.size;
        rt->SetAnchoredPosition(c.pos);
        const UiRect r = rt->ScreenRect();
        EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f);
        EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f);
        EXPECT_NEAR(r.size.x, c.expected.size.x, 1e-3f);
        EXPECT_NEAR(r.size.y, c.expected.size.y, 1e-3f);
    }
    // Scale applies around the pivot: the centred panel at half size keeps its centre.
    panel->transform()->localScale = glm::vec3(0.5f);
    // The scale multiplies the size, 400 * 0.5 = 200, and since the pivot is the middle the centre
    // stays at 320.
    const UiRect half = prt->ScreenRect();
    EXPECT_NEAR(half.center().x, 320.0f, 1e-3f);
    EXPECT_NEAR(half.size.x, 200.0f, 1e-3f);
    // Turned a quarter about its pivot, its box on the screen stands on its side; a turn there and
    // back again, however it is written, leaves it as it was.
    panel->transform()->localScale = glm::vec3(1.0f);
    struct Turned {
        glm::quat rotation;
        glm::vec2 size;
    };
    // The third rotation is the identity written with negative zeros (glm takes w first). It
    // equals no turn in value though its bits differ, so it must give the same box. The half turn
    // maps the box onto itself because the pivot is its centre; only the quarter turn swaps 400
    // and 600.
    for (const Turned& c : {Turned{QuatFromEuler({0, 0, 90}), {600, 400}}, Turned{QuatFromEuler({0, 0, 0}), {400, 600}},
                            Turned{glm::quat(1.0f, -0.0f, 0.0f, -0.0f), {400, 600}},
                            Turned{QuatFromEuler({0, 0, 180}), {400, 600}}}) {
        panel->transform()->localRotation = c.rotation;
        const UiRect r = prt->ScreenRect();
        EXPECT_NEAR(r.size.x, c.size.x, 1e-2f);
        EXPECT_NEAR(r.size.y, c.size.y, 1e-2f);
        EXPECT_NEAR(r.center().x, 320.0f, 1e-2f);
        EXPECT_NEAR(r.center().y, 480.0f, 1e-2f);
    }
}

// Builds one scene step by step, so later expectations depend on objects and flags left by earlier
// ones. Within a canvas the later sibling lies on top; between canvases the sorting order decides
// first.
TEST(UiRaycast, FindsTheTopMostGraphicAcrossCanvasesGroupsAndMasks) {
    test::TestEngine t;
    Canvas* low = Canvas::Create("low", 0);
    Canvas* high = Canvas::Create("high", 5);
    Box(low->transform(), "background", {0.5f, 0.5f}, {640, 960});
    Box(low->transform(), "card", {0.5f, 0.5f}, {200, 200});
    Box(high->transform(), "banner", {0.5f, 1.0f}, {640, 100});
    UiImage* hidden = Box(low->transform(), "hidden", {0, 0}, {100, 100}, {50, 50});
    hidden->gameObject()->SetActive(false);
    UiImage* passThrough = Box(high->transform(), "label", {0, 0}, {100, 100}, {50, 50});
    // The label sits on the higher canvas over the same spot as the hidden box, so it would win at
    // {60, 60} if it still took rays.
    passThrough->raycastTarget = false;

    EXPECT_STREQ(TopName({320, 480}), "card");
    EXPECT_STREQ(TopName({320, 940}), "banner");  // the higher canvas wins though made later... and drawn later
    EXPECT_STREQ(TopName({60, 60}), "background"); // inactive and ray-transparent graphics are skipped
    EXPECT_STREQ(TopName({320, 100}), "background");

    // A canvas group that stops rays lets them through to what is below.
    high->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_STREQ(TopName({320, 940}), "background");

    // A nested canvas drawn on top by its own sorting order is hit only with its own ray caster.
    GameObject* lifted = GameObject::Create("lifted", low->transform());
    lifted->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {50, 50});
    lifted->AddComponent<UiImage>();
    // Created after "lifted" and larger, so as a later sibling it hides it from rays until the
    // nested canvas has both its own order and its own ray caster.
    Box(low->transform(), "cover", {0.5f, 0.5f}, {300, 300});
    EXPECT_STREQ(TopName({320, 480}), "cover");
    auto* c = lifted->AddComponent<Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = 10;
    EXPECT_STREQ(TopName({320, 480}), "cover");  // drawn above, but no ray caster of its own
    lifted->AddComponent<GraphicRaycaster>();
    EXPECT_STREQ(TopName({320, 480}), "lifted");

    // A mask clips rays as well as pixels.
    GameObject* view = GameObject::Create("view", high->transform());
    view->AddComponent<RectTransform>()->Place({0, 0}, {100, 100}, {0, 300});
    view->AddComponent<RectMask>();
    // The view hangs under the high canvas, whose group was told to let rays through above.
    // Without switching that back on, nothing below it could be hit and the mask checks would say
    // nothing.
    high->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    Box(view->transform(), "long", {0, 0}, {400, 100});  // 0..400 wide, only 0..100 visible
    EXPECT_STREQ(TopName({50, 350}), "long");
    // At x 300 the box itself is still there but lies outside the view's 0..100, so the ray goes
    // on to "cover", which spans 170..470 x 330..630.
    EXPECT_STRNE(TopName({300, 350}), "long");
    EXPECT_TRUE(UiSystem::IsPointerOverUi({50, 350}));
}

TEST(UiRaycast, EmptyScreenAreasAreNotUi) {
    test::TestEngine t;
    Canvas* canvas = Canvas::Create("hud");
    Box(canvas->transform(), "pause", {1, 1}, {88, 88});
    // The canvas object carries no graphic of its own, so its area alone does not count as UI;
    // only the corner box does.
    EXPECT_FALSE(UiSystem::IsPointerOverUi({320, 200}));  // where the ball is swiped
    EXPECT_TRUE(UiSystem::IsPointerOverUi({600, 920}));
}

// The two counters add up over the whole test, so each expectation also shows that the taps before
// it produced no late or extra click.
TEST(ButtonDispatch, ClicksThroughScriptedPointerInput) {
    test::TestEngine t;
    test::ScriptedPointer pointer(t.engine);
    Canvas* canvas = Canvas::Create("menu");
    Button* play = MakeButton(canvas->transform(), "play", {320, 480});
    Button* shop = MakeButton(canvas->transform(), "shop", {320, 300});
    // The lambdas hold these by reference, so the counters have to live as long as the buttons can
    // still be clicked.
    int plays = 0, shops = 0;
    play->onClick.Add([&] { ++plays; });
    shop->onClick.Add([&] { ++shops; });
    t.Step();

    pointer.Tap({320, 480});
    t.Step(5);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), play->gameObject());

    // Pressed on one, released on the other: no click at all.
    pointer.Queue("0 down 320 480\n0.02 move 320 300\n0.04 up 320 300\n");
    // The move carries the pointer from the first button's 436..524 in y to the second's 256..344
    // while it is held, so press and release have different targets.
    t.Step(5);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(shops, 0);

    // Not interactable: no click; a canvas group can switch interaction off for a whole screen.
    shop->interactable = false;
    pointer.Tap({320, 300});
    t.Step(5);
    EXPECT_EQ(shops, 0);
    shop->interactable = true;
    // The button's own flag is true again by now, so the group on the canvas root is the only
    // thing that stops the next tap.
    canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    pointer.Tap({320, 300});
    t.Step(5);
    EXPECT_EQ(shops, 0);
    canvas->gameObject()->GetComponent<CanvasGroup>()->interactable = true;
    pointer.Tap({320, 300});
    t.Step(5);
    // Exactly one: the two taps made while interaction was off are dropped, not saved up for when
    // it comes back.
    EXPECT_EQ(shops, 1);

    // Tapping empty space takes the focus away.
    pointer.Tap({40, 40});
    t.Step(5);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

// Timing matters here: the 0.5 s hold must outlast the first ten steps, and the thirty after them
// must cover both the release and the way back to full size.
TEST(ButtonDispatch, PressSqueezesAndReleases) {
    test::TestEngine t;
    test::ScriptedPointer pointer(t.engine);
    Canvas* canvas = Canvas::Create("menu");
    Button* b = MakeButton(canvas->transform(), "b", {320, 480});
    t.Step();
    pointer.Queue("0 down 320 480\n0.5 up 320 480\n");
    t.Step(10);
    EXPECT_NEAR(b->transform()->localScale.x, 0.95f, 1e-3f);
    t.Step(30);
    EXPECT_NEAR(b->transform()->localScale.x, 1.0f, 1e-3f);
}

// A control's tints follow its state whatever changes it, though a control whose state stands
// still writes nothing; where two controls tint one graphic, the later one in the frame wins.
TEST(ButtonTint, FollowsTheStateAndTheGraphicsUnderIt) {
    test::TestEngine t;
    test::ScriptedPointer pointer(t.engine);
    Canvas* canvas = Canvas::Create("menu");
    Button* outer = MakeButton(canvas->transform(), "outer", {320, 480}, {400, 400});
    // The label covers the middle of the outer button, so the press at {320, 480} further down
    // first meets a child graphic and has to find its way up to the control that owns it.
    UiImage* label = Box(outer->transform(), "label", {0.5f, 0.5f}, {40, 40});
    // The centre is measured from the outer button's bottom-left corner at {120, 280}, which puts
    // the inner button at {180, 340}, well clear of the spot pressed later.
    Button* inner = MakeButton(outer->transform(), "inner", {60, 60});
    // Taken from the button instead of written out, so the checks follow the tint if its default
    // changes.
    const glm::vec4 full{1.0f}, faded = outer->disabledTint;
    t.Step(2);
    EXPECT_EQ(label->stateTint, full);

    outer->interactable = false;
    t.Step(2);
    EXPECT_EQ(outer->targetGraphic->stateTint, faded);
    EXPECT_EQ(label->stateTint, faded) << "a disabled control fades its label too";
    EXPECT_EQ(inner->targetGraphic->stateTint, full) << "the inner control, later in the frame, tints its own";
    // The outer button's state does not change here, so the new graphic gets its tint only if a
    // change in the set of graphics is noticed as well.
    UiImage* added = Box(outer->transform(), "added", {0.5f, 0.5f}, {20, 20});
    t.Step(2);
    EXPECT_EQ(added->stateTint, faded) << "a graphic added under a disabled control";
    // Switches off the component, not the object: the inner graphic stays visible but no longer
    // has a control of its own to overwrite the outer one's tint.
    inner->SetEnabled(false);
    t.Step(2);
    EXPECT_EQ(inner->targetGraphic->stateTint, faded) << "with the inner control off, the outer one's fade shows";
    inner->SetEnabled(true);
    outer->interactable = true;
    t.Step(2);
    EXPECT_EQ(label->stateTint, full);
    EXPECT_EQ(added->stateTint, full);

    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    // Runs frames with the group still permitting interaction, so that the fade checked next comes
    // from the flag changing and not from the group being added.
    t.Step(2);
    group->interactable = false;
    t.Step(2);
    EXPECT_EQ(label->stateTint, faded) << "a group that forbids interaction fades its controls";
    group->interactable = true;
    t.Step(2);
    EXPECT_EQ(label->stateTint, full);

    pointer.Queue("0 down 320 480\n0.5 up 320 480\n");
    t.Step(5);
    // Read while the press is still held, before the 0.5 s release.
    EXPECT_EQ(outer->targetGraphic->stateTint, outer->pressedTint);
    t.Step(30);
    EXPECT_EQ(outer->targetGraphic->stateTint, full);
}

// A tap on the item must click it, but the same press followed by a drag must turn into scrolling
// and cancel the click. The tap is checked first to prove the item can be reached at all.
TEST(ScrollView, DraggingScrollsAndDoesNotClickTheButtonUnderTheFinger) {
    test::TestEngine t;
    test::ScriptedPointer pointer(t.engine);
    Canvas* canvas = Canvas::Create("list");
    GameObject* viewGo = GameObject::Create("view", canvas->transform());
    viewGo->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {400, 400});
    viewGo->AddComponent<UiImage>();
    viewGo->AddComponent<RectMask>();
    auto* scroll = viewGo->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* contentGo = GameObject::Create("content", viewGo->transform());
    auto* content = contentGo->AddComponent<RectTransform>();
    content->SetAnchors({0, 1}, {1, 1}, {0.5f, 1});
    // The content is pinned to the view's top edge and is 1200 high in a view of 400, leaving 800
    // to scroll. Its anchored y runs from 0 at the top of the list to 800 at the end, while the
    // normalized position runs the other way, from 1 to 0.
    content->sizeDelta = {0, 1200};
    scroll->content = content;
    Button* item = MakeButton(contentGo->transform(), "item", {200, -200}, {300, 100});
    // Moves the anchor to the content's top-left corner, so {200, -200} now counts down from the
    // top: 120 + 200 = 320 and 680 - 200 = 480, the point tapped below.
    item->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1}, {0.5f, 0.5f});
    int clicks = 0;
    item->onClick.Add([&] { ++clicks; });
    t.Step();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);  // top of the list

    pointer.Tap({320, 480});
    t.Step(5);
    EXPECT_EQ(clicks, 1);

    pointer.Drag({320, 480}, {320, 680});  // drag up 200 px: the list moves up
    t.Step(180);
    EXPECT_EQ(clicks, 1);
    // Leaves room for up to 10 units of the finger's 200 not reaching the content.
    EXPECT_GE(content->anchoredPosition().y, 190.0f);  // and it glides on after the flick
    const float afterFlick = content->anchoredPosition().y;
    t.Step(60);
    EXPECT_NEAR(content->anchoredPosition().y, afterFlick, 2.0f);  // the glide has died out
    EXPECT_LE(afterFlick, 800.0f + 1.0f);                            // and never runs off the end
    // Follows from the distance moved: 1 - 190 / 800 is about 0.76, already under the limit.
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.8f);

    // Pulled past the top, it springs back.
    pointer.Drag({320, 400}, {320, 100});
    // The finger starts inside the view but ends at y 100, below the view's lower edge at 280.
    t.Step(120);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-2f);

    scroll->SetVerticalNormalizedPosition(0.0f);
    // Read without a step in between, so the setter has to move the content at once: position 0
    // means 1200 - 400 = 800.
    EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 1e-2f);
}

// Turning one tab on must turn the other off, with both changes reported through their own
// callbacks.
TEST(Toggle, GroupKeepsOneOnAndReportsChanges) {
    test::TestEngine t;
    test::ScriptedPointer pointer(t.engine);
    Canvas* canvas = Canvas::Create("tabs");
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<int> changes;
    for (int i = 0; i < 3; ++i) {
        UiImage* img = Box(canvas->transform(), "tab", {0, 0}, {100, 88}, {100.0f + 150 * i, 800});
        auto* tg = img->gameObject()->AddComponent<Toggle>();
        tg->SetGroup(group);
        // Writes each change as a signed number, positive for on and negative for off. The index
        // is shifted by one because 0 has no sign. The index is captured by value, since it
        // changes with the loop.
        tg->onValueChanged.Add([&changes, i](bool on) { changes.push_back(on ? i + 1 : -(i + 1)); });
        tabs.push_back(tg);
    }
    // Sets the starting tab silently, so the list of changes holds only what the taps cause.
    tabs[0]->SetIsOnWithoutNotify(true);
    t.Step();
    pointer.Tap({250, 800});
    t.Step(5);
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_FALSE(tabs[0]->isOn());
    // The order counts: the first tab reports off (-1) before the second reports on (2), so a
    // listener never hears of two tabs on.
    EXPECT_EQ(changes, (std::vector<int>{-1, 2}));
    pointer.Tap({250, 800});  // clicking the tab that is on keeps it on
    t.Step(5);
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_EQ(group->ActiveToggle(), tabs[1]);
}

// Text fed to the entry queue goes to the focused field when a frame runs, so each feed is
// followed by a step before the field is read.
TEST(InputField, TypesIntoTheFocusedFieldWithinItsLimit) {
    test::TestEngine t;
    test::ScriptedPointer pointer(t.engine);
    Canvas* canvas = Canvas::Create("name");
    UiImage* img = Box(canvas->transform(), "field", {0.5f, 0.5f}, {400, 80});
    auto* field = img->gameObject()->AddComponent<InputField>();
    field->characterLimit = 5;
    std::string ended;
    field->onEndEdit.Add([&](const std::string& s) { ended = s; });
    TextEntry::FeedText("ignored");  // nothing is focused
    t.Step();
    // Text fed without focus must be dropped, not held back: it must not turn up after the tap
    // gives focus either, as the exact comparison further on shows.
    EXPECT_EQ(field->text(), "");
    pointer.Tap({320, 480});
    t.Step(3);
    ASSERT_TRUE(field->isFocused());
    TextEntry::FeedText("Zoë Smith");
    t.Step();
    // The limit counts characters, not bytes: these are 5 characters but 6 bytes in UTF-8, because
    // of the ë.
    EXPECT_EQ(field->text(), "Zoë S");
    TextEntry::FeedBackspace();
    // Both keys are handled in the same frame and in the order fed, so the end-edit callback gets
    // the text with the last letter already removed.
    TextEntry::FeedSubmit();
    t.Step();
    EXPECT_EQ(field->text(), "Zoë ");
    EXPECT_EQ(ended, "Zoë ");
    EXPECT_FALSE(field->isFocused());
}

TEST(Text, NumberFormats) {
    struct Case {
        long long v;
        const char* n0;
    };
    // The last value is the smallest long long, written as a subtraction because its digits
    // without the sign do not fit the type. It has no positive counterpart, so formatting it by
    // simply negating would overflow.
    for (const Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
                         Case{-45000, "-45,000"}, Case{-9223372036854775807LL - 1, "-9,223,372,036,854,775,808"}})
        EXPECT_EQ(FormatN0(c.v), c.n0);
    EXPECT_EQ(FormatD(7, 3), "007");
    // The second argument is a minimum width: short numbers are padded with zeros, longer ones
    // keep all their digits.
    EXPECT_EQ(FormatD(1234, 3), "1234");
}

// Calls the layout function directly with a box, so no engine, canvas or Text component is needed.
// Of the two flags before the box, the first turns wrapping on and the second markup.
TEST(Text, MarkupColoursWrapsAndAligns) {
    const UiRect box{{0, 0}, {200, 100}};
    TextLayoutResult plain = Text::LayoutText("Get <color=#C3FF55>200</color> coins", 24, FontStyle::Regular,
                                              TextAnchor::MiddleCenter, 1.0f, false, true, box);
    // Spaces get entries too, so the count is 13. It is asserted because the checks below go
    // through these glyphs.
    ASSERT_EQ(plain.glyphs.size(), std::string("Get 200 coins").size());  // tags take no room
    int coloured = 0;
    for (const auto& g : plain.glyphs)
        if (g.hasColor) {
            ++coloured;
            EXPECT_NEAR(g.color.r, 0xC3 / 255.0f, 1e-3f);
        }
    EXPECT_EQ(coloured, 3);
    // Centred: equal room left and right.
    float lo = 1e9f, hi = -1e9f;
    // Only glyphs with a page are measured, which leaves out characters that have nothing to draw.
    // Four units of slack allow for the letters' boxes not matching the line's width exactly.
    for (const auto& g : plain.glyphs)
        if (g.glyph && g.glyph->page) {
            lo = std::min(lo, g.box.min.x);
            hi = std::max(hi, g.box.max().x);
        }
    EXPECT_NEAR(lo - box.min.x, box.max().x - hi, 4.0f);

    // Markup off shows the tags as typed.
    TextLayoutResult raw = Text::LayoutText("<b>x</b>", 24, FontStyle::Regular, TextAnchor::UpperLeft, 1, false, false, box);
    // Three characters for the opening tag, one for the letter and four for the closing tag.
    EXPECT_EQ(raw.glyphs.size(), 8u);

    // Wrapping breaks between words, and a hard break always starts a line.
    TextLayoutResult wrapped = Text::LayoutText("the quick brown fox jumps over the lazy dog", 24, FontStyle::Regular,
                                                TextAnchor::UpperLeft, 1.0f, true, true, box);
    EXPECT_GE(wrapped.lineWidths.size(), 3u);
    for (float w : wrapped.lineWidths) EXPECT_LE(w, 200.0f);
    // The break at the very end also opens a line, an empty one, which makes three from two
    // letters.
    EXPECT_EQ(Text::LayoutText("a\nb\n", 24, FontStyle::Regular, TextAnchor::UpperLeft, 1, true, true, box).lineWidths.size(), 3u);

    // Chinese text breaks between characters and has real glyphs (from the CJK face).
    TextLayoutResult cjk = Text::LayoutText("锦标赛冠军锦标赛冠军锦标赛冠军", 24, FontStyle::Regular, TextAnchor::UpperLeft,
                                            1.0f, true, true, box);
    // The string has 15 characters and no space, so a layout that broke only between words would
    // leave it on one line.
    EXPECT_GE(cjk.lineWidths.size(), 2u);
    for (const auto& g : cjk.glyphs) EXPECT_TRUE(g.glyph && g.glyph->page) << g.codepoint;
}

// Wrapping is off, so a smaller font is the only way to get the title into 120 units. The layout
// is asked for directly, without running a frame.
TEST(Text, BestFitShrinksUntilItFits) {
    test::TestEngine t;
    Canvas* canvas = Canvas::Create("c");
    GameObject* go = GameObject::Create("label", canvas->transform());
    go->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {120, 40});
    auto* text = go->AddComponent<Text>();
    text->text = "A rather long title";
    text->fontSize = 44;
    text->wrap = false;
    text->bestFit = true;
    const TextLayoutResult& r = text->Layout();
    EXPECT_LT(r.fontSize, 44);
    EXPECT_LE(r.size.x, 120.5f);
}

TEST(UiDrawList, EachFrameHoldsTheVisibleGraphicsClippedByMasks) {
    test::TestEngine t;
    Canvas* canvas = Canvas::Create("c");
    UiImage* panel = Box(canvas->transform(), "panel", {0.5f, 0.5f}, {560, 400});
    panel->cornerRadius = 24;
    panel->color = {0.04f, 0.07f, 0.17f, 0.92f};
    GameObject* view = GameObject::Create("view", panel->transform());
    view->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {200, 100});
    view->AddComponent<RectMask>();
    // Wider than the view that masks it, 400 against 200, so the clip really has something to cut.
    Box(view->transform(), "inside", {0.5f, 0.5f}, {400, 50});
    UiImage* faded = Box(canvas->transform(), "faded", {0, 0}, {10, 10}, {5, 5});
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;
    t.Step(3);
    const UiDrawList& list = FrameUiDrawList();
    // Asserted because both batches are indexed below. The panel is unmasked and its child is
    // clipped, so they are kept apart, and the view adds nothing as it has no graphic of its own.
    ASSERT_EQ(list.batches.size(), 2u);  // the panel; the masked child (fully faded one skipped)
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const UiVertex& v : list.batches[0].vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(v.color.a, 0.92f, 1e-4f);
    }
    // The panel spans 40..600 x 280..680. The corners are rounded by 24, yet the outline must
    // still reach the full box on its straight sides.
    EXPECT_NEAR(lo.x, 40.0f, 1e-3f);
    EXPECT_NEAR(hi.y, 680.0f, 1e-3f);
    // The clip is stored as corner and size, not as two corners: the 200 x 100 view centred on
    // {320, 480} starts at {220, 430}.
    EXPECT_EQ(list.batches[1].clip, glm::vec4(220, 430, 200, 100));
    // The list is rebuilt, not appended to, every frame.
    t.Step();
    EXPECT_EQ(FrameUiDrawList().batches.size(), 2u);
}

// With nothing to draw it on, the frame's list is not built, yet taps still find the controls.
TEST(UiDrawList, IsBuiltOnlyWhileWanted) {
    // Switches list building back on however the test ends, as the flag is global and would
    // otherwise leave other tests with empty lists. Declared before the engine, so it runs after
    // the engine has been torn down.
    struct Restore {
        ~Restore() { SetUiDrawListWanted(true); }
    } restore;
    test::TestEngine t;
    Canvas* canvas = Canvas::Create("c");
    Box(canvas->transform(), "panel", {0.5f, 0.5f}, {200, 100});
    t.Step(2);
    EXPECT_EQ(FrameUiDrawList().batches.size(), 1u);
    SetUiDrawListWanted(false);
    // No step lies between the switch and this check: turning the list off also empties the one
    // already built.
    EXPECT_TRUE(FrameUiDrawList().batches.empty());
    t.Step(2);
    EXPECT_TRUE(FrameUiDrawList().batches.empty());
    EXPECT_TRUE(UiSystem::IsPointerOverUi({320, 480}));
    SetUiDrawListWanted(true);
    t.Step();
    EXPECT_EQ(FrameUiDrawList().batches.size(), 1u);
}

// Drives the panel only through the Open flag and follows the states by name. "Open" names both
// the parameter and one of the states.
TEST(Animator, PanelOpensAndClosesThroughItsOpenParameter) {
    test::TestEngine t;
    Canvas* canvas = Canvas::Create("c");
    UiImage* panel = Box(canvas->transform(), "panel", {0.5f, 0.5f}, {560, 400});
    auto* anim = panel->gameObject()->AddComponent<Animator>();
    anim->controller = AnimatorController::PanelOpenClose();
    t.Step();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    const int open = Animator::StringToHash("Open");
    anim->SetBool(open, true);
    t.Step();
    EXPECT_TRUE(anim->IsInTransition(0));
    t.Step(20);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 1.0f);
    // Nothing in this test adds a CanvasGroup to the panel, so the animator's side has to have
    // supplied it by now.
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 1.0f);
    anim->SetBool(open, false);
    // Few enough steps to stop part of the way through closing, which took no more than 20 in the
    // other direction.
    t.Step(3);
    anim->SetBool(open, true);  // reopened half way: heads back to open without reaching closed
    t.Step(30);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    anim->SetBool(open, false);
    t.Step(20);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    // Re-enabling starts from the default state with the parameters reset.
    panel->gameObject()->SetActive(false);
    // Set while the object is inactive, and lost again: activating it resets the parameters, so
    // the flag reads false before any frame has run.
    anim->SetBool(open, true);
    panel->gameObject()->SetActive(true);
    EXPECT_FALSE(anim->GetBool(open));
}

// Every tween is started before the first step and time is fed in steps of 0.1 s, so each value
// can be worked out from the number of steps.
TEST(UiTweens, ColourFadeFillAndTypingReachTheirEndsOnTime) {
    test::TestEngine t;
    Canvas* canvas = Canvas::Create("c");
    UiImage* bar = Box(canvas->transform(), "bar", {0.5f, 0.5f}, {200, 16});
    bar->type = UiImage::Type::Filled;
    bar->fillAmount = 0.0f;
    GameObject* go = GameObject::Create("label", canvas->transform());
    go->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {300, 40});
    auto* text = go->AddComponent<Text>();
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();

    DOFillAmount(bar, 2.0f, 0.5f)->SetEase(Ease::Linear);  // fill amounts stay within 0..1
    DOColor(bar, {1, 0, 0, 1}, 0.5f)->SetEase(Ease::Linear);
    DOFade(group, 0.0f, 0.5f)->SetEase(Ease::Linear)->SetUpdate(true);
    DOText(text, "Go <color=#3FDD7F>now</color>", 0.6f);  // 6 characters, one every 0.1 s
    // This first step starts the tweens without moving them forward, so after the two that follow
    // 0.2 s have passed, not 0.3.
    t.Step(1, 0.1f);
    t.Step(2, 0.1f);
    EXPECT_EQ(text->text, "Go");
    // A linear fade from 1 to 0 over 0.5 s has covered 0.2 / 0.5 = 0.4 of the way.
    EXPECT_NEAR(bar->color.g, 1.0f - 0.4f, 1e-3f);
    t.Step(3, 0.1f);
    // At 0.5 s five characters are out, counting the space. Tags take no time: the opening one
    // comes with the first letter inside it, the closing one only when the text is complete.
    EXPECT_EQ(text->text, "Go <color=#3FDD7F>no");
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(bar->color, glm::vec4(1, 0, 0, 1));
    t.Step(1, 0.1f);
    EXPECT_EQ(text->text, "Go <color=#3FDD7F>now</color>");
    // A tween on a destroyed graphic dies with it.
    DOFade(text, 0.0f, 1.0f);
    GameObject::Destroy(go);
    t.Step(20, 0.1f);
    // The earlier tweens lasted 0.6 s at most, so nothing may be left running in the whole engine.
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// A control is listed if a ray at its place can reach it. Being switched off does not remove it
// from the list; being inactive, covered or off the screen does.
TEST(UiControls, ListsWhatATapCanReachTopMostFirstWithItsRectAndLabel) {
    test::TestEngine t;
    Canvas* menu = Canvas::Create("menu", 0);
    Button* play = MakeButton(menu->transform(), "Play", {320, 200}, {200, 88});
    Text* label = GameObject::Create("label", play->transform())->AddComponent<Text>();
    // The label was created with only a Text, so the RectTransform fetched here came along with
    // it. Stretching makes it fill the button.
    label->gameObject()->GetComponent<RectTransform>()->Stretch();
    label->text = "Play";
    Text* icon = GameObject::Create("icon", play->transform())->AddComponent<Text>();
    icon->fontStyle = FontStyle::Icon;
    icon->text = "x";
    Button* off = MakeButton(menu->transform(), "Off", {320, 400});
    off->interactable = false;
    Button* hidden = MakeButton(menu->transform(), "Hidden", {320, 600});
    hidden->gameObject()->SetActive(false);
    MakeButton(menu->transform(), "Covered", {100, 800});
    MakeButton(menu->transform(), "Offscreen", {-300, 800});
    // A dialog over the covered button, with its own button on top.
    Canvas* dialogs = Canvas::Create("dialogs", 10);
    // A plain graphic, not a control: it is not listed itself but takes the rays meant for the
    // button at {100, 800} beneath it.
    Box(dialogs->transform(), "dim", {0, 0}, {300, 300}, {0, 700});
    MakeButton(dialogs->transform(), "Ok", {200, 750});
    t.Step();

    const auto controls = UiSystem::Controls();
    std::vector<std::string> names;
    for (const auto& c : controls) names.push_back(c.gameObject->name);
    // The dialog canvas has the higher order, so "Ok" leads. On the menu canvas "Off" was created
    // after "Play" and therefore lies above it, even though the two do not overlap.
    EXPECT_EQ(names, (std::vector<std::string>{"Ok", "Off", "Play"}));
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_FALSE(controls[1].interactable);
    const UiControlInfo& p = controls[2];
    EXPECT_TRUE(p.interactable);
    EXPECT_EQ(p.text, "Play") << "the word label, not the icon";
    EXPECT_FLOAT_EQ(p.rect.min.x, 220.0f);
    EXPECT_FLOAT_EQ(p.rect.min.y, 156.0f);
    EXPECT_FLOAT_EQ(p.rect.size.x, 200.0f);
    EXPECT_FLOAT_EQ(p.rect.size.y, 88.0f);

    // A tap at the listed centre presses the control.
    int clicks = 0;
    play->onClick.Add([&] { ++clicks; });
    test::ScriptedPointer pointer(t.engine);
    pointer.Tap(p.rect.center());
    t.Step(4);
    EXPECT_EQ(clicks, 1);
}

// Both pages fill the same canvas, so only their order as siblings decides which is on top, and
// switching the upper one off must uncover the other.
TEST(UiControls, TheTopScreenIsTheOneDrawnLast) {
    test::TestEngine t;
    Canvas* canvas = Canvas::Create("canvas", 0);
    UiImage* main = Box(canvas->transform(), "MainPage", {0, 0}, {640, 960});
    main->gameObject()->AddComponent<UiScreen>();
    UiImage* store = Box(canvas->transform(), "StorePage", {0, 0}, {640, 960});
    store->gameObject()->AddComponent<UiScreen>()->screenName = "STORE";
    t.Step();
    ASSERT_NE(UiSystem::TopScreen(), nullptr);
    EXPECT_EQ(UiSystem::TopScreen()->screenName, "STORE");
    store->gameObject()->SetActive(false);
    t.Step();
    ASSERT_NE(UiSystem::TopScreen(), nullptr);
    // Compared by object name because this page was never given a screen name.
    EXPECT_EQ(UiSystem::TopScreen()->gameObject()->name, "MainPage");
}

// The canvas takes the screen's size (the layout grown to the window's shape): screens anchored to
// its edges reach the window's edges, the listed rects are on that canvas, and a press in the
// window at a listed rect's centre, mapped through the letterbox, lands on that control.
TEST(UiCanvas, FollowsTheScreensShapeAndATapAtAListedRectPressesIt) {
    const struct {
        glm::ivec2 window;
        glm::vec2 canvas;
    } cases[] = {
        {{640, 960}, {640, 960}},
        {{540, 960}, {640, 1137}},    // a 9 : 16 phone's shape: as wide as the layout, taller
        {{1080, 1920}, {641, 1137}},  // the resolution rule's kept size, its parity step included
        {{1536, 2048}, {720, 960}},   // a tablet: as high as the layout, wider
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.x) + "x" + std::to_string(c.window.y));
        // Set before the engine and the canvas are created, so that both start out with this
        // case's size.
        Screen::width = static_cast<int>(c.canvas.x);
        Screen::height = static_cast<int>(c.canvas.y);
        test::TestEngine t;
        Canvas* canvas = Canvas::Create("canvas", 0);
        UiImage* corner = Box(canvas->transform(), "Corner", {1, 1}, {88, 88}, {-20, -20});
        corner->gameObject()->GetComponent<RectTransform>()->pivot = {1, 1};
        Button* pause = corner->gameObject()->AddComponent<Button>();
        UiImage* foot = Box(canvas->transform(), "Foot", {0.5f, 0}, {200, 80}, {0, 40});
        foot->gameObject()->GetComponent<RectTransform>()->pivot = {0.5f, 0};
        Button* play = foot->gameObject()->AddComponent<Button>();
        t.Step();

        EXPECT_EQ(UiDesign::canvas(), c.canvas);
        const auto controls = UiSystem::Controls();
        // Also guards the lookups by name below, since the map's index operator would quietly make
        // an empty rect for a missing name.
        ASSERT_EQ(controls.size(), 2u);
        std::map<std::string, UiRect> rects;
        for (const auto& info : controls) rects[info.gameObject->name] = info.rect;
        EXPECT_FLOAT_EQ(rects["Corner"].max().x, c.canvas.x - 20.0f) << "kept to the right edge";
        EXPECT_FLOAT_EQ(rects["Corner"].max().y, c.canvas.y - 20.0f) << "kept to the top edge";
        EXPECT_FLOAT_EQ(rects["Foot"].center().x, c.canvas.x * 0.5f) << "centred";
        EXPECT_FLOAT_EQ(rects["Foot"].min.y, 40.0f);

        // The window shows the canvas without stretching it, with at most a pixel row of bars.
        const Letterbox box = Letterbox::Fit(c.window, c.canvas);
        EXPECT_NEAR(static_cast<float>(box.viewport.z) / static_cast<float>(box.viewport.w), c.canvas.x / c.canvas.y, 0.003f);
        // The canvas size is in whole units, so the shapes differ slightly. For 1080 x 1920 the
        // scale is 1080 / 641, about 1.685, and 1137 rows become about 1916 of the 1920, which
        // leaves 4 for the bars.
        EXPECT_LE(c.window.x - box.viewport.z + c.window.y - box.viewport.w, 4);

        int pauses = 0, plays = 0;
        pause->onClick.Add([&] { ++pauses; });
        play->onClick.Add([&] { ++plays; });
        test::ScriptedPointer pointer(t.engine);
        for (const char* name : {"Corner", "Foot"}) {
            // The rect's centre in window pixels (origin top-left), as a real press would come.
            const glm::vec2 centre = rects[name].center();
            // Window y counts down from the top while the canvas and the viewport count up from
            // the bottom, so the height is turned over after scaling and adding the bar.
            // WindowToDesign has to undo all of this to give back the centre.
            const glm::vec2 inWindow{box.viewport.x + centre.x * box.scale,
                                     static_cast<float>(c.window.y) - (box.viewport.y + centre.y * box.scale)};
            pointer.Tap(box.WindowToDesign(inWindow));
            // Lets one tap finish, release included, before the next is queued.
            t.Step(4);
        }
        EXPECT_EQ(pauses, 1);
        EXPECT_EQ(plays, 1);
    }
    // Screen is global and outlives the engine, and the other tests count on 640 x 960.
    Screen::width = 640;
    Screen::height = 960;
}

/*
 * Drives the guides from stored flags up to what a press reaches on the screen. GuideManager holds
 * the step of a guide, lifts one control above a mask and takes the lift off again; EquipGuide and
 * ShopGuide move guide 2 along through it. Each test builds a PlayerWorld before it touches
 * GuideManager::share, and masking also needs a canvas tagged the way Menu tags its own. Taps from
 * ScriptedPointer end up as counts in Menu, so a blocked press shows as a number that did not
 * move. GuideManager::playerLevel is shared by the whole program, so a test that replaces it puts
 * a working rule back at its end.
 */
#include <gtest/gtest.h>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "session/GameManager.h"
#include "player/UserData.h"
#include "ui/UiKit.h"
#include "ui/guide/EquipGuide.h"
#include "ui/guide/GuideManager.h"
#include "ui/guide/GuideMask.h"
#include "ui/guide/ShopGuide.h"
#include "support/PlayerWorld.h"
#include "support/ScriptedPointer.h"

using namespace swish;

namespace {

// A menu screen on the canvas the guides look for, with a few buttons counting their clicks.
struct Menu {
    Canvas* canvas = Canvas::Create("Menu", 0);
    // Keyed by button name. Reading a name that was never pressed inserts 0, so tests can compare
    // with 0 without a lookup first.
    std::map<std::string, int> clicks;

    // Without this tag the manager finds no canvas and a lift does nothing, as the untagged case
    // further down shows.
    Menu() { canvas->gameObject()->tag = "Canvas"; }

    Button* Add(const std::string& name, glm::vec2 anchor) {
        Button* b = UiKit::MakeButton(canvas->transform(), name, name, ButtonKind::Primary, anchor, {200, 100});
        // The listener keeps `this`, so the Menu has to stay in place for as long as its buttons
        // can be pressed. The name is captured by copy because the reference may belong to a
        // temporary string.
        b->onClick.Add([this, name] { ++clicks[name]; });
        return b;
    }
};

// Read at the moment of the call, in screen coordinates, which is what the pointer taps at.
glm::vec2 Centre(Button* b) { return b->GetComponent<RectTransform>()->ScreenRect().center(); }

// True only with all three parts of a lift in place. False can therefore mean that a single part
// is missing, so tests of a removed lift look up the components one by one.
bool Lifted(GameObject* go) {
    const auto* c = go->GetComponent<Canvas>();
    return c && c->overrideSorting && go->GetComponent<GraphicRaycaster>() && go->GetComponent<BotTarget>();
}

}  // namespace

TEST(GuideManager, StepOneNeedsTheEventNotToHaveHappened) {
    test::PlayerWorld world;
    GuideManager& gm = *GuideManager::share;
    // `step` is what the guide is set to, `asked` is what the query names, and `at` is the
    // expected answer.
    struct Case {
        const char* what;
        int finished, event, step, asked;
        bool at;
    };
    // Rows two and three form a pair: with the event set, step 1 asked as 1 is refused, while step
    // 3 asked as 3 is accepted. The event flag thus counts for step 1 alone, whereas the finished
    // flag in rows four and five refuses steps 1 and 2 alike.
    const std::vector<Case> cases = {
        {"a fresh guide is at step 1", 0, 0, 1, 1, true},
        {"its event has happened: step 1 is skipped", 0, 1, 1, 1, false},
        {"later steps do not care about the event", 0, 1, 3, 3, true},
        {"a finished guide is at no step", 1, 1, 1, 1, false},
        {"finished, even with its event cleared by hand", 1, 0, 2, 2, false},
        {"another step than asked", 0, 0, 2, 1, false},
    };
    for (const auto& c : cases) {
        // Both keys are written for each row, so no flag of the row before leaks in. They go
        // straight into the preferences, past the manager, which has to answer by the values
        // stored now.
        PlayerPrefs::SetInt("Guide_5", c.finished);
        PlayerPrefs::SetInt("Event_5", c.event);
        gm.SetGuideAtStep(5, c.step);
        EXPECT_EQ(gm.IsGuideAtStep(5, c.asked), c.at) << c.what;
    }
    // Guide numbers start at 1 and end at guideCount. Numbers just outside give null, so callers
    // have to test the pointer.
    EXPECT_EQ(gm.Guide(0), nullptr);
    EXPECT_EQ(gm.Guide(gm.guideCount + 1), nullptr);
    EXPECT_FALSE(gm.IsGuideAtStep(gm.guideCount + 1, 1));
    gm.SetGuideAtStep(99, 3);  // no guide: nothing to set, nothing breaks
    gm.FinishGuide(99);
    // Finishing a number without a guide must not leave a stray flag in the player's preferences.
    EXPECT_FALSE(PlayerPrefs::HasKey("Guide_99"));
}

TEST(GuideManager, FinishedStateIsStoredAndStepsAreNot) {
    test::PlayerWorld world;
    GuideManager::share->SetGuideAtStep(11, 3);
    GuideManager::share->SetGuideAtStep(12, 2);
    // Sets only the event flag of guide 5. After reopening, its step is refused although the guide
    // itself is still unfinished.
    GuideManager::share->FinishedEvent(5);
    GuideManager::share->FinishGuide(1);
    world.Reopen();
    // Taken after Reopen, since the manager of the new session need not be the object used above.
    GuideManager& gm = *GuideManager::share;
    EXPECT_EQ(gm.Guide(11)->Step, 1);  // left half-way: starts again
    EXPECT_TRUE(gm.IsGuideAtStep(12, 1));
    EXPECT_FALSE(gm.IsGuideAtStep(5, 1));  // the event happened in the last session
    EXPECT_FALSE(gm.Guide(5)->Finished());
    EXPECT_TRUE(gm.Guide(1)->Finished());
    EXPECT_TRUE(gm.Guide(1)->EventFinished());  // finishing writes both flags
    EXPECT_EQ(PlayerPrefs::GetInt("Guide_1"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Event_1"), 1);
}

// The lift goes from career to versus and then away, with taps on both buttons in between. The tap
// that does arrive shows that the pointer works, so a count that stays put is due to the mask.
TEST(GuideManager, OnlyTheLiftedControlCanBePressedAndASecondLiftRemovesTheFirst) {
    test::PlayerWorld world;
    test::ScriptedPointer pointer(world.engine().engine);
    Menu menu;
    Button* career = menu.Add("career", {0.5f, 0.7f});
    Button* versus = menu.Add("versus", {0.5f, 0.4f});
    GuideManager& gm = *GuideManager::share;
    world.Step();

    gm.SetMaskAndBtnHiglight(career->gameObject(), career->gameObject(), "Play here");
    EXPECT_TRUE(gm.Guiding());
    EXPECT_TRUE(Lifted(career->gameObject()));
    pointer.Tap(Centre(versus));
    pointer.Tap(Centre(career), 0.1);
    world.Step(20);
    EXPECT_EQ(menu.clicks["versus"], 0) << "the mask swallows presses beside the lifted control";
    EXPECT_EQ(menu.clicks["career"], 1);

    gm.SetMaskAndBtnHiglight(versus->gameObject(), versus->gameObject(), "");
    // A frame passes before the lookups, so components that only go at the end of a frame count as
    // removed too.
    world.Step();
    EXPECT_FALSE(career->gameObject()->GetComponent<Canvas>());
    EXPECT_FALSE(career->gameObject()->GetComponent<GraphicRaycaster>());
    EXPECT_FALSE(career->gameObject()->GetComponent<BotTarget>());
    EXPECT_TRUE(Lifted(versus->gameObject()));
    EXPECT_EQ(gm.lifted(), versus->gameObject());
    // The last child draws over its siblings. The lifted control still shows above the mask
    // because its own canvas overrides the sorting.
    EXPECT_EQ(menu.canvas->transform()->children().back(), gm.mask()->transform()) << "the mask draws on top";
    pointer.Tap(Centre(career));
    pointer.Tap(Centre(versus), 0.1);
    world.Step(20);
    EXPECT_EQ(menu.clicks["career"], 1);
    EXPECT_EQ(menu.clicks["versus"], 1);

    // The lift was made without naming a guide, so the first finish of guide 11 takes down
    // whichever mask is up.
    gm.FinishGuide(11);
    world.Step();
    EXPECT_FALSE(gm.Guiding());
    EXPECT_FALSE(gm.mask()->gameObject()->activeSelf());
    EXPECT_FALSE(versus->gameObject()->GetComponent<Canvas>());
    pointer.Tap(Centre(career));
    world.Step(10);
    EXPECT_EQ(menu.clicks["career"], 2);
}

// The player closes the screen that holds the lifted control (the back key on the lucky spin while
// its guide points at SPIN): the mask goes with it, so the page underneath can be pressed again.
// A control lifted before it is first shown keeps its mask until it has been seen.
TEST(GuideManager, AMaskGoesWhenItsLiftedControlLeavesTheScreen) {
    test::PlayerWorld world;
    test::ScriptedPointer pointer(world.engine().engine);
    Menu menu;
    Button* back = menu.Add("back", {0.2f, 0.9f});
    GameObject* screen = UiKit::Fill(menu.canvas->transform(), "Spin");
    // Built directly and not through Menu::Add, which would put the button on the canvas; here it
    // has to vanish together with its screen.
    Button* start = UiKit::MakeButton(screen->transform(), "start", "start", ButtonKind::Primary, {0.5f, 0.5f}, {200, 100});
    start->onClick.Add([&menu] { ++menu.clicks["start"]; });
    GuideManager& gm = *GuideManager::share;
    // Only the parent is switched off here, never the button itself. The mask has to follow
    // whether the control really shows, not the control's own flag.
    screen->SetActive(false);
    world.Step();

    gm.SetMaskAndBtnHiglight(start->gameObject(), start->gameObject(), "Spin for free");
    world.Step(3);
    EXPECT_TRUE(gm.Guiding()) << "lifted while its screen is still on its way: the mask waits for it";
    screen->SetActive(true);
    // These frames let the manager see the control on screen, and from then on its disappearance
    // ends the guide's mask.
    world.Step(3);
    pointer.Tap(Centre(back));
    world.Step(10);
    EXPECT_EQ(menu.clicks["back"], 0) << "while the lifted control shows, the mask swallows the rest";

    // The same hidden state as at the start, with the opposite result, because the control has
    // been seen in the meantime.
    screen->SetActive(false);
    world.Step(2);
    EXPECT_FALSE(gm.Guiding());
    EXPECT_FALSE(gm.mask()->gameObject()->activeSelf());
    EXPECT_FALSE(start->gameObject()->GetComponent<BotTarget>()) << "the lift is taken off too";
    pointer.Tap(Centre(back));
    world.Step(10);
    EXPECT_EQ(menu.clicks["back"], 1);
}

// Guide 1 is finished before the lift, so the second call finds nothing to do and must return
// without touching the mask. The first finish of a guide does take the mask down, which is why the
// two cases have to be told apart.
TEST(GuideManager, FinishingAGuideTwiceChangesNothing) {
    test::PlayerWorld world;
    Menu menu;
    Button* spin = menu.Add("spin", {0.5f, 0.5f});
    GuideManager& gm = *GuideManager::share;
    gm.FinishGuide(1);
    gm.SetMaskAndBtnHiglight(spin->gameObject(), spin->gameObject(), "");
    gm.FinishGuide(1);
    EXPECT_TRUE(gm.Guiding()) << "another guide's mask stays up";
    EXPECT_TRUE(Lifted(spin->gameObject()));
    EXPECT_TRUE(gm.mask()->gameObject()->activeSelf());
}

TEST(GuideManager, AControlWithItsOwnCanvasGetsItsSortingBack) {
    test::PlayerWorld world;
    Menu menu;
    Button* b = menu.Add("store", {0.5f, 0.5f});
    // This canvas is there before the lift, so the manager has to borrow it and hand it back.
    // Removing it, as happens to a canvas that a lift added, would destroy part of the control.
    auto* own = b->gameObject()->AddComponent<Canvas>();
    own->sortingOrder = 7;
    GuideManager& gm = *GuideManager::share;
    gm.SetMaskAndBtnHiglight(b->gameObject(), b->gameObject(), "");
    EXPECT_TRUE(own->overrideSorting);
    // The borrowed canvas gets an order above that of the menu; the 7 has to be remembered for the
    // way back.
    EXPECT_GT(own->sortingOrder, menu.canvas->sortingOrder);
    gm.HideMask();
    world.Step();
    // Compares pointers: the same component must survive, not a new one with equal values.
    EXPECT_EQ(b->gameObject()->GetComponent<Canvas>(), own);
    EXPECT_FALSE(own->overrideSorting);
    EXPECT_EQ(own->sortingOrder, 7);
}

TEST(GuideManager, WithoutACanvasNothingIsMasked) {
    test::PlayerWorld world;
    Canvas* untagged = Canvas::Create("Other");
    Button* b = UiKit::MakeButton(untagged->transform(), "b", "b", ButtonKind::Primary, {0.5f, 0.5f}, {200, 100});
    GuideManager::share->SetMaskAndBtnHiglight(b->gameObject(), b->gameObject(), "x");
    EXPECT_FALSE(GuideManager::share->Guiding());
    // The mask is not made until a tagged canvas is found, so mask() can be null and needs a check
    // before use.
    EXPECT_EQ(GuideManager::share->mask(), nullptr);
    EXPECT_FALSE(b->gameObject()->GetComponent<BotTarget>());
}

TEST(GuideMask, TheMessageIsTypedAndTheArrowPointsBelowTheControl) {
    test::PlayerWorld world;
    Menu menu;
    Button* high = menu.Add("high", {0.5f, 0.7f});
    Button* low = menu.Add("low", {0.5f, 0.0f});
    GuideManager& gm = *GuideManager::share;
    gm.SetMaskAndBtnHiglight(high->gameObject(), high->gameObject(), "Tap <color=#C3FF55>here</color>");
    // Fetched after the lift, because there may be no mask object before it.
    GuideMask& mask = *gm.mask();
    GameObject* arrow = mask.guideArrow.get();
    GameObject* dialog = mask.guideDialog.get();
    EXPECT_TRUE(dialog->activeSelf());
    world.engine().RunFor(0.2);
    EXPECT_FALSE(arrow->activeSelf()) << "the arrow waits a moment";
    EXPECT_LT(mask.guideText->text.size(), mask.content().size()) << "still typing";
    // 0.4 s since the lift: the arrow's delay ends somewhere between 0.2 s and here.
    world.engine().RunFor(0.2);
    ASSERT_TRUE(arrow->activeSelf());
    const UiRect target = high->GetComponent<RectTransform>()->ScreenRect();
    const glm::vec2 at = arrow->GetComponent<RectTransform>()->ScreenRect().center();
    EXPECT_NEAR(at.x, target.center().x, 1.0f);
    // The expected spot is 50 below the control's lower edge, since y grows upwards. For a control
    // 100 high on screen that is 100 below its centre, and the tolerance accepts 85 to 115.
    EXPECT_NEAR(at.y, target.center().y - target.size.y * 0.5f - 50.0f, 15.0f);  // it bobs a little
    // 2.2 s since the lift, enough for the whole text. The next run makes it 4.9 s, by which time
    // the box has gone.
    world.engine().RunFor(1.8);
    EXPECT_EQ(mask.guideText->text, mask.content());
    world.engine().RunFor(2.7);
    EXPECT_FALSE(dialog->activeSelf()) << "the message slides away after a while";

    // A control on the bottom edge: the arrow points at it from above, on the screen.
    gm.SetMaskAndBtnHiglight(low->gameObject(), low->gameObject(), "");
    EXPECT_FALSE(dialog->activeSelf()) << "no message, no box";
    world.engine().RunFor(0.4);
    // `low` is anchored at height 0, so there is no room beneath it and the arrow has to stand
    // above its top edge.
    const glm::vec2 lowAt = arrow->GetComponent<RectTransform>()->ScreenRect().center();
    EXPECT_GT(lowAt.y, low->GetComponent<RectTransform>()->ScreenRect().max().y);
}

TEST(BallUpgradeGuide, TheScriptWalksItsStepsAtTheUpgradeLevel) {
    test::PlayerWorld world;
    Menu menu;
    Button* equip = menu.Add("equip", {0.5f, 0.2f});
    Button* panel = menu.Add("panel", {0.5f, 0.5f});
    Button* levelUp = menu.Add("levelUp", {0.5f, 0.6f});
    Button* back = menu.Add("back", {0.1f, 0.9f});
    const int upgradeLv = GameManager::share->ballUpgradeLv;
    GuideManager& gm = *GuideManager::share;

    // Below and above the level the equipment screen's script stays silent.
    for (int lv : {upgradeLv - 1, upgradeLv + 1}) {
        // With an upgrade level of 1 the list is 0 and 2, and 0 is no level a player can have.
        if (lv < 1) continue;
        GuideManager::playerLevel = [lv] { return lv; };
        auto* quiet = GameObject::Create("quiet")->AddComponent<EquipGuide>();
        // Set before the first frame, since the script acts by itself in the frames that follow.
        quiet->equipBtn = equip->gameObject();
        world.Step(2);
        EXPECT_TRUE(gm.IsGuideAtStep(2, 1)) << lv;
        EXPECT_FALSE(gm.Guiding()) << lv;
        // Removed together with a further frame, so this script cannot react when the player level
        // becomes the matching one below.
        GameObject::Destroy(quiet->gameObject());
        world.Step();
    }

    GuideManager::playerLevel = [upgradeLv] { return upgradeLv; };
    int refreshed = 0;
    auto* script = GameObject::Create("equipment")->AddComponent<EquipGuide>();
    script->equipBtn = equip->gameObject();
    script->ballPanel = panel->gameObject();
    script->levelUpBtn = levelUp->gameObject();
    script->returnBtn = back->gameObject();
    script->refreshBallList = [&] { ++refreshed; };
    world.Step(2);
    EXPECT_EQ(gm.lifted(), equip->gameObject());
    // Lifting the equip button has already moved the step on to 3. The three calls below lead to
    // the panel, to the back button and to step 6 without a mask; the fourth finishes the guide.
    EXPECT_EQ(gm.Guide(2)->Step, 3);
    EXPECT_FALSE(gm.mask()->content().empty()) << "the equipment screen explains the guide";

    EXPECT_TRUE(script->NextGuide());
    EXPECT_EQ(gm.lifted(), panel->gameObject());
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(script->NextGuide());
    EXPECT_EQ(gm.lifted(), back->gameObject());
    EXPECT_TRUE(script->NextGuide());
    EXPECT_FALSE(gm.Guiding());
    EXPECT_EQ(gm.Guide(2)->Step, 6);
    // Step 6 has no control to point at but is still part of the guide; the flag is only written
    // by one more NextGuide.
    EXPECT_FALSE(gm.Guide(2)->Finished());
    EXPECT_TRUE(script->NextGuide());
    EXPECT_TRUE(gm.Guide(2)->Finished());
    EXPECT_FALSE(script->NextGuide()) << "a finished guide has no more steps";
    // The function outlives this test, so the fixed level is replaced by one that reads the
    // player, or gives 1 when there is no player data.
    GuideManager::playerLevel = [] { return UserData::share ? UserData::share->Lv() : 1; };
}

TEST(BallUpgradeGuide, TheStoreScriptActsAboveTheLevelAndBringsTheNextLevelForward) {
    test::PlayerWorld world;
    Menu menu;
    Button* equip = menu.Add("equip", {0.5f, 0.2f});
    const int upgradeLv = GameManager::share->ballUpgradeLv;
    GuideManager::playerLevel = [upgradeLv] { return upgradeLv + 3; };
    GuideManager& gm = *GuideManager::share;
    // The store script picks up at step 2, so the step has to be set before its first frame.
    gm.SetGuideAtStep(2, 2);
    auto* store = GameObject::Create("store")->AddComponent<ShopGuide>();
    store->equipBtn = equip->gameObject();
    int forwarded = 0;
    store->autoShowNextStage = [&] { ++forwarded; };
    world.Step(2);
    EXPECT_EQ(gm.lifted(), equip->gameObject());
    EXPECT_TRUE(gm.mask()->content().empty()) << "the store lifts without a message";
    // Jumps to the last step, where NextGuide finishes the guide and calls autoShowNextStage
    // exactly once.
    gm.SetGuideAtStep(2, 6);
    EXPECT_TRUE(store->NextGuide());
    EXPECT_TRUE(gm.Guide(2)->Finished());
    EXPECT_EQ(forwarded, 1);
    GuideManager::playerLevel = [] { return UserData::share ? UserData::share->Lv() : 1; };
}

/*
 * Checks the two ways screens are stacked: panels that replace one another and dialogs that pile
 * up in a container. PanelBaseManager keeps the way back between panels and passes the opening on
 * to the PanelManager on the same object, which runs the animations and moves the focus.
 * PopDialogManager builds dialogs from registered templates and gives the back key to the top one.
 * Rewards and box contents reach their displays through the ItemDisplay and BoxPanelReceiver
 * interfaces, for which small local classes are written here. An engine is built before the
 * canvases in each test, and frames are stepped by hand so that states half-way through an
 * animation can be seen.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "ui/ConfirmDialog.h"
#include "ui/MessageDialog.h"
#include "ui/PanelBaseManager.h"
#include "ui/PopDialogManager.h"
#include "ui/TextDialogPanel.h"
#include "ui/UiKit.h"
#include "support/ScriptedPointer.h"
#include "support/TestEngine.h"

using namespace swish;

namespace {

// The members initialise in the order they are written: the host needs the canvas, and both
// managers need the host. Moving a line up would use a pointer that is not set yet.
struct Screens {
    Canvas* canvas = Canvas::Create("screens");
    GameObject* host = UiKit::Fill(canvas->transform(), "host");
    PanelManager* manager = host->AddComponent<PanelManager>();
    PanelBaseManager* menu = host->AddComponent<PanelBaseManager>();

    // A panel with the standard open/close animation (or none) and one button.
    PanelBase* Panel(const std::string& name, bool animated = true) {
        UiImage* img = UiKit::Box(canvas->transform(), name, {0.5f, 0.5f}, {560, 800});
        // Added even for a panel without animation, because PanelManager is handed the Animator
        // and finds the panel through it. Only the controller is left out.
        auto* anim = img->gameObject()->AddComponent<Animator>();
        if (animated) anim->controller = AnimatorController::PanelOpenClose();
        UiKit::MakeButton(img->transform(), name + " button", "Go", ButtonKind::Primary, {0.5f, 0.5f}, {200, 88});
        // Switched off before PanelBase is added, so a panel starts out closed.
        img->gameObject()->SetActive(false);
        return img->gameObject()->AddComponent<PanelBase>();
    }
};

// Looks at the panel's own flag, which is what opening and closing change.
bool Active(PanelBase* p) { return p->gameObject()->activeSelf(); }

}  // namespace

TEST(PanelManager, OpeningAndClosingFollowTheRules) {
    struct Case {
        const char* what;
        // Gets a fresh engine, fresh screens and two animated, closed panels, so the cases do not
        // depend on their order.
        std::function<void(test::TestEngine&, Screens&, PanelBase*, PanelBase*)> run;
    };
    const std::vector<Case> cases = {
        {"opening the open panel does nothing; opening another closes the first with its animation",
         [](test::TestEngine& t, Screens& s, PanelBase* a, PanelBase* b) {
             s.manager->OpenPanel(a->animator());
             t.Step(30);
             // A second open of the same panel must not act as a toggle or start the animation
             // again.
             s.manager->OpenPanel(a->animator());
             EXPECT_TRUE(a->animator()->GetBool("Open"));
             EXPECT_EQ(s.manager->m_Open(), a->animator());
             s.manager->OpenPanel(b->animator());
             EXPECT_EQ(s.manager->m_Open(), b->animator());
             // The animator's flag falls at once, while the object stays active until the closing
             // animation has played. Code that asks whether a panel is open therefore gets
             // different answers from the two during that time.
             EXPECT_FALSE(a->animator()->GetBool("Open"));
             t.Step(3);
             EXPECT_TRUE(Active(a));  // still closing
             t.Step(30);
             EXPECT_FALSE(Active(a));
             EXPECT_TRUE(Active(b));
             // The opened panel becomes the last child and so draws over the one that is still
             // closing.
             EXPECT_EQ(b->transform()->GetSiblingIndex(), b->transform()->parent()->childCount() - 1);
         }},
        {"a panel reopened while its closing animation runs stays active",
         [](test::TestEngine& t, Screens& s, PanelBase* a, PanelBase* b) {
             s.manager->OpenPanel(a->animator());
             t.Step(30);
             s.manager->CloseCurrent();
             t.Step(4);
             // Comes four frames into the closing. The switch-off that waits for the end of that
             // animation has to be dropped, or it would hide the panel after it was opened again.
             s.manager->OpenPanel(a->animator());
             // 60 frames are well past the 33 within which a closing panel is gone in the case
             // above, so a late switch-off would show up here.
             t.Step(60);
             EXPECT_TRUE(Active(a));
             EXPECT_TRUE(a->animator()->GetCurrentAnimatorStateInfo(0).IsName("Open"));
         }},
        {"a panel closed and opened again within one frame stays open",
         [](test::TestEngine& t, Screens& s, PanelBase* a, PanelBase* b) {
             s.manager->OpenPanel(a->animator());
             // No frame runs between the three calls, so the pending close has to give way
             // although the animator never got to play it.
             s.manager->CloseCurrent();
             s.manager->OpenPanel(a->animator());
             t.Step(30);
             EXPECT_TRUE(Active(a));
             EXPECT_TRUE(a->animator()->GetCurrentAnimatorStateInfo(0).IsName("Open"));
         }},
        {"a panel's controls take taps only once it is open, and not while it closes",
         [](test::TestEngine& t, Screens& s, PanelBase* a, PanelBase* b) {
             // Screens::Panel names the button after its panel, hence "a button" for panel "a".
             Button* go = a->transform()->Find("a button")->gameObject()->GetComponent<Button>();
             // What the run report and the computer hand see of the button: listed, and whether it acts.
             auto listed = [go]() -> std::optional<bool> {
                 // Three answers are possible: not listed gives nullopt, otherwise true or false
                 // for whether the control acts.
                 for (const UiControlInfo& c : UiSystem::Controls())
                     if (c.control == go) return c.interactable;
                 return std::nullopt;
             };
             s.manager->OpenPanel(a->animator());
             t.Step(3);
             EXPECT_FALSE(go->IsInteractable()) << "growing in";
             // Accepts both "not listed" and "listed but not acting" while the panel grows. The
             // check during closing is stricter and wants the button off the list altogether.
             EXPECT_NE(listed(), std::optional<bool>(true));
             t.Step(30);
             EXPECT_TRUE(go->IsInteractable());
             EXPECT_EQ(listed(), std::optional<bool>(true));
             s.manager->CloseCurrent();
             t.Step(2);
             EXPECT_TRUE(Active(a)) << "still fading out";
             EXPECT_FALSE(go->IsInteractable());
             EXPECT_EQ(listed(), std::nullopt) << "a closing panel lets taps through";
         }},
        {"a panel without an animation is deactivated on the next frame",
         [](test::TestEngine& t, Screens& s, PanelBase* a, PanelBase* b) {
             PanelBase* plain = s.Panel("plain", false);
             s.manager->OpenPanel(plain->animator());
             t.Step();
             s.manager->OpenPanel(a->animator());
             // Without an animation there is no end to wait for, yet the switch-off still takes
             // one frame, so the panel is active right after the call.
             EXPECT_TRUE(Active(plain));
             t.Step();
             EXPECT_FALSE(Active(plain));
         }},
        {"focus goes to the panel's first control and comes back when it closes",
         [](test::TestEngine& t, Screens& s, PanelBase* a, PanelBase* b) {
             // Belongs to no panel, so it can hold the focus before the panel opens and take it
             // back afterwards.
             Button* outside = UiKit::MakeButton(s.canvas->transform(), "outside", "x", ButtonKind::Primary, {0, 0}, {88, 88});
             EventSystem::SetSelectedGameObject(outside->gameObject());
             s.manager->OpenPanel(a->animator());
             EXPECT_EQ(EventSystem::currentSelectedGameObject()->name, "a button");
             // The previous focus is stored when the panel opens. The moves happen inside the
             // calls, as no frame is stepped in this case.
             EXPECT_EQ(s.manager->m_PreviouslySelected(), outside->gameObject());
             s.manager->CloseCurrent();
             EXPECT_EQ(EventSystem::currentSelectedGameObject(), outside->gameObject());
         }},
        {"sub-panels open above and close on their own, leaving the main panel and the focus",
         [](test::TestEngine& t, Screens& s, PanelBase* a, PanelBase* b) {
             s.manager->OpenPanel(a->animator());
             GameObject* focus = EventSystem::currentSelectedGameObject();
             s.manager->OpenSubPanel(b->animator());
             // The sub-panel has a slot of its own, so m_Open still names the main panel
             // underneath and closing one leaves the other alone.
             EXPECT_EQ(s.manager->m_SubOpen(), b->animator());
             EXPECT_EQ(s.manager->m_Open(), a->animator());
             EXPECT_EQ(EventSystem::currentSelectedGameObject(), focus);
             t.Step(30);
             s.manager->OpenSubPanel(b->animator());  // already active: ignored
             s.manager->CloseCurrentSubPanel();
             EXPECT_EQ(s.manager->m_SubOpen(), nullptr);
             t.Step(30);
             EXPECT_FALSE(Active(b));
             EXPECT_TRUE(Active(a));
         }},
        {"CloseCurrentImmediate hides the open panel at once",
         [](test::TestEngine& t, Screens& s, PanelBase* a, PanelBase* b) {
             s.manager->OpenPanel(a->animator());
             // No frame follows before the checks: both the object and the slot have to be cleared
             // within the call.
             s.manager->CloseCurrentImmediate();
             EXPECT_FALSE(Active(a));
             EXPECT_EQ(s.manager->m_Open(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built before Screens and so destroyed after it, which keeps the engine alive for as long
        // as the objects made in it.
        test::TestEngine t;
        Screens s;
        PanelBase* a = s.Panel("a");
        PanelBase* b = s.Panel("b");
        t.Step();
        c.run(t, s, a, b);
    }
}

TEST(PanelBaseManager, RemembersWhereEachPanelCameFromAndCanBeLocked) {
    test::TestEngine t;
    Screens s;
    PanelBase* home = s.Panel("home");
    PanelBase* store = s.Panel("store");
    PanelBase* detail = s.Panel("detail");
    t.Step();

    // True marks a menu page, which gets no way back. The two opens after it build the chain
    // detail to store to home, and home ends it with null.
    s.menu->OpenPanel(home, true);
    s.menu->OpenPanel(store, false);
    s.menu->OpenPanel(detail, false);
    EXPECT_EQ(detail->prePanel.get(), store);
    EXPECT_EQ(store->prePanel.get(), home);
    EXPECT_EQ(home->prePanel.get(), nullptr);
    // Taking this call seriously would make detail its own predecessor, and closing it would never
    // lead out.
    s.menu->OpenPanel(detail, false);  // the current one: ignored, its way back unchanged
    EXPECT_EQ(detail->prePanel.get(), store);

    s.menu->CloseCurrent();
    EXPECT_EQ(s.menu->current(), store);
    // Going back is a real open on the PanelManager as well, so the two managers agree on the
    // current panel.
    EXPECT_EQ(s.manager->m_Open(), store->animator());
    s.menu->CloseCurrent();
    EXPECT_EQ(s.menu->current(), home);
    t.Step(30);
    // A menu page has no way back: closing it hides it at once and leaves no current panel.
    s.menu->CloseCurrent();
    EXPECT_FALSE(Active(home));
    EXPECT_EQ(s.menu->current(), nullptr);
    // With no current panel the call has to do nothing, since the back action may come at such a
    // time.
    s.menu->CloseCurrent();  // nothing to close

    s.menu->OpenPanel(home, true);
    s.menu->SetPanelLocked(true);
    // While locked, the request is dropped and not kept for later: after unlocking, store has to
    // be asked for again.
    s.menu->OpenPanel(store, false);
    EXPECT_EQ(s.menu->current(), home);
    s.menu->SetPanelLocked(false);
    s.menu->OpenPanel(store, false);
    EXPECT_EQ(s.menu->current(), store);
    // A null panel is ignored and does not count as a request to close the current one.
    s.menu->OpenPanel(nullptr, false);
    EXPECT_EQ(s.menu->current(), store);
}

namespace {

struct Reward {
    std::string what;
    int count;
};

// An item display as a subsystem above the toolkit writes one (a reward, say), seen by the dialog
// only through ItemDisplay.
class RewardDisplay : public Behaviour, public ItemDisplay<Reward> {
public:
    Reward shown;
    // Keeps a copy, so the test can look at the item after the list passed to the dialog is gone.
    void InitWithInfo(const Reward& r) override { shown = r; }
};

struct BoxProfile {
    int id;
};

// The two template arguments are the types handed to OpenBox, a BoxProfile and a vector of Reward.
// They have to match for the box to receive its contents, of which it notes only the id and the
// number of rewards.
class BoxPanel : public Behaviour, public BoxPanelReceiver<BoxProfile, std::vector<Reward>> {
public:
    int id = 0;
    std::size_t rewards = 0;
    void InitPanel(const BoxProfile& p, const std::vector<Reward>& r) override {
        id = p.id;
        rewards = r.size();
    }
};

// Each factory builds its object under the given parent and returns it. The item and the box carry
// the component that takes the data; the store is a bare object, as only its showing and its place
// are tested.
void RegisterTestTemplates() {
    Resources::Register("UI/Item Display", [](Transform* parent) {
        GameObject* go = UiKit::Rect(parent, "item", {0.5f, 0.5f}, {112, 112});
        go->AddComponent<RewardDisplay>();
        return go;
    });
    Resources::Register("Dialog/Panel_TreasureBox", [](Transform* parent) {
        GameObject* go = UiKit::Fill(parent, "box");
        go->AddComponent<BoxPanel>();
        return go;
    });
    Resources::Register("Ball Store", [](Transform* parent) { return UiKit::Fill(parent, "store"); });
}

// The engine comes first, since the canvas and the dialog container are created in it. The
// templates are registered in the constructor body, before a test can open a dialog.
struct DialogFixture {
    test::TestEngine t;
    Canvas* canvas = Canvas::Create("dialogs", 10);
    PopDialogManager* pop = PopDialogManager::Create(canvas->transform());
    DialogFixture() { RegisterTestTemplates(); }
    std::size_t Count() const { return pop->transform()->childCount(); }
    void Back() {
        Input::FeedBack();
        t.Step();
        // Clears the press after the frame that used it; otherwise the next step would see the
        // same key again and could close a second dialog.
        Input::BeginFrame();
    }
};

}  // namespace

TEST(PopDialogManager, BackKeyClosesTheTopDialogOnlyAndNeverTheTreasureBox) {
    DialogFixture f;
    GameObject* box = f.pop->OpenBox(BoxProfile{7}, std::vector<Reward>{{"coin", 100}, {"ball", 1}});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<BoxPanel>()->id, 7);
    EXPECT_EQ(box->GetComponent<BoxPanel>()->rewards, 2u);
    GameObject* first = f.pop->PopTextDialog("one");
    GameObject* second = f.pop->PopTextDialog("two");
    EXPECT_NE(first, second);  // two dialogs from the same template
    EXPECT_EQ(first->GetComponent<TextDialogPanel>()->tipsText->text, "one");
    // The children are box 0, "one" 1 and "two" 2, so the back key has to start with "two".
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 2u);
    f.t.Step();
    EXPECT_TRUE(f.pop->HasDialog());

    // A closed dialog may already be freed at the end of the frame: look through weak references.
    auto gone = [](const Weak<GameObject>& w) { return !w || w->destroyed(); };
    const Weak<GameObject> firstRef(first), secondRef(second), boxRef(box);
    f.Back();
    EXPECT_TRUE(gone(secondRef));
    EXPECT_FALSE(gone(firstRef));
    f.Back();
    EXPECT_TRUE(gone(firstRef));
    f.Back();
    // Pressed twice with the box on top: it neither closes nor lets the key go astray, and remains
    // as the one child left.
    f.Back();
    EXPECT_FALSE(gone(boxRef));  // stays until opened
    EXPECT_EQ(f.Count(), 1u);
    EXPECT_TRUE(f.pop->HasDialog());
}

TEST(PopDialogManager, VideoTipIsReusedBelowEveryOtherDialogAndHiddenItDoesNotCount) {
    DialogFixture f;
    GameObject* text = f.pop->PopTextDialog("hello");
    GameObject* tip = f.pop->VideoNotReadyTip();
    ASSERT_NE(tip, nullptr);
    // The text dialog was opened first, yet the tip goes to place 0, beneath it.
    EXPECT_EQ(tip->transform()->GetSiblingIndex(), 0u);
    f.t.Step();
    text->GetComponent<TextDialogPanel>()->CloseDialog();
    tip->SetActive(false);  // its OK control hides it
    f.t.Step();
    // The tip object is kept but hidden, so HasDialog has to look at what is shown and not at
    // whether the container has children.
    EXPECT_FALSE(f.pop->HasDialog());
    // The same pointer comes back, shown again. Holders of the tip therefore must not take a
    // hidden one for a closed one.
    EXPECT_EQ(f.pop->VideoNotReadyTip(), tip);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_TRUE(f.pop->HasDialog());
    f.Back();  // hidden or not, the back key may take it; a new one comes next time
    // Only asks for some tip, since the back key may have destroyed the one held in `tip`, which
    // is not read any more.
    EXPECT_NE(f.pop->VideoNotReadyTip(), nullptr);
}

TEST(PopDialogManager, ItemDialogShowsEachItemAndTheStoreIsReused) {
    DialogFixture f;
    GameObject* d = f.pop->PopGetItemDialog(std::vector<Reward>{{"coin", 100}, {"cash", 5}, {"ball", 1}});
    ASSERT_NE(d, nullptr);
    auto* dialog = d->GetComponent<DisplayItemDialog>();
    // Stops the test here on a wrong count, as the next line reaches for the second child. Its
    // "cash" shows that the items keep the order of the list.
    ASSERT_EQ(dialog->shownCount(), 3u);
    EXPECT_EQ(dialog->itemsParent->GetChild(1)->gameObject()->GetComponent<RewardDisplay>()->shown.what, "cash");
    GameObject* one = f.pop->PopGetItemDialog(Reward{"token", 2});
    EXPECT_EQ(one->GetComponent<DisplayItemDialog>()->shownCount(), 1u);
    f.t.Step();
    // Dialogs fill the container once they start.
    EXPECT_EQ(d->GetComponent<RectTransform>()->sizeDelta, glm::vec2(0.0f));

    GameObject* store = f.pop->ShowBallStore();
    ASSERT_NE(store, nullptr);
    store->SetActive(false);
    f.pop->PopTextDialog("on top");
    EXPECT_EQ(f.pop->ShowBallStore(), store);
    EXPECT_TRUE(store->activeSelf());
    // The store was covered by the text dialog and has to move to the end. With two item dialogs,
    // the store and the text dialog, that is place 3 of 4.
    EXPECT_EQ(store->transform()->GetSiblingIndex(), f.Count() - 1);
}

TEST(ConfirmDialog, ConfirmHandsOverTheDialogAndCancelHidesAndDestroysIt) {
    DialogFixture f;
    test::ScriptedPointer pointer(f.t.engine);
    GameObject* d = f.pop->PopConfirmDialog("Spend 100 coins?");
    auto* c = d->GetComponent<ConfirmDialog>();
    EXPECT_EQ(c->_content->text, "Spend 100 coins?");
    GameObject* confirmedWith = nullptr;
    int cancels = 0;
    // Starts as true, so the check below only passes if the listener ran and found the dialog
    // already hidden.
    bool activeAtCancel = true;
    c->AddConfirmListener([&](GameObject* g) { confirmedWith = g; });
    c->AddCancelListener([&](GameObject* g) {
        ++cancels;
        activeAtCancel = g->activeSelf();
    });
    f.t.Step(30);  // the pop-in finishes
    EXPECT_EQ(d->GetComponent<RectTransform>()->sizeDelta, glm::vec2(4.0f, 4.0f));

    // Read after the pop-in, when the button has reached its final place; a rectangle taken
    // earlier could miss it. The dialog survives the confirm tap, so the cancel button can be used
    // in the same test.
    const UiRect ok = d->transform()->FindDeep("Confirm")->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    pointer.Tap(ok.center());
    f.t.Step(5);
    EXPECT_EQ(confirmedWith, d);
    EXPECT_FALSE(d->destroyed());  // the listener decides

    const UiRect cancel = d->transform()->FindDeep("Cancel")->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    pointer.Tap(cancel.center());
    f.t.Step(5);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(activeAtCancel);
    // No listener destroyed the dialog, so cancelling removes it by itself once the listener has
    // been told.
    EXPECT_EQ(f.Count(), 0u);
}

TEST(MessageDialog, SlidesInOnRealTimeThenWaitsTheTimeScaleInGameTime) {
    DialogFixture f;
    // Half speed separates the two clocks: one second of real time is half a second of game time.
    // The slide has to be done after 0.5 s all the same.
    Time::timeScale = 0.5f;
    GameObject* d = f.pop->PopMessage("Saved");
    auto* m = d->GetComponent<MessageDialog>();
    EXPECT_EQ(m->message->text, "Saved");
    f.t.Step();
    f.t.RunFor(0.5);
    EXPECT_NEAR(m->dialog->transform()->localPosition.y, 0.0f, 1e-3f);
    f.t.RunFor(0.9);  // 0.45 s of game time: not yet 0.5
    EXPECT_FALSE(d->destroyed());
    // Together with the 0.9 s this is 1.1 s, or 0.55 s of game time, which is past the wait of
    // 0.5.
    f.t.RunFor(0.2);
    // Counts the children and does not ask `d`, which may already be freed.
    EXPECT_EQ(f.Count(), 0u);
}

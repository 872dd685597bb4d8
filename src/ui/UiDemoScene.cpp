/*
 * Builds a scene that shows the UI kit's widgets, paging, dialogs and effects, and registers it
 * with the engine as "ui-demo". BuildScene() registers two prefab builders, then makes a
 * background canvas, a main canvas and a dialog canvas on top. The main canvas holds three panels,
 * filled by BuildWidgets(), BuildPages() and BuildEffects(), and a row of tabs that opens them
 * through one PanelBaseManager. A single DemoReport is passed to all three: buttons made by
 * Action() raise its click count, and its report section also reads the menu and page view set on
 * it during the build.
 */
#include "ui/UiDemoScene.h"

#include <string>
#include <vector>

#include "audio/AudioAssistant.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Time.h"
#include "platform/render/UiDrawList.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTweens.h"
#include "ui/CircularRolling.h"
#include "ui/CoinsAnimate.h"
#include "ui/ConfirmDialog.h"
#include "ui/ImageLabel.h"
#include "ui/LockMask.h"
#include "ui/PageView.h"
#include "ui/PanelBaseManager.h"
#include "ui/PopDialogManager.h"
#include "ui/TextAnimate.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

// What the demo's item dialog shows: an icon and an amount.
struct DemoItem {
    std::string icon;
    glm::vec4 color;
    long long amount;
};

// InitWithInfo() writes to both labels without a null check, so whoever adds this component must
// set them first, as BuildDemoItem() does.
class DemoItemDisplay : public Behaviour, public ItemDisplay<DemoItem> {
public:
    Text* icon = nullptr;
    Text* amount = nullptr;
    void InitWithInfo(const DemoItem& item) override {
        icon->text = item.icon;
        icon->color = item.color;
        amount->text = FormatN0(item.amount);
    }
};

// Builds an item card with empty labels; icon, colour and amount arrive later through
// DemoItemDisplay::InitWithInfo(). BuildScene() registers it as "UI/Demo Item", the name that the
// "Get items" button passes on, so the two strings must stay the same.
GameObject* BuildDemoItem(Transform* parent) {
    UiImage* card = UiKit::Shape(parent, "Item", {0.5f, 0.5f}, {112, 140}, UiColor::Background, 18.0f);
    auto* d = card->gameObject()->AddComponent<DemoItemDisplay>();
    d->icon = UiKit::Icon(card->transform(), "", 48, {0.5f, 0.65f}, {0, 0});
    d->amount = UiKit::Label(card->transform(), "Amount", "", UiType::Small, {0.5f, 0.0f}, {104, 36}, {0, 8},
                             TextAnchor::MiddleCenter, UiColor::Text, true);
    return card->gameObject();
}

// Keeps the demo's run report: what is open and how much the UI draws.
class DemoReport : public Behaviour {
public:
    PanelBaseManager* menu = nullptr;
    PageView* pages = nullptr;
    int clicks = 0;
    void Awake() override {
        // The lambda reads the members each time it runs, so a menu or page view set after this
        // point still shows up in the report.
        _section = StateReport::AddSection("uiDemo", [this] {
            nlohmann::ordered_json j;
            j["panel"] = menu && menu->current() ? menu->current()->gameObject()->name : "";
            // -1 is reported while no page view is set.
            j["page"] = pages ? pages->currentPageIndex : -1;
            j["dialogs"] = PopDialogManager::share ? PopDialogManager::share->HasDialog() : false;
            j["clicks"] = clicks;
            // Headless, nothing builds the frame's list: build one for the figures.
            if (!UiDrawListWanted()) UiSystem::BuildDrawList();
            // Counted only after the possible build above, so that the figures describe that list.
            std::size_t vertices = 0;
            for (const UiBatch& b : FrameUiDrawList().batches) vertices += b.vertices.size();
            j["batches"] = FrameUiDrawList().batches.size();
            j["vertices"] = vertices;
            return j;
        });
    }
    // The section's lambda holds a raw pointer to this component, so it must be removed here; a
    // report taken later would otherwise read a destroyed object.
    void OnDestroy() override { StateReport::RemoveSection(_section); }

private:
    int _section = 0;
};

std::string T(const std::string& key) { return Localization::Text(key); }

// Makes a button, with `name` as both object name and caption, whose click plays the button sound,
// counts in `report` and then runs `fn`. The handler keeps `report` as a raw pointer, so the
// report must live as long as the button; here it sits on the main canvas, above the pages that
// hold the buttons.
Button* Action(Transform* parent, const std::string& name, ButtonKind kind, DemoReport* report, std::function<void()> fn) {
    Button* b = UiKit::MakeButton(parent, name, name, kind, {0.5f, 0.5f}, {250, 88});
    b->onClick.Add([report, fn = std::move(fn)] {
        AudioAssistant::PlayButton();
        ++report->clicks;
        fn();
    });
    return b;
}

// Makes an empty page with the open and close animation. It starts inactive, so a page shows only
// once the menu manager opens it; the builders fill it while it is still off.
PanelBase* MakePage(Transform* parent, const std::string& name) {
    UiImage* panel = UiKit::Box(parent, name, {0.5f, 0.0f}, {600, 660}, {0, 150});
    panel->gameObject()->AddComponent<Animator>()->controller = AnimatorController::PanelOpenClose();
    panel->gameObject()->SetActive(false);
    return panel->gameObject()->AddComponent<PanelBase>();
}

void BuildWidgets(PanelBase* page, DemoReport* report) {
    Transform* p = page->transform();
    UiKit::Label(p, "Heading", "Widgets", UiType::Heading, {0.5f, 1.0f}, {552, 48}, {0, -24}, TextAnchor::MiddleLeft,
                 UiColor::Text, true);
    GameObject* grid = UiKit::Rect(p, "Actions", {0.5f, 1.0f}, {552, 300}, {0, -90});
    // Anchors and pivots a button at the grid's top-left corner, so `at` is the offset of the
    // button's own corner and y goes down in negatives. Buttons are 250 by 88: columns at 0 and
    // 302 leave a gap of 52 and end at 552, the grid's width, and rows 106 apart leave 18 and end
    // at 300, its height.
    auto place = [&](Button* b, glm::vec2 at) {
        auto* rt = b->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
        rt->pivot = {0.0f, 1.0f};
        rt->SetAnchoredPosition(at);
    };
    // The handlers look up PopDialogManager::share when pressed, not while the page is built:
    // BuildScene() creates the dialog manager only after the widgets.
    place(Action(grid->transform(), "Text dialog", ButtonKind::Primary, report,
                 [] { PopDialogManager::share->PopTextDialog(T("Text/UI/Demo/Body")); }),
          {0, 0});
    place(Action(grid->transform(), "Confirm", ButtonKind::Secondary, report,
                 [] {
                     GameObject* d = PopDialogManager::share->PopConfirmDialog(
                         "Spend <color=#FFC93C>1,000</color> coins on a <color=#C3FF55>Fire Ball</color>?");
                     // Either the dialog or its ConfirmDialog may be missing, in which case no
                     // listener is added.
                     if (auto* c = d ? d->GetComponent<ConfirmDialog>() : nullptr)
                         c->AddConfirmListener([](GameObject* g) {
                             // The listener itself destroys the object it is handed, before the
                             // follow-up message is popped.
                             GameObject::Destroy(g);
                             PopDialogManager::share->PopMessage("Bought!");
                         });
                 }),
          {302, 0});
    place(Action(grid->transform(), "Get items", ButtonKind::Primary, report,
                 [] {
                     PopDialogManager::share->PopGetItemDialog(
                         std::vector<DemoItem>{{UiIcon::Coin, UiColor::Coin, 2500},
                                               {UiIcon::Cash, UiColor::Cash, 30},
                                               {UiIcon::Token, UiColor::Token, 5}},
                         "UI/Demo Item");
                 }),
          {0, -106});
    place(Action(grid->transform(), "Message", ButtonKind::Secondary, report,
                 [] { PopDialogManager::share->PopMessage("Progress saved"); }),
          {302, -106});
    place(Action(grid->transform(), "Video tip", ButtonKind::Secondary, report,
                 [] { PopDialogManager::share->VideoNotReadyTip(); }),
          {0, -212});
    Button* off = Action(grid->transform(), "Disabled", ButtonKind::Primary, report, [] {});
    off->interactable = false;
    place(off, {302, -212});

    // Switches for music and sound, wired to the audio player.
    for (int i = 0; i < 2; ++i) {
        const bool music = i == 0;
        // The rows start at x = 24 and 24 + 290 = 314; each is 260 wide, which leaves 30 between
        // them.
        GameObject* row = UiKit::Rect(p, music ? "Music" : "Sound", {0.0f, 1.0f}, {260, 88}, {24.0f + 290.0f * i, -410});
        UiKit::Icon(row->transform(), music ? UiIcon::Music : UiIcon::Sound, 30, {0.0f, 0.5f}, {22, 0});
        UiKit::Label(row->transform(), "Label", music ? "Music" : "Sound", UiType::Body, {0.0f, 0.5f}, {120, 40}, {62, 0},
                     TextAnchor::MiddleLeft);
        UiImage* track = UiKit::Shape(row->transform(), "Switch", {1.0f, 0.5f}, {88, 44}, UiColor::Track, 22.0f);
        UiImage* knob = UiKit::Shape(track->transform(), "On", {1.0f, 0.5f}, {40, 40}, UiColor::Success, 20.0f, {-2, 0});
        // With raycasts off, a press on the knob goes to the track beneath it, which carries the
        // Toggle.
        knob->raycastTarget = false;
        auto* toggle = track->gameObject()->AddComponent<Toggle>();
        toggle->graphic = knob;
        // Takes the starting state from the audio settings without raising onValueChanged. Music
        // is asked of the assistant's instance and counts as on when there is none; sound is a
        // static call and needs no instance.
        toggle->SetIsOnWithoutNotify(music ? (AudioAssistant::share ? AudioAssistant::share->MusicOn() : true)
                                           : AudioAssistant::SoundOn());
        // `music` is captured by value because it ends with this pass of the loop. A music change
        // made while there is no assistant is dropped.
        toggle->onValueChanged.Add([music](bool on) {
            if (music && AudioAssistant::share) AudioAssistant::share->SetMusicOn(on);
            if (!music) AudioAssistant::SetSoundOn(on);
        });
    }

    // A name field and bars.
    UiImage* field = UiKit::Shape(p, "Name", {0.5f, 1.0f}, {552, 72}, UiColor::Background, 18.0f, {0, -490});
    field->outlineWidth = 2.0f;
    field->outlineColor = UiColor::TextSecondary;
    auto* input = field->gameObject()->AddComponent<InputField>();
    input->characterLimit = 16;
    input->textComponent = UiKit::Label(field->transform(), "Text", "", UiType::Body, {0.5f, 0.5f}, {520, 60}, {0, 0},
                                        TextAnchor::MiddleLeft);
    // Has the same place and size as the text label, so the hint stands where the typed name will.
    input->placeholder = UiKit::Label(field->transform(), "Placeholder", "Your name", UiType::Body, {0.5f, 0.5f},
                                      {520, 60}, {0, 0}, TextAnchor::MiddleLeft, UiColor::TextSecondary);
    UiImage* fire = UiKit::Bar(p, "Fire", {0.5f, 0.0f}, 400, HexColor(0xFF5A1F), {-50, 72});
    fire->SetFillAmount(0.0f);
    // Fills over 3 seconds and empties over the next 3, without end: -1 loops forever and Yoyo
    // turns each second pass round.
    DOFillAmount(fire, 1.0f, 3.0f)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::InOutSine)->SetUpdate(true);
    // The icon hangs on the parent of the image that Bar() returned, not on the image whose fill
    // is being tweened.
    UiKit::Icon(fire->transform()->parent(), UiIcon::Energy, 28, {1.0f, 0.5f}, {30, 0}, HexColor(0xFFD23F));
    UiImage* cooldown = UiKit::Shape(p, "Cooldown", {1.0f, 0.0f}, {64, 64}, UiColor::Primary, 32.0f, {-40, 40});
    cooldown->type = UiImage::Type::Filled;
    cooldown->fillMethod = UiImage::FillMethod::Radial360;
    // With no Yoyo here, the disc runs down evenly over 4 seconds and then starts again from its
    // first fill instead of winding back.
    DOFillAmount(cooldown, 0.0f, 4.0f)->SetLoops(-1)->SetEase(Ease::Linear)->SetUpdate(true);
}

void BuildPages(PanelBase* page, DemoReport* report) {
    Transform* p = page->transform();
    UiKit::Label(p, "Heading", "Courts", UiType::Heading, {0.5f, 1.0f}, {552, 48}, {0, -24}, TextAnchor::MiddleLeft,
                 UiColor::Text, true);
    GameObject* viewport = UiKit::Rect(p, "Viewport", {0.5f, 0.5f}, {560, 440}, {0, 0});
    // The fully transparent image shows nothing, but gives the viewport a graphic for the pointer
    // to hit.
    viewport->AddComponent<UiImage>()->color = glm::vec4(0.0f);
    viewport->AddComponent<RectMask>();
    auto* scroll = viewport->AddComponent<ScrollRect>();
    // Sideways only, and with no inertia, so that no leftover drift carries the content on after
    // the page view has picked a page.
    scroll->vertical = false;
    scroll->inertia = false;
    GameObject* content = UiKit::Rect(viewport->transform(), "Content", {0.0f, 0.5f}, {560, 440});
    content->AddComponent<LayoutGroup>();
    scroll->content = content->GetComponent<RectTransform>();
    auto* view = viewport->AddComponent<PageView>();
    view->rect = scroll;
    // Copied from the scroll rect, so scroll->content must be set before this line. Both fields
    // are in place before InitPageWithList() is called below.
    view->content = scroll->content;
    report->pages = view;

    const char* names[] = {"Schoolyard", "Gym", "Beach", "Rooftop", "Arena"};
    const unsigned colors[] = {0x2E6FD8, 0xC98A4B, 0xE9B872, 0x27304F, 0x8C1C2C};
    std::vector<GameObject*> cards;
    for (int i = 0; i < 5; ++i) {
        // Each card has the viewport's size, 560 by 440, so one page fills the view.
        UiImage* card = UiKit::Shape(p, names[i], {0.5f, 0.5f}, {560, 440}, HexColor(colors[i]), 24.0f);
        UiKit::Label(card->transform(), "Name", names[i], UiType::Title, {0.5f, 0.5f}, {520, 60}, {0, 40},
                     TextAnchor::MiddleCenter, UiColor::Text, true)
            ->dropShadow = true;
        UiKit::Label(card->transform(), "Court", "S" + std::to_string(i + 1), UiType::Body, {0.5f, 0.5f}, {520, 40},
                     {0, -20}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
        if (i >= 3) {
            // Locked courts: the mask shows until the player reaches the level.
            GameObject* lockRoot = UiKit::Fill(card->transform(), "Lock");
            // The component sits on the root and the mask is a child, so hiding the mask does not
            // switch off the component that controls it. The lock icon and the level label are
            // children of the mask and go with it.
            auto* lock = lockRoot->AddComponent<LockMask>();
            // Gives level 15 to the Rooftop (i = 3) and level 20 to the Arena (i = 4).
            lock->unlockLv = i * 5;
            UiImage* mask = UiKit::Shape(lockRoot->transform(), "Mask", {0.5f, 0.5f}, {560, 440}, UiColor::Dim, 24.0f);
            // The mask covers the whole card, so it lets the pointer through and a swipe can start
            // on a locked court as on an open one.
            mask->raycastTarget = false;
            lock->mask = mask->gameObject();
            UiKit::Icon(mask->transform(), UiIcon::Lock, 56, {0.5f, 0.5f}, {0, -80});
            lock->lockLabel = UiKit::Label(mask->transform(), "Level", "", UiType::Heading, {0.5f, 0.5f}, {200, 44},
                                           {0, -140}, TextAnchor::MiddleCenter, UiColor::Text, true);
        }
        // Kept in the order of `names`, so that a page's index matches its court.
        cards.push_back(card->gameObject());
    }
    view->InitPageWithList(cards);
    Text* indicator = UiKit::Label(p, "Indicator", "1 / 5", UiType::Body, {0.5f, 0.0f}, {200, 40}, {0, 60});
    // Page indices count from 0, so index 2 reads "3 / 5". The 5 is written out here and in the
    // label's first text, and both must follow the number of courts. The handler is set after
    // InitPageWithList(), so the label's own "1 / 5" serves until the first change after that.
    view->OnPageChanged = [indicator](int i) { indicator->text = std::to_string(i + 1) + " / 5"; };
    // Made with MakeButton() and not Action(), so paging neither raises the report's click count
    // nor plays the button sound from here.
    Button* prev = UiKit::MakeButton(p, "Prev", UiIcon::Back, ButtonKind::Icon, {0.0f, 0.0f}, {88, 88}, {24, 36});
    prev->onClick.Add([view] { view->PrePage(); });
    Button* next = UiKit::MakeButton(p, "Next", UiIcon::Forward, ButtonKind::Icon, {1.0f, 0.0f}, {88, 88}, {-24, 36});
    next->onClick.Add([view] { view->NextPage(); });
}

// Fills the effects page. The coins' component goes on `coinLayer`, which lies outside the page,
// so it stays active when the page is closed.
void BuildEffects(PanelBase* page, DemoReport* report, Transform* coinLayer) {
    Transform* p = page->transform();
    UiKit::Label(p, "Heading", "Effects", UiType::Heading, {0.5f, 1.0f}, {552, 48}, {0, -24}, TextAnchor::MiddleLeft,
                 UiColor::Text, true);
    // A scrolling list.
    GameObject* viewport = UiKit::Rect(p, "List", {0.0f, 1.0f}, {300, 420}, {24, -90});
    viewport->AddComponent<UiImage>()->color = UiColor::Background;
    viewport->AddComponent<RectMask>();
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = UiKit::Rect(viewport->transform(), "Content", {0.5f, 1.0f}, {300, 100});
    auto* column = content->AddComponent<LayoutGroup>();
    column->axis = LayoutGroup::Axis::Vertical;
    column->spacing = 8;
    column->padding = 8;
    scroll->content = content->GetComponent<RectTransform>();
    for (int i = 0; i < 20; ++i) {
        UiImage* row = UiKit::Shape(content->transform(), "Row", {0.5f, 1.0f}, {284, 64}, UiColor::Panel, 12.0f);
        Text* name = UiKit::Label(row->transform(), "Name", "Player " + std::to_string(i + 1), UiType::Small,
                                  {0.0f, 0.5f}, {150, 40}, {12, 0}, TextAnchor::MiddleLeft);
        name->raycastTarget = false;
        // Scores drop by 12,345 a row, from 250,000 to 15,445 in the last one (i = 19); more than
        // 21 rows would take them below zero.
        UiKit::Label(row->transform(), "Score", FormatN0(250000LL - i * 12345LL), UiType::Small, {1.0f, 0.5f},
                     {120, 40}, {-12, 0}, TextAnchor::MiddleRight, UiColor::Coin, true);
    }
    // Run after the last row is added, so that the layout takes in all of them. Twenty rows of 64
    // with 8 between them and 8 at both ends come to 1448, far more than the 420 of the viewport,
    // so there is something to scroll.
    column->Rebuild();

    // Rolling faces.
    GameObject* faces = UiKit::Rect(p, "Faces", {1.0f, 1.0f}, {120, 120}, {-100, -100});
    // Four pixels larger on each side than the 120 faces and kept first among its siblings, so it
    // lies behind them and shows as a border.
    UiKit::Shape(faces->transform(), "Frame", {0.5f, 0.5f}, {128, 128}, UiColor::Primary, 20.0f)->raycastTarget = false;
    faces->transform()->GetChild(0)->SetSiblingIndex(0);
    GameObject* rollView = UiKit::Rect(faces->transform(), "Roll", {0.5f, 0.5f}, {120, 120});
    // The view is exactly one face high, so the mask leaves a single face in sight when the column
    // is lined up.
    rollView->AddComponent<RectMask>();
    auto* rollScroll = rollView->AddComponent<ScrollRect>();
    rollScroll->horizontal = false;
    GameObject* rollContent = UiKit::Rect(rollView->transform(), "Content", {0.5f, 1.0f}, {120, 100});
    auto* rollColumn = rollContent->AddComponent<LayoutGroup>();
    rollColumn->axis = LayoutGroup::Axis::Vertical;
    rollScroll->content = rollContent->GetComponent<RectTransform>();
    const unsigned faceColours[] = {0x3FDD7F, 0x3FDDFF, 0x9B6DFF, 0xFFC93C, 0xE63946, 0xB6F542};
    for (unsigned c : faceColours) {
        UiImage* face = UiKit::Shape(rollContent->transform(), "Face", {0.5f, 1.0f}, {120, 120}, HexColor(c), 60.0f);
        face->raycastTarget = false;
    }
    rollColumn->Rebuild();
    UiImage* head = UiKit::Shape(faces->transform(), "Found", {0.5f, 0.5f}, {120, 120}, HexColor(0xF28C28), 60.0f);
    UiKit::Icon(head->transform(), UiIcon::Trophy, 48, {0.5f, 0.5f}, {0, 0});
    GameObject* rollerGo = UiKit::Rect(faces->transform(), "Roller", {0.5f, 0.5f}, {1, 1});
    // Switched off before the component is added, so its fields below are all set by the time
    // "Search" first enables it.
    rollerGo->SetActive(false);
    auto* roller = rollerGo->AddComponent<CircularRolling>();
    roller->scrollView = rollScroll;
    roller->defaultHead = head->gameObject();
    // The effect may run after the head has been destroyed, so it holds a weak reference and tests
    // it first.
    Weak<GameObject> headRef(head->gameObject());
    roller->matchEffect = [headRef] {
        if (headRef) DOPunchScale(headRef->transform(), 1.2f, 0.3f);
    };
    // Switching off first matters: turning on an object that is already active would not enable it
    // afresh, and a second press would not restart the roll.
    Button* search = Action(p, "Search", ButtonKind::Secondary, report, [rollerGo] {
        rollerGo->SetActive(false);
        rollerGo->SetActive(true);
    });
    auto* srt = search->GetComponent<RectTransform>();
    // Action() centres its buttons, so this one is moved to the page's top-right corner. With the
    // pivot in the same corner, the offsets are plain margins: 24 in from the right and 250 down.
    srt->anchorMin = srt->anchorMax = srt->pivot = {1.0f, 1.0f};
    srt->sizeDelta = {250, 88};
    srt->SetAnchoredPosition({-24, -250});

    // Floating points and flying coins.
    Text* points = UiKit::Label(p, "Points", "+3", UiType::Score, {1.0f, 0.0f}, {200, 70}, {-120, 210},
                                TextAnchor::MiddleCenter, UiColor::Highlight, true);
    points->dropShadow = true;
    auto* floating = points->gameObject()->AddComponent<TextAnimate>();
    floating->scale = true;
    floating->ySpeed = 1.2f;
    points->gameObject()->SetActive(false);
    // Off and then on again makes TextAnimate::OnEnable() run at each press, even while the last
    // points are still drifting. The text is hidden until the first press.
    Button* score = Action(p, "Score", ButtonKind::Primary, report, [points] {
        points->gameObject()->SetActive(false);
        points->gameObject()->SetActive(true);
        AudioAssistant::PlayCheers(1);
    });
    auto* prt = score->GetComponent<RectTransform>();
    prt->anchorMin = prt->anchorMax = prt->pivot = {1.0f, 0.0f};
    prt->sizeDelta = {250, 88};
    prt->SetAnchoredPosition({-24, 24});
    Button* coins = Action(p, "Fly coins", ButtonKind::Secondary, report, [] {
        // From the middle of the screen up to the coin counter, in the coin layer's frame.
        CoinsAnimate::Play(0, {320, 480, 0}, {120, 910, 0}, 12);
        AudioAssistant::Shot("GetItem", -1);
    });
    auto* crt = coins->GetComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = crt->pivot = {0.0f, 0.0f};
    crt->sizeDelta = {250, 88};
    crt->SetAnchoredPosition({24, 24});

    auto* flyer = coinLayer->gameObject()->AddComponent<CoinsAnimate>();
    flyer->mMoveSpeed = 900.0f;
    flyer->mRate = 0.06f;
    flyer->coinTemplates = {"UI/Demo Coin"};
    // Rises from 0.6 at t = 0 through 1.2 at 0.5 to 1.8 at t = 1, so a coin sets off slowly and
    // gathers speed.
    flyer->mMoveSpeedCurve = [](float t) { return 0.6f + 1.2f * t; };
}

// Builds the coin that the flyer names in coinTemplates as "UI/Demo Coin". It is anchored to its
// parent's bottom-left corner, so its anchored position counts from there. The corner radius of 18
// is half of the 36 side, which makes the square a disc.
GameObject* BuildDemoCoin(Transform* parent) {
    GameObject* go = GameObject::Create("Coin", parent);
    auto* rt = EnsureRect(go);
    rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
    rt->sizeDelta = {36, 36};
    UiImage* c = go->AddComponent<UiImage>();
    c->color = UiColor::Coin;
    c->cornerRadius = 18.0f;
    c->raycastTarget = false;
    UiKit::Icon(go->transform(), UiIcon::Star, 18, {0.5f, 0.5f}, {0, 0}, HexColor(0xB8860B));
    return go;
}

void BuildScene() {
    // Both builders are registered before any widget exists, as the buttons reach them later by
    // name alone.
    Resources::Register("UI/Demo Item", BuildDemoItem);
    Resources::Register("UI/Demo Coin", BuildDemoCoin);
    // An assistant may already exist when the scene is built, so one is made only when there is
    // none. The second test covers the case where Create() leaves `share` null.
    if (!AudioAssistant::share) AudioAssistant::Create();
    if (AudioAssistant::share) AudioAssistant::share->PlayOutBgm();

    Canvas* back = Canvas::Create("Background", -10);
    UiKit::Fill(back->transform(), "Fill")->AddComponent<UiImage>()->color = UiColor::Background;

    Canvas* main = Canvas::Create("Demo", 0);
    auto* report = main->gameObject()->AddComponent<DemoReport>();
    // Top bar: title and the three balances.
    UiKit::Label(main->transform(), "Title", T("Text/UI/Demo/Title"), UiType::Title, {0.0f, 1.0f}, {300, 60}, {24, -20},
                 TextAnchor::MiddleLeft, UiColor::Text, true);
    GameObject* balances = UiKit::Rect(main->transform(), "Balances", {0.0f, 1.0f}, {600, 56}, {24, -90});
    // The icon is a reference, so a Balance must not be kept longer than the string it was made
    // from; the list here ends with this function.
    struct Balance {
        const std::string& icon;
        glm::vec4 color;
        long long amount;
    };
    const Balance list[] = {{UiIcon::Coin, UiColor::Coin, 12450}, {UiIcon::Cash, UiColor::Cash, 320}, {UiIcon::Token, UiColor::Token, 7}};
    for (int i = 0; i < 3; ++i) {
        // Chips 180 wide at steps of 200 leave gaps of 20 and end at 580, inside the row's 600.
        UiImage* chip = UiKit::Shape(balances->transform(), "Balance", {0.0f, 0.5f}, {180, 52}, UiColor::Panel, 26.0f,
                                     {200.0f * i, 0});
        auto* label = chip->gameObject()->AddComponent<ImageLabel>();
        UiKit::Icon(chip->transform(), list[i].icon, 26, {0.0f, 0.5f}, {28, 0}, list[i].color);
        label->label = UiKit::Label(chip->transform(), "Amount", "", UiType::Body, {1.0f, 0.5f}, {120, 40}, {-16, 0},
                                    TextAnchor::MiddleRight, UiColor::Text, true);
        label->SetText(FormatN0(list[i].amount), -1);
    }

    // Tabs switch the three pages through the menu manager.
    GameObject* host = UiKit::Fill(main->transform(), "Pages");
    auto* manager = host->AddComponent<PanelManager>();
    auto* menu = host->AddComponent<PanelBaseManager>();
    // The menu needs its PanelManager before the first OpenPanel(), which comes at the end of the
    // tab setup.
    menu->manager = manager;
    report->menu = menu;
    PanelBase* widgets = MakePage(host->transform(), "Widgets");
    PanelBase* pages = MakePage(host->transform(), "Courts");
    PanelBase* effects = MakePage(host->transform(), "Effects");
    // Made after the pages and before the tabs, so by sibling order coins pass over the pages but
    // under the tab row.
    GameObject* coinLayer = UiKit::Fill(main->transform(), "Coins");
    BuildWidgets(widgets, report);
    BuildPages(pages, report);
    BuildEffects(effects, report, coinLayer->transform());

    GameObject* tabs = UiKit::Rect(main->transform(), "Tabs", {0.5f, 0.0f}, {600, 96}, {0, 30});
    auto* group = tabs->AddComponent<ToggleGroup>();
    const char* labels[] = {"Widgets", "Courts", "Effects"};
    PanelBase* targets[] = {widgets, pages, effects};
    for (int i = 0; i < 3; ++i) {
        // Tabs 190 wide at steps of 205 leave gaps of 15 and end at 410 + 190 = 600, the full
        // width of the row.
        UiImage* tab = UiKit::Shape(tabs->transform(), labels[i], {0.0f, 0.5f}, {190, 88}, UiColor::Panel, 18.0f,
                                    {205.0f * i, 0});
        UiImage* on = UiKit::Shape(tab->transform(), "On", {0.5f, 0.0f}, {150, 6}, UiColor::Primary, 3.0f, {0, 6});
        on->raycastTarget = false;
        UiKit::FillLabel(tab->transform(), labels[i], UiType::Body, true)->raycastTarget = false;
        auto* t = tab->gameObject()->AddComponent<Toggle>();
        t->graphic = on;
        t->SetGroup(group);
        // Lights the first tab without raising onValueChanged, so this opens no page and plays no
        // sound; the OpenPanel() call after the loop brings up the page that belongs to it.
        t->SetIsOnWithoutNotify(i == 0);
        PanelBase* target = targets[i];
        t->onValueChanged.Add([menu, target](bool isOn) {
            // The tab being left reports a change too, with false. Without this test it would open
            // its own page again.
            if (!isOn) return;
            AudioAssistant::Shot("PageTurn", 1);
            menu->OpenPanel(target, true);
        });
    }
    menu->OpenPanel(widgets, true);

    Canvas* dialogs = Canvas::Create("Dialogs", 10);
    PopDialogManager::Create(dialogs->transform());
}

}  // namespace

// Hands BuildScene over as a function without calling it, so registering alone creates no objects.
void RegisterUiDemoScene() { Engine::RegisterScene("ui-demo", BuildScene); }

}  // namespace swish

// The arcade screens laid out in code, in the game's look.
#include "arcade/ArcadeModeMainUI.h"
#include "arcade/ArcadeModeOverPanel.h"
#include "arcade/ArcadeModePassedPanel.h"
#include "arcade/ArcadeModePause.h"
#include "arcade/ArcadeModeRelivePanel.h"
#include "arcade/ArcadeModeUIManager.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shooting/GoalReplay.h"
#include "ui/PanelManager.h"
#include "ui/SafeArea.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

// The key is only the last part of the path: T("PAUSED") looks up "Text/Arcade/PAUSED". The lookup
// runs while the screens are being built, so each label receives the text as it stands at that
// moment.
std::string T(const std::string& key) { return Localization::Text("Text/Arcade/" + key); }

// A full-screen overlay (a dim layer catching every touch) holding a panel; hidden until opened.
UiImage* Overlay(Transform* root, const std::string& name, glm::vec2 size, const std::string& title) {
    // The given name goes on the dim layer, while the box inside is called "Panel" on each screen.
    // The box is what gets returned, so a caller that needs the whole overlay has to go through
    // the box's parent.
    UiImage* dim = UiKit::Dim(root);
    dim->gameObject()->name = name;
    dim->gameObject()->AddComponent<Animator>()->controller = AnimatorController::PanelOpenClose();
    // Centred in the part of the screen under the banner's strip.
    UiImage* panel = UiKit::Box(dim->transform(), "Panel", {0.5f, 0.5f}, size, {0, -SafeArea::TopInset() / 2.0f});
    // The title is 48 narrower than its panel, 24 for each side: a 560-wide panel gives it 512.
    UiKit::Label(panel->transform(), "Title", title, UiType::Title, {0.5f, 1.0f}, {size.x - 48.0f, 60.0f}, {0, -28}, TextAnchor::MiddleCenter,
                 UiColor::Text, true)
        ->dropShadow = true;
    // Hidden before the function returns, so the caller adds its panel component and the rest of
    // the contents under an overlay that is already inactive.
    dim->gameObject()->SetActive(false);
    return panel;
}

// Marks a button with a BotTarget. Most callers keep the default priority of 10; the relive offer
// passes 20 for its two ways to go on.
void BotPress(Button* b, int priority = 10) { b->gameObject()->AddComponent<BotTarget>()->priority = priority; }

// A caption on the left and its value on the right, one row of a statistics list.
Text* Row(Transform* parent, const std::string& caption, float y, glm::vec4 valueColour = UiColor::Text) {
    // The two boxes are 240 wide and centred 120 either side of the middle, so they meet there and
    // span 480 of a 560-wide panel. The caption also serves as the object's name, which therefore
    // changes with the language; keep the returned pointer rather than looking a row up by name.
    UiKit::Label(parent, caption, caption, UiType::Body, {0.5f, 1.0f}, {240, 36}, {-120, y}, TextAnchor::MiddleLeft,
                 UiColor::TextSecondary);
    return UiKit::Label(parent, caption + " value", "0", UiType::Body, {0.5f, 1.0f}, {240, 36}, {120, y},
                        TextAnchor::MiddleRight, valueColour, true);
}

// An amount of money with its icon, centred at `pos`; returns the amount's label (its parent row
// shows only for a prize).
Text* Money(Transform* parent, const std::string& name, const std::string& icon, glm::vec4 colour, glm::vec2 anchor, glm::vec2 pos) {
    // The label starts at 46, clear of the 26-wide icon, and ends at 196 inside the 200-wide row.
    // Icon and amount share this row as parent, so switching the row off through the label's
    // parent hides both.
    GameObject* row = UiKit::Rect(parent, name, anchor, {200, 40}, pos);
    UiKit::Icon(row->transform(), icon, 26, {0.0f, 0.5f}, {0, 0}, colour);
    return UiKit::Label(row->transform(), "Amount", "0", UiType::Body, {0.0f, 0.5f}, {150, 40}, {46, 0}, TextAnchor::MiddleLeft,
                        colour, true);
}

// Builds one stage's column around the centre line `x` and hands back the labels that change. The
// struct holds plain pointers to labels living under `parent`, so copying it into the panel copies
// no widgets.
ArcadePassedUI Column(Transform* parent, const std::string& heading, float x) {
    ArcadePassedUI ui;
    UiKit::Label(parent, heading, heading, UiType::Small, {0.5f, 1.0f}, {240, 30}, {x, -250}, TextAnchor::MiddleCenter,
                 UiColor::Highlight, true);
    // Caption and value are 110 wide each, set 55 either side of `x`. For x = -130 they cover -240
    // to -20, and the column at 130 covers 20 to 240, which leaves a gap of 40. The heading is put
    // before each name to tell the two columns' objects apart.
    auto value = [&](const std::string& caption, float y) {
        UiKit::Label(parent, heading + caption, caption, UiType::Small, {0.5f, 1.0f}, {110, 32}, {x - 55, y},
                     TextAnchor::MiddleLeft, UiColor::TextSecondary);
        return UiKit::Label(parent, heading + caption + " value", "0", UiType::Body, {0.5f, 1.0f}, {110, 32}, {x + 55, y},
                            TextAnchor::MiddleRight, UiColor::Text, true);
    };
    ui.stageText = value(T("STAGE"), -292);
    ui.targetText = value(T("TARGET"), -330);
    ui.timeText = value(T("TIME"), -368);
    ui.coinLabel = Money(parent, heading + "Coins", UiIcon::Coin, UiColor::Coin, {0.5f, 1.0f}, {x, -410});
    ui.cashLabel = Money(parent, heading + "Cash", UiIcon::Cash, UiColor::Cash, {0.5f, 1.0f}, {x, -450});
    return ui;
}

}  // namespace

// Builds the whole set of arcade screens in one pass and stores each panel in the manager's
// fields. It does not look for an existing canvas, so each call lays out a new set. The result is
// the manager component sitting on that canvas.
ArcadeModeUIManager* ArcadeModeUIManager::Create() {
    Canvas* canvas = Canvas::Create("ArcadeCanvas", 10);
    canvas->gameObject()->tag = "Canvas";
    Transform* root = canvas->transform();
    auto* ui = canvas->gameObject()->AddComponent<ArcadeModeUIManager>();
    ui->panelMgr = canvas->gameObject()->AddComponent<PanelManager>();

    // Over the machine: the stage, the pause control and the countdown.
    GameObject* hud = UiKit::Fill(root, "ArcadeMain");
    auto* main = hud->AddComponent<ArcadeModeMainUI>();
    GameObject* top = UiKit::Fill(hud->transform(), "TopBar");
    main->topBar = top->transform();
    // The "1" is only a starting text; the label is kept in `stageText` so that it can be
    // rewritten.
    main->stageText = UiKit::Label(top->transform(), "Stage", T("STAGE") + " 1", UiType::Heading, {0.0f, 1.0f}, {200, 48},
                                   {24, -150}, TextAnchor::MiddleLeft, UiColor::Text, true);
    main->stageText->dropShadow = true;
    main->pauseButton = UiKit::MakeButton(top->transform(), "PauseButton", UiIcon::Pause, ButtonKind::Icon, {1.0f, 1.0f},
                                          {88, 88}, {-24, -24});
    // Parented to the HUD itself and not to the top bar, so the bar can be moved or hidden without
    // touching the countdown. It starts inactive, and its "3" is a placeholder.
    main->countDownText = UiKit::Label(hud->transform(), "CountDown", "3", UiType::Countdown, {0.5f, 0.5f}, {400, 220},
                                       {0, 60}, TextAnchor::MiddleCenter, UiColor::Primary, true);
    main->countDownText->dropShadow = true;
    main->countDownText->gameObject()->SetActive(false);
    ui->mainPanel = main;
    // Pausing goes to the manager, since it opens another screen; the overlays' buttons below call
    // their own panel component instead.
    main->pauseButton->onClick.Add([ui] { ui->ShowPause(); });

    // Stage passed.
    {
        UiImage* p = Overlay(root, "ArcadePassed", {560, 640}, T("PASSED"));
        auto* s = p->gameObject()->AddComponent<ArcadeModePassedPanel>();
        UiKit::Label(p->transform(), "ScoreCaption", T("SCORE"), UiType::Small, {0.5f, 1.0f}, {300, 30}, {0, -110},
                     TextAnchor::MiddleCenter, UiColor::TextSecondary);
        s->scoreLabel = UiKit::Label(p->transform(), "Score", "0", UiType::Score, {0.5f, 1.0f}, {300, 70}, {0, -160},
                                     TextAnchor::MiddleCenter, UiColor::Primary, true);
        // The offsets of -130 and 130 match the column width of 220 used in Column; widening a
        // column means moving these as well.
        s->current = Column(p->transform(), T("THIS_STAGE"), -130);
        s->next = Column(p->transform(), T("NEXT_STAGE"), 130);
        s->continueButton = UiKit::MakeButton(p->transform(), "Continue", T("CONTINUE"), ButtonKind::Primary, {0.5f, 0.0f},
                                              {360, 88}, {0, 56});
        BotPress(s->continueButton);
        // `s` is captured by value because the variable ends with this block, while the handler
        // stays on the button and runs much later.
        s->continueButton->onClick.Add([s] { s->ContinueButtonCallback(); });
        ui->passedPanel = s;
        // The component sits on the panel; the manager opens the overlay around it.
    }

    // Relive offer.
    {
        UiImage* p = Overlay(root, "ArcadeRelive", {560, 520}, T("TIME_UP"));
        auto* s = p->gameObject()->AddComponent<ArcadeModeRelivePanel>();
        // Left empty here, unlike the fixed captions around it; the panel keeps the label in order
        // to fill it.
        s->descLabel = UiKit::Label(p->transform(), "Desc", "", UiType::Body, {0.5f, 1.0f}, {480, 100}, {0, -140});
        s->countDownBar = UiKit::Bar(p->transform(), "CountDownBar", {0.5f, 1.0f}, 480, UiColor::Warning, {0, -215});
        // The video and token buttons share one place and size, so only one of them can be on show
        // at a time. Both are built active here; the choice between them is not made in this
        // function.
        s->videoButton = UiKit::MakeButton(p->transform(), "Video", "", ButtonKind::Primary, {0.5f, 1.0f}, {360, 88}, {0, -280});
        UiKit::Icon(s->videoButton->transform(), UiIcon::Video, 34, {0.0f, 0.5f}, {44, 0});
        // The button's own caption is empty because it carries an icon and a separate label. The
        // label is moved 24 to the right to make room for the icon.
        UiKit::Label(s->videoButton->transform(), "Label", T("WATCH_CONTINUE"), UiType::Body, {0.5f, 0.5f}, {260, 80}, {24, 0},
                     TextAnchor::MiddleCenter, UiColor::Text, true);
        s->tokenButton = UiKit::MakeButton(p->transform(), "Token", "", ButtonKind::Primary, {0.5f, 1.0f}, {360, 88}, {0, -280});
        UiKit::Icon(s->tokenButton->transform(), UiIcon::Token, 34, {0.0f, 0.5f}, {44, 0}, UiColor::Text);
        // "-3" is a starting text for the cost; the label is kept in `tokenLabel` so that the
        // panel can show the real one.
        s->tokenLabel = UiKit::Label(s->tokenButton->transform(), "Cost", "-3", UiType::Heading, {0.5f, 0.5f}, {200, 80}, {20, 0},
                                     TextAnchor::MiddleCenter, UiColor::Text, true);
        s->declineButton = UiKit::MakeButton(p->transform(), "NoThanks", T("NO_THANKS"), ButtonKind::Secondary, {0.5f, 0.0f},
                                             {300, 88}, {0, 56});
        // Both ways to continue get 20, above the default of 10, and the decline button gets no
        // BotTarget.
        BotPress(s->videoButton, 20);
        BotPress(s->tokenButton, 20);
        s->videoButton->onClick.Add([s] { s->VideoButtonCallback(); });
        s->tokenButton->onClick.Add([s] { s->TokenButtonCallback(); });
        s->declineButton->onClick.Add([s] { s->Decline(); });
        ui->relivePanel = s;
    }

    // End of the run.
    {
        UiImage* p = Overlay(root, "ArcadeOver", {560, 860}, T("GAME_OVER"));
        auto* s = p->gameObject()->AddComponent<ArcadeModeOverPanel>();
        UiImage* tag = UiKit::Shape(p->transform(), "HighScore", {0.5f, 1.0f}, {220, 40}, UiColor::Highlight, 20.0f, {0, -100});
        UiKit::Label(tag->transform(), "Text", T("NEW_BEST"), UiType::Small, {0.5f, 0.5f}, {210, 36}, {0, 0}, TextAnchor::MiddleCenter,
                     UiColor::Background, true);
        // The whole tag is stored, not its text, so the background and the caption are switched
        // together.
        s->highScoreTag = tag->gameObject();
        s->scoreLabel = UiKit::Label(p->transform(), "Score", "0", UiType::Score, {0.5f, 1.0f}, {300, 70}, {0, -160},
                                     TextAnchor::MiddleCenter, UiColor::Primary, true);
        // The six rows step down by 42, from -220 to -430, and the prize caption follows at -486.
        // A row added to the list pushes everything from there down, and the panel's height of 860
        // has to grow with it.
        s->bestScoreLabel = Row(p->transform(), T("BEST"), -220);
        s->stageLabel = Row(p->transform(), T("STAGE_REACHED"), -262);
        s->totalShotsLabel = Row(p->transform(), T("SHOTS"), -304);
        s->fieldGoalLabel = Row(p->transform(), T("GOALS"), -346);
        s->cleanShotsLabel = Row(p->transform(), T("CLEAN"), -388);
        s->goalPercentLabel = Row(p->transform(), T("ACCURACY"), -430, UiColor::Highlight);
        UiKit::Label(p->transform(), "PrizeCaption", T("PRIZE"), UiType::Small, {0.5f, 1.0f}, {300, 30}, {0, -486},
                     TextAnchor::MiddleCenter, UiColor::TextSecondary);
        // Each amount row is 200 wide, so centres at -90 and 110 put them edge to edge: -190 to
        // 10, then 10 to 210.
        s->chipLabel = Money(p->transform(), "Coins", UiIcon::Coin, UiColor::Coin, {0.5f, 1.0f}, {-90, -530});
        s->cashLabel = Money(p->transform(), "Cash", UiIcon::Cash, UiColor::Cash, {0.5f, 1.0f}, {110, -530});
        // The buttons stack up from the bottom edge: the replay button takes 6 to 52, collect 56
        // to 144 and this one 160 to 248.
        s->videoButton = UiKit::MakeButton(p->transform(), "DoublePrize", "", ButtonKind::Secondary, {0.5f, 0.0f}, {360, 88}, {0, 160});
        UiKit::Icon(s->videoButton->transform(), UiIcon::Video, 34, {0.0f, 0.5f}, {44, 0}, UiColor::Highlight);
        UiKit::Label(s->videoButton->transform(), "Label", T("DOUBLE_PRIZE"), UiType::Body, {0.5f, 0.5f}, {260, 80}, {24, 0},
                     TextAnchor::MiddleCenter, UiColor::Text, true);
        s->collectButton = UiKit::MakeButton(p->transform(), "Collect", T("COLLECT"), ButtonKind::Primary, {0.5f, 0.0f}, {360, 88},
                                             {0, 56});
        s->closeButton = UiKit::MakeButton(p->transform(), "Close", UiIcon::Close, ButtonKind::Icon, {1.0f, 1.0f}, {88, 88}, {-12, -12});
        BotPress(s->collectButton);
        s->videoButton->onClick.Add([s] { s->VideoButtonCallback(); });
        s->collectButton->onClick.Add([s] { s->CollectButtonCallback(); });
        s->closeButton->onClick.Add([s] { s->CloseButtonCallback(); });
        // The second argument is the dim overlay, reached as the parent of the panel that Overlay
        // returned.
        AddWatchLastGoalButton(p->transform(), p->transform()->parent()->gameObject(), {0.5f, 0.0f}, {0, 6}, {300, 46});
        ui->overPanel = s;
    }

    // Pause.
    {
        UiImage* p = Overlay(root, "ArcadePause", {560, 600}, T("PAUSED"));
        auto* s = p->gameObject()->AddComponent<ArcadeModePause>();
        // Returns the button and also writes its state label through `state`, a reference to the
        // panel's own pointer field, so one call fills two fields. The lambda captures `p` by
        // reference and must not be used outside this block.
        auto toggle = [&](const std::string& name, const std::string& icon, const std::string& caption, float y, Text*& state) {
            Button* b = UiKit::MakeButton(p->transform(), name, "", ButtonKind::Secondary, {0.5f, 1.0f}, {400, 88}, {0, y});
            UiKit::Icon(b->transform(), icon, 32, {0.0f, 0.5f}, {48, 0});
            UiKit::Label(b->transform(), "Caption", caption, UiType::Body, {0.5f, 0.5f}, {200, 80}, {-20, 0}, TextAnchor::MiddleLeft,
                         UiColor::Text, true);
            state = UiKit::Label(b->transform(), "State", "", UiType::Body, {1.0f, 0.5f}, {90, 80}, {-20, 0}, TextAnchor::MiddleRight,
                                 UiColor::Highlight, true);
            return b;
        };
        // The second toggle sits 104 lower than the first: the button's height of 88 plus a gap of
        // 16.
        s->bgmBtn = toggle("Music", UiIcon::Music, T("MUSIC"), -120, s->bgmState);
        s->soundBtn = toggle("Sound", UiIcon::Sound, T("SOUND"), -224, s->soundState);
        s->continueBtn = UiKit::MakeButton(p->transform(), "Continue", T("CONTINUE"), ButtonKind::Primary, {0.5f, 0.0f}, {360, 88},
                                           {0, 160});
        s->menuBtn = UiKit::MakeButton(p->transform(), "Menu", T("MENU"), ButtonKind::Secondary, {0.5f, 0.0f}, {360, 88}, {0, 56});
        s->bgmBtn->onClick.Add([s] { s->BgmBtnCallback(); });
        s->soundBtn->onClick.Add([s] { s->SoundBtnCallback(); });
        s->continueBtn->onClick.Add([s] { s->ContinuBtnCallback(); });
        s->menuBtn->onClick.Add([s] { s->MenuBtnCallback(); });
        ui->pausePanel = s;
    }
    return ui;
}

}  // namespace swish

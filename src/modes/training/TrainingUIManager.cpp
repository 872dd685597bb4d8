/*
 * Builds and runs the training court's screen: score, fire meter, pop-ups, pause panel and
 * calibration dialogs. Create lays out the whole widget tree once and wires the buttons, while the
 * calibration proposal is made afresh each time and destroyed by CloseProposal. The controller
 * pushes changes in through the Show, Update and Restart methods, and button clicks go back to it
 * through the shared controller pointer. The pause and ready events, subscribed in OnEnable and
 * dropped in OnDisable, tie the panel and the start of play to the match. Most methods test their
 * widgets for null before touching them.
 */
#include "modes/training/TrainingUIManager.h"

#include "modes/training/SwipeHint.h"

#include <cmath>

#include "audio/AudioAssistant.h"
#include "modes/training/SwipeCalibration.h"
#include "modes/training/TrainingController.h"
#include "platform/input/Input.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/UiScreen.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shooting/GameController.h"
#include "shooting/GamePlayer.h"
#include "shooting/PausePanel.h"
#include "shooting/PlusScoreText.h"
#include "shooting/MainCameraCore.h"
#include "shooting/ScoreAnimate.h"
#include "shooting/ShootBase.h"
#include "shooting/SwipeSensitivity.h"
#include "ui/SafeArea.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

// Each channel is a byte scaled to the 0 to 1 range: 0xF2 is 242, and 242 / 255 is about 0.95.
constexpr glm::vec4 kOrange{0xF2 / 255.0f, 0x8C / 255.0f, 0x28 / 255.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kSecondary{0xB8 / 255.0f, 0xC4 / 255.0f, 0xD9 / 255.0f, 1.0f};
constexpr glm::vec4 kFire{0xFF / 255.0f, 0x5A / 255.0f, 0x1F / 255.0f, 1.0f};
constexpr glm::vec4 kFireGlow{0xFF / 255.0f, 0xD2 / 255.0f, 0x3F / 255.0f, 1.0f};
constexpr glm::vec4 kLime{0xC3 / 255.0f, 0xFF / 255.0f, 0x55 / 255.0f, 1.0f};
constexpr glm::vec4 kCyan{0x3F / 255.0f, 0xDD / 255.0f, 0xFF / 255.0f, 1.0f};

// Font Awesome glyphs.
constexpr const char* kIconFire = "\xef\x81\xad";   // U+F06D
// The glyph is spelled as its UTF-8 bytes; it shows as an icon only in a label drawn with
// FontStyle::Icon.
constexpr const char* kIconSliders = "\xef\x87\x9e";  // U+F1DE

// Takes the key without its section: T("CANCEL") looks up "Text/Training/CANCEL".
std::string T(const std::string& key) { return Localization::Text("Text/Training/" + key); }

// A text with "{0}" replaced by `value`.
std::string Filled(const std::string& text, const std::string& value) {
    std::string out = text;
    // Replaces only the first mark, whose three characters are the 3 in the call; a text without
    // the mark comes back unchanged.
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}

// "92%": a swipe's length against the exact one.
std::string Percent(float ratio) { return std::to_string(static_cast<int>(std::lround(ratio * 100.0f))) + "%"; }

// Null when there is no controller or it belongs to another kind of match, so callers test the
// result before use.
TrainingController* Training() { return dynamic_cast<TrainingController*>(GameController::share); }

// The RectTransform is added and placed first, so that whatever the caller adds next already has
// its box.
GameObject* Node(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0}) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Place(anchor, size, offset);
    return go;
}

// The defaults give bold white text with a drop shadow; a caller that needs another alignment sets
// it on the returned text.
Text* Label(const char* name, Transform* parent, const std::string& text, int size, glm::vec2 anchor,
            glm::vec2 box, glm::vec2 offset = {0, 0}, FontStyle style = FontStyle::Bold, glm::vec4 colour = kWhite) {
    auto* t = Node(name, parent, anchor, box, offset)->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->fontStyle = style;
    t->color = colour;
    t->dropShadow = true;
    return t;
}

}  // namespace

// Later siblings stand above earlier ones, which is why the pause panel is moved to the end once
// everything else under the root exists.
TrainingUIManager* TrainingUIManager::Create() {
    Canvas* canvas = Canvas::Create("TrainingCanvas", 10);
    canvas->gameObject()->tag = "Canvas";
    Transform* root = canvas->transform();
    auto* ui = canvas->gameObject()->AddComponent<TrainingUIManager>();

    // The match's own controls and texts keep out of the banner's strip along the top.
    GameObject* hud = UiKit::Fill(root, "Hud");
    SafeArea::Stretch(hud->GetComponent<RectTransform>());
    // Widgets parented to `h` are laid out inside the safe area, those given `root` against the
    // whole canvas.
    Transform* h = hud->transform();

    // Score, top left.
    Text* caption = UiKit::Label(h, "ScoreCaption", Localization::Text("Text/Training/SCORE"), UiType::Small, {0, 1},
                                 {200, 28}, {24, -16}, TextAnchor::UpperLeft, UiColor::TextSecondary);
    UiKit::Outline(caption);
    ui->playerScoreLabel = UiKit::FitLabel(h, "Score", "0", UiType::Score, {0, 1}, {260, 70}, {24, -44},
                                           TextAnchor::UpperLeft, UiColor::Text, true);
    UiKit::Outline(ui->playerScoreLabel);

    // Fire meter under the score: a track, the fill, and the fire mark while burning.
    ui->mpBar = UiKit::Bar(h, "FireMeter", {0, 1}, 300, kFire, {24, -124});
    ui->mpBar->SetFillAmount(0.0f);
    // The bar starts at 24 and is 300 long, so it ends at 324 and the fire mark at 332 leaves a
    // gap of 8.
    ui->headFire = Node("HeadFire", h, {0, 1}, {200, 40}, {332, -112});
    Label("Icon", ui->headFire->transform(), kIconFire, 32, {0, 0.5f}, {40, 40}, {0, 0}, FontStyle::Icon, kFireGlow);
    Label("Text", ui->headFire->transform(), Localization::Text("Text/Training/FIRE"), 24, {0, 0.5f}, {150, 40},
          {44, 0}, FontStyle::Bold, kFireGlow)
        ->alignment = TextAnchor::MiddleLeft;
    ui->headFire->SetActive(false);

    // The one pause control, top right.
    ui->pauseButton = UiKit::PauseButton(root);

    // The goal pop-up, above the ring.
    GameObject* pop = Node("GoalScore", root, {0.5f, 0.5f}, {480, 130}, {0, 170});
    auto* plus = pop->AddComponent<PlusScoreText>();
    plus->_scoreText = Label("Points", pop->transform(), "", 56, {0.5f, 1}, {480, 70});
    plus->_descText = Label("Desc", pop->transform(), "", 32, {0.5f, 0}, {480, 44});
    plus->_colors = {kWhite, kCyan, kLime};
    plus->_descColors = {kWhite, kCyan, kLime};
    pop->AddComponent<ScoreAnimate>()->followHoop = true;  // beside the ring, under the top bar
    // Stays off until PopGoalScore fills in the points and switches it on.
    pop->SetActive(false);
    ui->goalScoreText = plus;

    // The bonus tip, shown when a bonus lights up on the board.
    GameObject* tip = Node("BonusTip", root, {0.5f, 0.5f}, {480, 50}, {0, 290});
    Label("Text", tip->transform(), Localization::Text("Text/Training/BONUS"), 32, {0.5f, 0.5f}, {480, 50}, {0, 0},
          FontStyle::Bold, kLime);
    auto* tipAnim = tip->AddComponent<ScoreAnimate>();
    tipAnim->duration = 1.6f;
    tipAnim->rise = 30.0f;
    tip->SetActive(false);
    ui->bonusActiveTip = tip;

    // What went wrong with a miss, floating up where the goal pop-up would.
    GameObject* miss = Node("MissTip", root, {0.5f, 0.5f}, {520, 50}, {0, 230});
    // Created without words; ShowMiss supplies them and never shows the tip with an empty text.
    ui->missText = Label("Text", miss->transform(), "", 36, {0.5f, 0.5f}, {520, 50}, {0, 0}, FontStyle::Bold, kOrange);
    auto* missAnim = miss->AddComponent<ScoreAnimate>();
    missAnim->duration = 2.0f;
    missAnim->rise = 30.0f;
    miss->SetActive(false);
    ui->missTip = miss;

    // The pause panel over a dimmed court; the match stands still behind it.
    GameObject* pauseRoot = UiKit::Fill(root, "PausePanel");
    UiKit::Dim(pauseRoot->transform());
    UiImage* box = UiKit::Box(pauseRoot->transform(), "Box", {0.5f, 0.5f}, {560, 600});
    UiKit::HeaderBand(box, Localization::Text("Text/Training/PAUSED"));
    auto button = [&](const char* name, const std::string& key, float y, ButtonKind kind) {
        return UiKit::MakeButton(box->transform(), name, Localization::Text(key), kind, {0.5f, 0.5f}, {360, 88}, {0, y});
    };
    // The four rows are 110 apart and all moved down by 32: 58, -52, -162 and -272. With buttons
    // 88 high, 22 is left between neighbours.
    ui->continueButton = button("Continue", "Text/Training/CONTINUE", 90 - 32, ButtonKind::Primary);
    ui->replayButton = button("Replay", "Text/Training/REPLAY", -20 - 32, ButtonKind::Secondary);
    ui->menuButton = button("Menu", "Text/Training/MENU", -130 - 32, ButtonKind::Secondary);
    ui->storeButton = button("Store", "Text/Training/STORE", -240 - 32, ButtonKind::Secondary);
    ui->storeButton->gameObject()->SetActive(false);
    pauseRoot->SetActive(false);
    ui->pausePanel = pauseRoot;

    // The calibration's button beside the pause button, and its strip along the bottom edge, below
    // the ball, so neither is in the way of a swipe or of the tips over the ring.
    ui->calibrateButton =
        UiKit::MakeButton(h, "Calibrate", "", ButtonKind::Secondary, {1, 1}, {200, 88}, {-120, -16});
    // The button is made with an empty caption because its icon and label are separate children,
    // both shifted by half the button's lip so they line up with each other.
    Transform* cal = ui->calibrateButton->transform();
    Label("Icon", cal, kIconSliders, 28, {0, 0.5f}, {40, 40}, {16, UiKit::k_ButtonLip / 2}, FontStyle::Icon);
    UiKit::FitLabel(cal, "Label", T("CALIBRATE"), UiType::Body, {0, 0.5f}, {136, 60}, {56, UiKit::k_ButtonLip / 2},
                    TextAnchor::MiddleLeft, UiColor::Text, true);
    // Kept in a field so that HideCalibration can switch the computer hand's target off without
    // touching the button.
    ui->_calibrateTarget = ui->calibrateButton->gameObject()->AddComponent<BotTarget>();

    // The width is shared out: the texts run from 20 to 450, and the cancel button, 140 wide and
    // 10 from the right edge, begins at 616 - 150 = 466, leaving 16 between them.
    UiImage* strip = UiKit::Box(h, "CalibrationStrip", {0.5f, 0}, {616, 108}, {0, 10});
    ui->calibrationCount = UiKit::FitLabel(strip->transform(), "Count", "", 28, {0, 1}, {430, 40}, {20, -12},
                                           TextAnchor::MiddleLeft, UiColor::Text, true);
    ui->calibrationLast = UiKit::FitLabel(strip->transform(), "Last", "", UiType::Small, {0, 0}, {430, 36}, {20, 12},
                                          TextAnchor::MiddleLeft, UiColor::TextSecondary);
    ui->calibrationCancelButton = UiKit::MakeButton(strip->transform(), "CalibrationCancel", T("CANCEL"), ButtonKind::Secondary,
                                                    {1, 0.5f}, {140, 88}, {-10, 0});
    strip->gameObject()->SetActive(false);
    // Hidden until ShowCalibrationProgress, which swaps it in for the calibrate button.
    ui->calibrationStrip = strip->gameObject();

    // The newcomer's "swipe up" over the ball, under the pause panel.
    ui->swipeHint = SwipeHint::Create(root);
    // The hint was just added to the root and would otherwise stand over the pause panel.
    if (ui->pausePanel) ui->pausePanel->transform()->SetAsLastSibling();
    // The handlers hold a plain pointer to this component, which sits on the canvas the buttons
    // belong to.
    ui->pauseButton->onClick.Add([ui] { ui->OpenPause(); });
    ui->continueButton->onClick.Add([ui] { ui->ContinuBtnCallback(); });
    ui->replayButton->onClick.Add([ui] { ui->ReplayBtnCallback(); });
    ui->menuButton->onClick.Add([ui] { ui->MenuBtnCallback(); });
    ui->storeButton->onClick.Add([ui] { ui->OpenStore(); });
    ui->calibrateButton->onClick.Add([ui] { ui->CalibrateBtnCallback(); });
    // Captures nothing and looks the controller up at the click, since the controller is created
    // only after this screen.
    ui->calibrationCancelButton->onClick.Add([] {
        AudioAssistant::PlayButton();
        if (TrainingController* c = Training()) c->CancelCalibration();
    });
    return ui;
}

void TrainingUIManager::Awake() { share = this; }

void TrainingUIManager::OnDestroy() { UnregisterShare(this); }

// The back key steps out of the calibration (its proposal keeps the setting) before it would
// pause the match: this runs before the controller looks at the key.
void TrainingUIManager::Update() {
    if (!Input::backKeyDown()) return;
    TrainingController* c = Training();
    // These tests come before the key is taken, so with no calibration running, or with the match
    // paused, the back key is left for the controller.
    if (!c || c->IsPause() || c->calibrationState() == CalibrationState::Off) return;
    if (!Input::TakeBack()) return;
    if (c->calibrationState() == CalibrationState::Proposing)
        c->KeepCalibration();
    else
        c->CancelCalibration();
}

void TrainingUIManager::CalibrateBtnCallback() {
    if (AudioAssistant::share) AudioAssistant::share->PlayButton();
    // StartCalibration calls back into ShowCalibrationProgress, which swaps the button for the
    // strip; nothing on the screen changes if the controller refuses.
    if (TrainingController* c = Training()) c->StartCalibration();
}

// Called when the calibration starts and again after each launch during it. A swipe that was not
// counted leaves the same numbers on show.
void TrainingUIManager::ShowCalibrationProgress(const SwipeCalibration& calibration) {
    if (calibrateButton) calibrateButton->gameObject()->SetActive(false);
    if (!calibrationStrip) return;
    calibrationStrip->SetActive(true);
    if (calibrationCount)
        calibrationCount->text = T("CALIBRATION") + "  " + std::to_string(calibration.shots()) + " / " +
                                 std::to_string(SwipeCalibration::k_Shots);
    // Before the first counted swipe the line gives the instructions; after that it shows the
    // newest ratio, so 0.92 reads as 92%.
    if (calibrationLast)
        calibrationLast->text = calibration.ratios().empty()
                                    ? T("CALIBRATION_HINT")
                                    : Filled(T("CALIBRATION_LAST"), Percent(calibration.ratios().back()));
}

void TrainingUIManager::ShowCalibrationProposal(const SwipeCalibration& calibration) {
    if (calibrationStrip) calibrationStrip->SetActive(false);
    // Removes a proposal that is still open, so there is never more than one and the button
    // pointers belong to the one on screen.
    CloseProposal();
    // Without a full measurement the dialog falls back to the current setting and a ratio of 100%,
    // which together propose no change. With one, a median of 1.25 measured at sensitivity 1.0
    // gives 1.0 / 1.25 = 0.8.
    const float proposed = calibration.Proposed().value_or(calibration.sensitivity());
    const float median = calibration.MedianRatio().value_or(1.0f);

    GameObject* root = UiKit::Fill(transform(), "CalibrationProposal");
    root->AddComponent<UiScreen>();  // the report names the screen on top by its object's name
    UiImage* panel = UiKit::DialogPanel(root, {560, 600});
    Transform* p = panel->transform();
    Label("Title", p, T("CALIBRATION"), 44, {0.5f, 1}, {500, 60}, {0, -32});
    Label("Typical", p, T("CALIBRATION_TYPICAL"), 24, {0.5f, 1}, {500, 36}, {0, -108}, FontStyle::Regular, kSecondary);
    Label("Ratio", p, Filled(T("CALIBRATION_RATIO"), Percent(median)), 32, {0.5f, 1}, {500, 44}, {0, -146},
          FontStyle::Bold, kLime);
    Label("ProposedCaption", p, T("CALIBRATION_PROPOSED"), 24, {0.5f, 1}, {500, 36}, {0, -214}, FontStyle::Regular,
          kSecondary);
    Label("Proposed", p, SwipeSensitivity::Text(proposed), 56, {0.5f, 1}, {500, 70}, {0, -252}, FontStyle::Bold, kOrange);
    Label("Now", p, Filled(T("CALIBRATION_NOW"), SwipeSensitivity::Text(calibration.sensitivity())), 20, {0.5f, 1},
          {500, 30}, {0, -324}, FontStyle::Regular, kSecondary);
    // The two buttons sit 104 apart and are 88 high, which leaves 16 between them.
    useCalibrationButton =
        UiKit::MakeButton(p, "UseCalibration", T("USE_IT"), ButtonKind::Primary, {0.5f, 0.5f}, {360, 88}, {0, -132});
    // The caption names the sensitivity the swipes were made with, the setting that stays if the
    // proposal is turned down.
    keepCalibrationButton = UiKit::MakeButton(p, "KeepCalibration", Filled(T("KEEP"), SwipeSensitivity::Text(calibration.sensitivity())),
                                              ButtonKind::Secondary, {0.5f, 0.5f}, {360, 88}, {0, -236});
    // The computer hand takes the proposal: its swipes are what was measured.
    useCalibrationButton->gameObject()->AddComponent<BotTarget>()->priority = 1;
    keepCalibrationButton->gameObject()->AddComponent<BotTarget>();
    // Using or keeping the proposal ends the calibration, which closes this dialog and drops both
    // button pointers while the click is still being handled; the handlers therefore capture
    // nothing.
    useCalibrationButton->onClick.Add([] {
        AudioAssistant::PlayButton();
        if (TrainingController* c = Training()) c->UseCalibration();
    });
    keepCalibrationButton->onClick.Add([] {
        AudioAssistant::PlayButton();
        if (TrainingController* c = Training()) c->KeepCalibration();
    });
    // CloseProposal finds the dialog through this field, so it must be set for the proposal ever
    // to go away.
    calibrationProposal = root;
    // Under the pause panel, like the rest of the court's screen.
    if (pausePanel) pausePanel->transform()->SetAsLastSibling();
}

// The controller calls this whenever a calibration ends, whatever the result, so it clears both
// the strip and the proposal without asking which was showing.
void TrainingUIManager::HideCalibration() {
    if (calibrationStrip) calibrationStrip->SetActive(false);
    CloseProposal();
    if (calibrateButton) calibrateButton->gameObject()->SetActive(true);
    // The computer hand calibrates once a session; the button stays for a person.
    if (_calibrateTarget) _calibrateTarget->SetEnabled(false);
}

void TrainingUIManager::CloseProposal() {
    if (calibrationProposal) {
        // Switched off before it is destroyed, so the dialog is out of sight whenever the
        // destruction itself takes effect.
        calibrationProposal->SetActive(false);
        GameObject::Destroy(calibrationProposal);
    }
    // The buttons are children of the dialog and go with it, so all three pointers are cleared
    // together. With no dialog open this changes nothing, and callers need not check first.
    calibrationProposal = nullptr;
    useCalibrationButton = nullptr;
    keepCalibrationButton = nullptr;
}

void TrainingUIManager::OnEnable() {
    // Raised at the end of the controller's Start and of each Restart; this handler is what starts
    // play without a countdown.
    _readyHandle = GameController::EventGameReady.Add([] {
        if (GameController::share) GameController::share->StartGame();
    });
    _pauseHandle = GameController::EventGamePause.Add([this](bool paused) {
        // The button callbacks also switch the panel, so it is touched only when its state differs
        // from the event's.
        if (pausePanel && pausePanel->activeSelf() != paused) pausePanel->SetActive(paused);
    });
    // Paired with RemovePauseScreen in OnDisable; every enable needs its matching disable to keep
    // the two in step.
    GameController::AddPauseScreen();
    // The pop-up stands over the ring as seen from the spot of the goal; once the camera has moved
    // on to the next spot it would float in the sky.
    _placedHandle = ShootBase::EventResetPos.Add([this](ShootBase* s) {
        // The event is shared by all shooters, so a ball placed for one the camera is not
        // following leaves the pop-up alone.
        if (goalScoreText && MainCameraCore::share && s == MainCameraCore::share->shootorLooked)
            goalScoreText->gameObject()->SetActive(false);
    });
}

// Undoes each step of OnEnable, because the pause and placing handlers capture this component and
// must not be called after it is switched off.
void TrainingUIManager::OnDisable() {
    GameController::EventGameReady.Remove(_readyHandle);
    GameController::EventGamePause.Remove(_pauseHandle);
    GameController::RemovePauseScreen();
    ShootBase::EventResetPos.Remove(_placedHandle);
}

void TrainingUIManager::UpdateMP(const GamePlayer& player) {
    // The meter counts to 100 and the bar takes a fraction: an MP of 45 fills it to 0.45.
    if (mpBar) mpBar->SetFillAmount(player.MP() / 100.0f);
    // UpdateMP runs on every frame of play, so the mark is switched only when the fire state
    // changes.
    if (headFire && headFire->activeSelf() != player.IsFire()) headFire->SetActive(player.IsFire());
}

void TrainingUIManager::BackboardBonusActive() {
    if (!bonusActiveTip) return;
    // Switching off first makes the tip come on anew even if the last one is still showing;
    // activating an active object would not restart it.
    bonusActiveTip->SetActive(false);
    bonusActiveTip->SetActive(true);
}

void TrainingUIManager::PopGoalScore(GoalType type, int score) {
    if (!goalScoreText) return;
    GameObject* pop = goalScoreText->gameObject();
    // The points and description are set while the pop-up is off, so it appears with the new text
    // already in place.
    pop->SetActive(false);
    goalScoreText->SetScore(score, type);
    pop->SetActive(true);
}

void TrainingUIManager::ShowMiss(const std::string& words) {
    if (!missTip || !missText) return;
    // Hiding comes before the test for empty words, which makes an empty text the way to clear the
    // tip. The controller uses that on each launch.
    missTip->SetActive(false);
    if (words.empty()) return;
    missText->text = words;
    missTip->SetActive(true);
}

void TrainingUIManager::UpdateScore(int score) {
    if (playerScoreLabel) playerScoreLabel->text = std::to_string(score);
}

// Clears whatever the last match left on the screen. Unlike HideCalibration it leaves the computer
// hand's target alone, so a restart with no calibration running does not use up the session's one
// turn.
void TrainingUIManager::Restart() {
    if (bonusActiveTip) bonusActiveTip->SetActive(false);
    if (goalScoreText) goalScoreText->gameObject()->SetActive(false);
    if (missTip) missTip->SetActive(false);
    if (playerScoreLabel) playerScoreLabel->text = "0";
    if (calibrationStrip) calibrationStrip->SetActive(false);
    CloseProposal();
    if (calibrateButton) calibrateButton->gameObject()->SetActive(true);
}

// The pause panel shows while the match is paused: the controller says when (its events), so the
// button and the back key behave alike.
void TrainingUIManager::OpenPause() {
    if (AudioAssistant::share) AudioAssistant::share->PlayButton();
    // With a controller the panel is not shown here: pausing raises the event, and the handler
    // from OnEnable opens it. Only a screen without a controller opens it directly.
    if (GameController::share)
        GameController::share->PauseMatch();
    else if (pausePanel)
        pausePanel->SetActive(true);
}

void TrainingUIManager::ContinuBtnCallback() {
    if (AudioAssistant::share) AudioAssistant::share->PlayButton();
    if (GameController::share) GameController::share->ResumeMatch();
    // Closes the panel even when there is no controller to raise the resume event.
    if (pausePanel) pausePanel->SetActive(false);
}

void TrainingUIManager::ReplayBtnCallback() {
    if (AudioAssistant::share) AudioAssistant::share->PlayButton();
    if (GameController::share) {
        // The match is resumed before it is restarted, so the new one does not begin in the paused
        // state.
        GameController::share->ResumeMatch();
        GameController::share->Restart();
    }
    if (pausePanel) pausePanel->SetActive(false);
}

void TrainingUIManager::MenuBtnCallback() {
    if (AudioAssistant::share) AudioAssistant::share->PlayButton();
    // To the menus, like every match's pause; a run without menus (a court on its own) starts a
    // fresh match on this court instead.
    PausePanel::Quit(MainMenuType::MAIN, [this] {
        // The fallback takes the same steps as the replay button, but without a second click
        // sound.
        if (GameController::share) {
            GameController::share->ResumeMatch();
            GameController::share->Restart();
        }
        if (pausePanel) pausePanel->SetActive(false);
    });
}

void TrainingUIManager::OpenStore() {
    if (AudioAssistant::share) AudioAssistant::share->PlayButton();
}

}  // namespace swish

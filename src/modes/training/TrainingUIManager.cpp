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
#include "ui/UiKit.h"

namespace swish {

namespace {

constexpr glm::vec4 kNavyPanel{0x0B / 255.0f, 0x13 / 255.0f, 0x2B / 255.0f, 0.92f};
constexpr glm::vec4 kOrange{0xF2 / 255.0f, 0x8C / 255.0f, 0x28 / 255.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kSecondary{0xB8 / 255.0f, 0xC4 / 255.0f, 0xD9 / 255.0f, 1.0f};
constexpr glm::vec4 kTrack{0x2A / 255.0f, 0x3A / 255.0f, 0x5E / 255.0f, 1.0f};
constexpr glm::vec4 kFire{0xFF / 255.0f, 0x5A / 255.0f, 0x1F / 255.0f, 1.0f};
constexpr glm::vec4 kFireGlow{0xFF / 255.0f, 0xD2 / 255.0f, 0x3F / 255.0f, 1.0f};
constexpr glm::vec4 kLime{0xC3 / 255.0f, 0xFF / 255.0f, 0x55 / 255.0f, 1.0f};
constexpr glm::vec4 kCyan{0x3F / 255.0f, 0xDD / 255.0f, 0xFF / 255.0f, 1.0f};

// Font Awesome glyphs.
constexpr const char* kIconPause = "\xef\x81\x8c";  // U+F04C
constexpr const char* kIconFire = "\xef\x81\xad";   // U+F06D
constexpr const char* kIconSliders = "\xef\x87\x9e";  // U+F1DE

std::string T(const std::string& key) { return Localization::Text("Text/Training/" + key); }

// A text with "{0}" replaced by `value`.
std::string Filled(const std::string& text, const std::string& value) {
    std::string out = text;
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}

// "92%": a swipe's length against the exact one.
std::string Percent(float ratio) { return std::to_string(static_cast<int>(std::lround(ratio * 100.0f))) + "%"; }

TrainingController* Training() { return dynamic_cast<TrainingController*>(GameController::share); }

GameObject* Node(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0}) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Place(anchor, size, offset);
    return go;
}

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

UiImage* Panel(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
               glm::vec4 colour, float radius) {
    auto* img = Node(name, parent, anchor, size, offset)->AddComponent<UiImage>();
    img->color = colour;
    img->cornerRadius = radius;
    return img;
}

Button* MakeButton(const char* name, Transform* parent, const std::string& label, glm::vec2 offset, bool primary) {
    UiImage* img = Panel(name, parent, {0.5f, 0.5f}, {360, 88}, offset, primary ? kOrange : kNavyPanel, 18.0f);
    if (!primary) {
        img->outlineWidth = 2.0f;
        img->outlineColor = kWhite;
    }
    Label("Label", img->transform(), label, 32, {0.5f, 0.5f}, {340, 80});
    return img->gameObject()->AddComponent<Button>();
}

}  // namespace

TrainingUIManager* TrainingUIManager::Create() {
    Canvas* canvas = Canvas::Create("TrainingCanvas", 10);
    canvas->gameObject()->tag = "Canvas";
    Transform* root = canvas->transform();
    auto* ui = canvas->gameObject()->AddComponent<TrainingUIManager>();

    // Score, top left.
    Label("ScoreCaption", root, Localization::Text("Text/Training/SCORE"), 20, {0, 1}, {200, 28}, {24, -24},
          FontStyle::Regular, kSecondary)
        ->alignment = TextAnchor::UpperLeft;
    ui->playerScoreLabel = Label("Score", root, "0", 56, {0, 1}, {260, 70}, {24, -52});
    ui->playerScoreLabel->alignment = TextAnchor::UpperLeft;

    // Fire meter under the score: a track, the fill, and the fire mark while burning.
    UiImage* track = Panel("FireMeter", root, {0, 1}, {300, 16}, {24, -132}, kTrack, 8.0f);
    ui->mpBar = Panel("Fill", track->transform(), {0, 0.5f}, {300, 16}, {0, 0}, kFire, 8.0f);
    ui->mpBar->type = UiImage::Type::Filled;
    ui->mpBar->fillMethod = UiImage::FillMethod::Horizontal;
    ui->mpBar->SetFillAmount(0.0f);
    ui->headFire = Node("HeadFire", root, {0, 1}, {200, 40}, {332, -120});
    Label("Icon", ui->headFire->transform(), kIconFire, 32, {0, 0.5f}, {40, 40}, {0, 0}, FontStyle::Icon, kFireGlow);
    Label("Text", ui->headFire->transform(), Localization::Text("Text/Training/FIRE"), 24, {0, 0.5f}, {150, 40},
          {44, 0}, FontStyle::Bold, kFireGlow)
        ->alignment = TextAnchor::MiddleLeft;
    ui->headFire->SetActive(false);

    // Pause, top right.
    UiImage* pause = Panel("PauseButton", root, {1, 1}, {88, 88}, {-24, -24}, kNavyPanel, 18.0f);
    Label("Icon", pause->transform(), kIconPause, 36, {0.5f, 0.5f}, {80, 80}, {0, 0}, FontStyle::Icon);
    ui->pauseButton = pause->gameObject()->AddComponent<Button>();

    // The goal pop-up, above the ring.
    GameObject* pop = Node("GoalScore", root, {0.5f, 0.5f}, {480, 130}, {0, 170});
    auto* plus = pop->AddComponent<PlusScoreText>();
    plus->_scoreText = Label("Points", pop->transform(), "", 56, {0.5f, 1}, {480, 70});
    plus->_descText = Label("Desc", pop->transform(), "", 32, {0.5f, 0}, {480, 44});
    plus->_colors = {kWhite, kCyan, kLime};
    plus->_descColors = {kWhite, kCyan, kLime};
    pop->AddComponent<ScoreAnimate>();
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
    ui->missText = Label("Text", miss->transform(), "", 36, {0.5f, 0.5f}, {520, 50}, {0, 0}, FontStyle::Bold, kOrange);
    auto* missAnim = miss->AddComponent<ScoreAnimate>();
    missAnim->duration = 2.0f;
    missAnim->rise = 30.0f;
    miss->SetActive(false);
    ui->missTip = miss;

    // The pause panel over a dimmed court; the match stands still behind it.
    UiImage* dim = Panel("PausePanel", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.0f, 0.0f, 0.0f, 0.55f}, 0.0f);
    dim->rectTransform()->Stretch();
    UiImage* box = Panel("Box", dim->transform(), {0.5f, 0.5f}, {560, 560}, {0, 0}, kNavyPanel, 24.0f);
    box->shadow = true;
    Label("Title", box->transform(), Localization::Text("Text/Training/PAUSED"), 44, {0.5f, 1}, {500, 60}, {0, -36});
    ui->continueButton =
        MakeButton("Continue", box->transform(), Localization::Text("Text/Training/CONTINUE"), {0, 90}, true);
    ui->replayButton = MakeButton("Replay", box->transform(), Localization::Text("Text/Training/REPLAY"), {0, -20}, false);
    ui->menuButton = MakeButton("Menu", box->transform(), Localization::Text("Text/Training/MENU"), {0, -130}, false);
    ui->storeButton = MakeButton("Store", box->transform(), Localization::Text("Text/Training/STORE"), {0, -240}, false);
    ui->storeButton->gameObject()->SetActive(false);
    dim->gameObject()->SetActive(false);
    ui->pausePanel = dim->gameObject();

    // The calibration's button beside the pause button, and its strip along the bottom edge, below
    // the ball, so neither is in the way of a swipe or of the tips over the ring.
    UiImage* calibrate = Panel("Calibrate", root, {1, 1}, {200, 88}, {-128, -24}, kNavyPanel, 18.0f);
    calibrate->outlineWidth = 2.0f;
    calibrate->outlineColor = kWhite;
    Label("Icon", calibrate->transform(), kIconSliders, 28, {0, 0.5f}, {40, 40}, {16, 0}, FontStyle::Icon);
    Label("Label", calibrate->transform(), T("CALIBRATE"), 24, {0, 0.5f}, {150, 60}, {56, 0})->alignment =
        TextAnchor::MiddleLeft;
    ui->calibrateButton = calibrate->gameObject()->AddComponent<Button>();
    ui->_calibrateTarget = calibrate->gameObject()->AddComponent<BotTarget>();

    UiImage* strip = Panel("CalibrationStrip", root, {0.5f, 0}, {616, 100}, {0, 10}, kNavyPanel, 24.0f);
    ui->calibrationCount = Label("Count", strip->transform(), "", 28, {0, 1}, {440, 40}, {20, -10});
    ui->calibrationCount->alignment = TextAnchor::MiddleLeft;
    ui->calibrationLast = Label("Last", strip->transform(), "", 20, {0, 0}, {440, 36}, {20, 12}, FontStyle::Regular,
                                kSecondary);
    ui->calibrationLast->alignment = TextAnchor::MiddleLeft;
    UiImage* cancel = Panel("CalibrationCancel", strip->transform(), {1, 0.5f}, {140, 88}, {-6, 0}, kNavyPanel, 18.0f);
    cancel->outlineWidth = 2.0f;
    cancel->outlineColor = kWhite;
    Label("Label", cancel->transform(), T("CANCEL"), 24, {0.5f, 0.5f}, {140, 60});
    ui->calibrationCancelButton = cancel->gameObject()->AddComponent<Button>();
    strip->gameObject()->SetActive(false);
    ui->calibrationStrip = strip->gameObject();

    // The newcomer's "swipe up" over the ball, under the pause panel.
    ui->swipeHint = SwipeHint::Create(root);
    if (ui->pausePanel) ui->pausePanel->transform()->SetAsLastSibling();
    ui->pauseButton->onClick.Add([ui] { ui->OpenPause(); });
    ui->continueButton->onClick.Add([ui] { ui->ContinuBtnCallback(); });
    ui->replayButton->onClick.Add([ui] { ui->ReplayBtnCallback(); });
    ui->menuButton->onClick.Add([ui] { ui->MenuBtnCallback(); });
    ui->storeButton->onClick.Add([ui] { ui->OpenStore(); });
    ui->calibrateButton->onClick.Add([ui] { ui->CalibrateBtnCallback(); });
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
    if (!c || c->IsPause() || c->calibrationState() == CalibrationState::Off) return;
    if (!Input::TakeBack()) return;
    if (c->calibrationState() == CalibrationState::Proposing)
        c->KeepCalibration();
    else
        c->CancelCalibration();
}

void TrainingUIManager::CalibrateBtnCallback() {
    if (AudioAssistant::share) AudioAssistant::share->PlayButton();
    if (TrainingController* c = Training()) c->StartCalibration();
}

void TrainingUIManager::ShowCalibrationProgress(const SwipeCalibration& calibration) {
    if (calibrateButton) calibrateButton->gameObject()->SetActive(false);
    if (!calibrationStrip) return;
    calibrationStrip->SetActive(true);
    if (calibrationCount)
        calibrationCount->text = T("CALIBRATION") + "  " + std::to_string(calibration.shots()) + " / " +
                                 std::to_string(SwipeCalibration::k_Shots);
    if (calibrationLast)
        calibrationLast->text = calibration.ratios().empty()
                                    ? T("CALIBRATION_HINT")
                                    : Filled(T("CALIBRATION_LAST"), Percent(calibration.ratios().back()));
}

void TrainingUIManager::ShowCalibrationProposal(const SwipeCalibration& calibration) {
    if (calibrationStrip) calibrationStrip->SetActive(false);
    CloseProposal();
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
    useCalibrationButton = MakeButton("UseCalibration", p, T("USE_IT"), {0, -132}, true);
    keepCalibrationButton = MakeButton("KeepCalibration", p, Filled(T("KEEP"), SwipeSensitivity::Text(calibration.sensitivity())),
                                       {0, -236}, false);
    // The computer hand takes the proposal: its swipes are what was measured.
    useCalibrationButton->gameObject()->AddComponent<BotTarget>()->priority = 1;
    keepCalibrationButton->gameObject()->AddComponent<BotTarget>();
    useCalibrationButton->onClick.Add([] {
        AudioAssistant::PlayButton();
        if (TrainingController* c = Training()) c->UseCalibration();
    });
    keepCalibrationButton->onClick.Add([] {
        AudioAssistant::PlayButton();
        if (TrainingController* c = Training()) c->KeepCalibration();
    });
    calibrationProposal = root;
    // Under the pause panel, like the rest of the court's screen.
    if (pausePanel) pausePanel->transform()->SetAsLastSibling();
}

void TrainingUIManager::HideCalibration() {
    if (calibrationStrip) calibrationStrip->SetActive(false);
    CloseProposal();
    if (calibrateButton) calibrateButton->gameObject()->SetActive(true);
    // The computer hand calibrates once a session; the button stays for a person.
    if (_calibrateTarget) _calibrateTarget->SetEnabled(false);
}

void TrainingUIManager::CloseProposal() {
    if (calibrationProposal) {
        calibrationProposal->SetActive(false);
        GameObject::Destroy(calibrationProposal);
    }
    calibrationProposal = nullptr;
    useCalibrationButton = nullptr;
    keepCalibrationButton = nullptr;
}

void TrainingUIManager::OnEnable() {
    _readyHandle = GameController::EventGameReady.Add([] {
        if (GameController::share) GameController::share->StartGame();
    });
    _pauseHandle = GameController::EventGamePause.Add([this](bool paused) {
        if (pausePanel && pausePanel->activeSelf() != paused) pausePanel->SetActive(paused);
    });
    GameController::AddPauseScreen();
    // The pop-up stands over the ring as seen from the spot of the goal; once the camera has moved
    // on to the next spot it would float in the sky.
    _placedHandle = ShootBase::EventResetPos.Add([this](ShootBase* s) {
        if (goalScoreText && MainCameraCore::share && s == MainCameraCore::share->shootorLooked)
            goalScoreText->gameObject()->SetActive(false);
    });
}

void TrainingUIManager::OnDisable() {
    GameController::EventGameReady.Remove(_readyHandle);
    GameController::EventGamePause.Remove(_pauseHandle);
    GameController::RemovePauseScreen();
    ShootBase::EventResetPos.Remove(_placedHandle);
}

void TrainingUIManager::UpdateMP(const GamePlayer& player) {
    if (mpBar) mpBar->SetFillAmount(player.MP() / 100.0f);
    if (headFire && headFire->activeSelf() != player.IsFire()) headFire->SetActive(player.IsFire());
}

void TrainingUIManager::BackboardBonusActive() {
    if (!bonusActiveTip) return;
    bonusActiveTip->SetActive(false);
    bonusActiveTip->SetActive(true);
}

void TrainingUIManager::PopGoalScore(GoalType type, int score) {
    if (!goalScoreText) return;
    GameObject* pop = goalScoreText->gameObject();
    pop->SetActive(false);
    goalScoreText->SetScore(score, type);
    pop->SetActive(true);
}

void TrainingUIManager::ShowMiss(const std::string& words) {
    if (!missTip || !missText) return;
    missTip->SetActive(false);
    if (words.empty()) return;
    missText->text = words;
    missTip->SetActive(true);
}

void TrainingUIManager::UpdateScore(int score) {
    if (playerScoreLabel) playerScoreLabel->text = std::to_string(score);
}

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
    if (GameController::share)
        GameController::share->PauseMatch();
    else if (pausePanel)
        pausePanel->SetActive(true);
}

void TrainingUIManager::ContinuBtnCallback() {
    if (AudioAssistant::share) AudioAssistant::share->PlayButton();
    if (GameController::share) GameController::share->ResumeMatch();
    if (pausePanel) pausePanel->SetActive(false);
}

void TrainingUIManager::ReplayBtnCallback() {
    if (AudioAssistant::share) AudioAssistant::share->PlayButton();
    if (GameController::share) {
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

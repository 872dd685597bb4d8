/*
 * Builds the screens of a match on one canvas and switches between them as the match runs.
 * EventGameReady starts CountDown, which fills in names, balls and scores, counts from three and
 * calls StartGame. During play the update methods hand their figures to mainPanel; at the end
 * ShowScore holds the final score for three seconds before OpenResult. Classic and championship
 * matches share this class, and the end panel that belongs to the other mode stays null, so the
 * methods test their panels before use.
 */
#include "versus/ClassicUIManager.h"

#include "audio/AudioAssistant.h"
#include "opponent/ShootAI.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shooting/GamePlayer.h"
#include "shooting/PausePanel.h"
#include "shooting/PlusScoreText.h"
#include "shooting/ScoreAnimate.h"
#include "shooting/SwipeShooter.h"
#include "ui/UiKit.h"
#include "platform/ui/Button.h"
#include "versus/CSMatchCore.h"
#include "versus/ChampionshipScreens.h"
#include "versus/VersusScenes.h"
#include "versus/ClassicMatchUI.h"
#include "versus/ClassicOverPanel.h"
#include "versus/MultiModeController.h"
#include "versus/VersusLook.h"

namespace swish {

namespace {

// One layout serves both corners: dir is 1 on the left and -1 on the right, and turns the sideways
// offsets round while heights stay the same. The head, for example, sits at x 14 from the left
// edge or -14 from the right edge.
ClassicPlayerUI* SideUI(Transform* parent, const char* name, bool left) {
    const glm::vec2 anchor = left ? glm::vec2(0.0f, 1.0f) : glm::vec2(1.0f, 1.0f);
    const float dir = left ? 1.0f : -1.0f;
    UiImage* panel = UiKit::Box(parent, name, anchor, {250, 124}, {16.0f * dir, -16.0f});
    auto* ui = panel->gameObject()->AddComponent<ClassicPlayerUI>();
    Transform* p = panel->transform();
    const glm::vec2 side = left ? glm::vec2(0.0f, 0.5f) : glm::vec2(1.0f, 0.5f);
    const TextAnchor align = left ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight;
    ui->headImage = UiKit::Shape(p, "Head", side, {64, 64}, UiColor::Track, 32.0f, {14.0f * dir, 14.0f});
    ui->flagImage = UiKit::Shape(p, "Flag", side, {10, 64}, left ? UiColor::Primary : UiColor::Cash, 4.0f, {2.0f * dir, 14.0f});
    ui->nameLabel = UiKit::Label(p, "Name", "", UiType::Small, side, {150, 28}, {86.0f * dir, 34.0f}, align,
                                 UiColor::TextSecondary);
    ui->nameLabel->richText = false;  // a name shows as typed
    ui->scorelabel = UiKit::Label(p, "Score", "0", 44, side, {150, 52}, {86.0f * dir, -2.0f}, align, UiColor::Text, true);
    // Bar returns the moving fill, not the whole gauge. MpBar goes on the fill's parent and keeps
    // a pointer to the fill it has to drive.
    UiImage* fill = UiKit::Bar(p, "MpBar", side, 218.0f, VersusLook::Fire, {16.0f * dir, -44.0f});
    auto* bar = fill->transform()->parent()->gameObject()->AddComponent<MpBar>();
    bar->bar = fill;
    // The opponent's gauge fills from its own side of the screen.
    fill->fillOrigin = left ? 0 : 1;
    bar->SetProgress(0.0f);
    ui->mpBar = bar;
    GameObject* fire = UiKit::Rect(p, "Fire", left ? glm::vec2(1.0f, 0.5f) : glm::vec2(0.0f, 0.5f), {90, 30}, {-8.0f * dir, -2.0f});
    UiKit::Label(fire->transform(), "Text", Localization::Text("Text/Versus/FIRE"), UiType::Small, {0.5f, 0.5f}, {90, 30},
                 {0, 0}, TextAnchor::MiddleCenter, VersusLook::FireGlow, true);
    // Off at the start; UpdateMP passes the fire state to mainPanel along with the gauge.
    fire->SetActive(false);
    ui->fire = fire;
    return ui;
}

// The points line stands above the description. The size is the caller's choice and applies to the
// points alone. The pop starts hidden and is reached through goalScoreText on the main display.
PlusScoreText* GoalPop(Transform* parent, const char* name, glm::vec2 pos, int size) {
    GameObject* pop = UiKit::Rect(parent, name, {0.5f, 0.5f}, {420, 110}, pos);
    auto* plus = pop->AddComponent<PlusScoreText>();
    plus->_scoreText = UiKit::Label(pop->transform(), "Points", "", size, {0.5f, 1.0f}, {420, 64}, {0, 0},
                                    TextAnchor::MiddleCenter, UiColor::Text, true);
    plus->_scoreText->dropShadow = true;
    plus->_descText = UiKit::Label(pop->transform(), "Desc", "", UiType::Small, {0.5f, 0.0f}, {420, 36}, {0, 0},
                                   TextAnchor::MiddleCenter, UiColor::Text, true);
    plus->_descText->dropShadow = true;
    // The two colour lists hold the same three entries in the same order, so one index gives
    // points and description the same colour. Change both together.
    plus->_colors = {UiColor::Text, UiColor::Cash, UiColor::Highlight};
    plus->_descColors = {UiColor::Text, UiColor::Cash, UiColor::Highlight};
    pop->AddComponent<ScoreAnimate>()->followHoop = true;  // beside the ring, under the top bar
    pop->SetActive(false);
    return plus;
}

// A one-line notice with its own animation, used for the bonus and for overtime. The animation's
// figures are written before the tip is first shown, so the first showing already uses them.
GameObject* Tip(Transform* parent, const char* name, const std::string& text, glm::vec2 pos, glm::vec4 colour) {
    GameObject* tip = UiKit::Rect(parent, name, {0.5f, 0.5f}, {520, 56}, pos);
    Text* t = UiKit::Label(tip->transform(), "Text", text, UiType::Heading, {0.5f, 0.5f}, {520, 56}, {0, 0},
                           TextAnchor::MiddleCenter, colour, true);
    t->dropShadow = true;
    auto* anim = tip->AddComponent<ScoreAnimate>();
    anim->duration = 1.6f;
    anim->rise = 30.0f;
    tip->SetActive(false);
    return tip;
}

}  // namespace

// Leaves the in-match display visible and the pause, waiting and score screens hidden. Those are
// made on the root after the display, so they lie over it when they are switched on.
ClassicUIManager* ClassicUIManager::Create(Transform* parent, bool championship) {
    Canvas* canvas = Canvas::Create("ClassicCanvas", 10, parent);
    canvas->gameObject()->tag = "Canvas";
    Transform* root = canvas->transform();
    auto* mgr = canvas->gameObject()->AddComponent<ClassicUIManager>();

    // The in-match display.
    GameObject* main = UiKit::Fill(root, "MainPanel");
    auto* ui = main->AddComponent<ClassicModeMainUI>();
    GameObject* top = UiKit::Rect(main->transform(), "TopUI", {0.5f, 1.0f}, {640, 160});
    top->GetComponent<RectTransform>()->SpanWidth();  // the two players at a wide screen's corners
    ui->topUI = top;
    ui->playerUI = SideUI(top->transform(), "PlayerUI", true);
    ui->rivalUI = SideUI(top->transform(), "RivalUI", false);
    UiImage* clock = UiKit::Shape(top->transform(), "Clock", {0.5f, 1.0f}, {96, 96}, UiColor::Panel, 48.0f, {0, -28});
    clock->outlineWidth = 2.0f;
    clock->outlineColor = UiColor::Text;
    ui->timeLabel = UiKit::FillLabel(clock->transform(), "0", 40, true);
    UiKit::Label(top->transform(), "VS", Localization::Text("Text/Versus/VS"), UiType::Small, {0.5f, 1.0f}, {96, 26},
                 {0, -126}, TextAnchor::MiddleCenter, UiColor::TextSecondary, true);
    ui->countDownText = UiKit::Label(main->transform(), "CountDown", "", UiType::Countdown, {0.5f, 0.5f}, {400, 200},
                                     {0, 60}, TextAnchor::MiddleCenter, UiColor::Text, true);
    ui->countDownText->dropShadow = true;
    // Hidden until CountDown sends a number through SetCountDown.
    ui->countDownText->gameObject()->SetActive(false);
    // The player's pop comes first and the rival's second. Larger figures, 56 against 40, make the
    // player's own goals stand out.
    ui->goalScoreText = {GoalPop(main->transform(), "PlayerGoalScore", {90, 170}, 56),
                         GoalPop(main->transform(), "RivalGoalScore", {-150, 120}, 40)};
    ui->bonusShowTip = Tip(main->transform(), "BonusTip", Localization::Text("Text/Versus/BONUS"), {0, 250}, UiColor::Highlight);
    ui->overTimeTip = Tip(main->transform(), "OverTimeTip", Localization::Text("Text/Versus/OVERTIME"), {0, 40}, UiColor::Primary);

    // The opponent's name plate, over its ball.
    GameObject* plate = UiKit::Rect(main->transform(), "RivalPlate", {0.5f, 0.5f}, {190, 40});
    UiImage* plateBack = UiKit::Shape(plate->transform(), "Back", {0.5f, 0.5f}, {190, 40}, UiColor::Panel, 14.0f);
    plateBack->outlineWidth = 2.0f;
    plateBack->outlineColor = UiColor::Cash;
    UiKit::Shape(plate->transform(), "Pointer", {0.5f, 0.0f}, {14, 14}, UiColor::Cash, 3.0f, {0, -10});
    ui->rivalPlateName = UiKit::Label(plate->transform(), "Name", "", UiType::Small, {0.5f, 0.5f}, {180, 36}, {0, 0},
                                      TextAnchor::MiddleCenter, UiColor::Cash, true);
    ui->rivalPlateName->richText = false;  // a name shows as typed
    // The plate starts hidden and without a name. This class only builds it: the pointers kept on
    // ui are the way to fill and place it.
    plate->SetActive(false);
    ui->rivalPlate = plate;
    mgr->mainPanel = ui;
    Button* pauseButton = UiKit::MakeButton(main->transform(), "PauseButton", UiIcon::Pause, ButtonKind::Icon, {1.0f, 0.0f},
                                            {88, 88}, {-20, 20});
    pauseButton->onClick.Add([mgr] { mgr->OpenPause(); });
    UiKit::PassPointerThrough(main->transform());

    // The pause screen: the match stands still behind it.
    UiImage* pauseDim = UiKit::Dim(root);
    pauseDim->gameObject()->name = "PausePanel";
    UiImage* pauseBox = UiKit::Box(pauseDim->transform(), "Box", {0.5f, 0.5f}, {560, 380});
    pauseBox->shadow = true;
    UiKit::Label(pauseBox->transform(), "Title", Localization::Text("Text/Versus/PAUSED"), UiType::Title, {0.5f, 1.0f},
                 {500, 60}, {0, -36}, TextAnchor::MiddleCenter, UiColor::Text, true);
    Button* cont = UiKit::MakeButton(pauseBox->transform(), "Continue", Localization::Text("Text/Versus/CONTINUE"),
                                     ButtonKind::Primary, {0.5f, 0.5f}, {360, 88}, {0, 10});
    cont->onClick.Add([mgr] { mgr->ContinuBtnCallback(); });
    Button* leave = UiKit::MakeButton(pauseBox->transform(), "Leave", Localization::Text("Text/Versus/LEAVE_MATCH"),
                                      ButtonKind::Secondary, {0.5f, 0.5f}, {360, 88}, {0, -100});
    leave->onClick.Add([mgr] { mgr->MenuBtnCallback(); });
    // Hidden until a pause. The PausePanel component is put on the canvas object and not on this
    // one, so it stays active while the screen is off.
    pauseDim->gameObject()->SetActive(false);
    mgr->pausePanel = pauseDim->gameObject();
    // The shared pause: the back key, and the screen shown while the match is paused.
    mgr->gameObject()->AddComponent<PausePanel>()->screen = mgr->pausePanel;

    // Waiting for a ball still in the air when the clock ran out.
    UiImage* wait = UiKit::Box(root, "WaittingPanel", {0.5f, 0.5f}, {420, 72}, {0, 140});
    UiKit::FillLabel(wait->transform(), Localization::Text("Text/Versus/WAITING"), UiType::Body, true);
    wait->gameObject()->SetActive(false);
    mgr->wattingPanel = wait->gameObject();

    // The final score.
    UiImage* dim = UiKit::Dim(root);
    dim->gameObject()->name = "ScorePanel";
    auto* score = dim->gameObject()->AddComponent<ScorePanel>();
    UiImage* box = UiKit::Box(dim->transform(), "Box", {0.5f, 0.5f}, {560, 300});
    box->shadow = true;
    score->title = UiKit::Label(box->transform(), "Title", "", UiType::Title, {0.5f, 1.0f}, {520, 64}, {0, -28},
                                TextAnchor::MiddleCenter, UiColor::Text, true);
    score->playerScore = UiKit::Label(box->transform(), "PlayerScore", "0", 72, {0.5f, 0.5f}, {200, 90}, {-120, -30},
                                      TextAnchor::MiddleCenter, UiColor::Text, true);
    UiKit::Label(box->transform(), "Dash", ":", 72, {0.5f, 0.5f}, {40, 90}, {0, -30}, TextAnchor::MiddleCenter,
                 UiColor::TextSecondary, true);
    score->rivalScore = UiKit::Label(box->transform(), "RivalScore", "0", 72, {0.5f, 0.5f}, {200, 90}, {120, -30},
                                     TextAnchor::MiddleCenter, UiColor::Text, true);
    UiKit::Label(box->transform(), "You", Localization::Text("Text/Versus/YOU"), UiType::Small, {0.5f, 0.0f}, {200, 30},
                 {-120, 24}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
    UiKit::Label(box->transform(), "Rival", Localization::Text("Text/Versus/RIVAL"), UiType::Small, {0.5f, 0.0f}, {200, 30},
                 {120, 24}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
    // Hidden until ShowScore has written the figures.
    dim->gameObject()->SetActive(false);
    mgr->scorePanel = score;

    // Just one of seriesPanel and overPanel is set. The flag itself is not stored: MenuBtnCallback
    // takes a set seriesPanel as one mark of a championship match, and the two result methods skip
    // the panel that is null.
    if (championship) {
        CSRoundPanel::Create(main->transform());
        mgr->seriesPanel = CSGameOverLayer::Create(root)->gameObject();
    } else {
        mgr->overPanel = ClassicOverPanel::Create(root);
    }
    return mgr;
}

void ClassicUIManager::Awake() { RegisterShare(this); }
void ClassicUIManager::OnDestroy() { UnregisterShare(this); }

void ClassicUIManager::OnEnable() {
    // A new ready signal first stops the coroutines still running here, be it a countdown or a
    // ResultLater. Otherwise a restart could count down twice, or an old result could open over
    // the new match.
    _readyHandle = GameController::EventGameReady.Add([this] {
        StopAllCoroutines();
        StartCoroutine(CountDown());
    });
}

void ClassicUIManager::OnDisable() {
    // The handler holds this object, so it has to come off the event before the object goes. It
    // also keeps a second OnEnable from adding a second countdown.
    GameController::EventGameReady.Remove(_readyHandle);
}

void ClassicUIManager::OpenPause() {
    // Only a match in play pauses: not the countdown, not a finished match.
    if (PausePanel::Pause()) AudioAssistant::PlayButton();
}

// Hiding the screen is left to PausePanel, which was given it in Create.
void ClassicUIManager::ContinuBtnCallback() {
    AudioAssistant::PlayButton();
    PausePanel::Resume();
}

// Reached from the pause screen, so the match is standing still at this point. It is resumed
// before the scene changes, so that the pause does not outlast the match.
void ClassicUIManager::MenuBtnCallback() {
    AudioAssistant::PlayButton();
    if (GameController::share) GameController::share->ResumeMatch();
    // Leaving the championship from a match leaves the championship.
    if (CSMatchCore::share && seriesPanel) {
        // The championship core is removed before the change of scene, so the main menu does not
        // come up with it still in place. Any other match skips this block and returns to the
        // court selection.
        CSMatchCore::RemoveCSMatchCore();
        VersusScenes::GotoStartScene(MainMenuType::MAIN);
        return;
    }
    VersusScenes::GotoStartScene(MainMenuType::CLASSIC_SELECT);
}

// Runs as a coroutine, so the steps below spread over several frames. Panels and the controller
// are tested at each use because they may be absent.
Routine ClassicUIManager::CountDown() {
    _countingDown = true;
    GameController::EventGameStart.Raise(false);
    // Lets the rest of the frame pass, so other listeners of the ready and start events can finish
    // before names, balls and scores are read below.
    co_await WaitForEndOfFrame();
    // The two sides are known to a MultiModeController alone. With another controller the display
    // keeps what it had, and the count still runs.
    if (auto* match = dynamic_cast<MultiModeController*>(GameController::share); match && mainPanel) {
        // A side without a shooter gives an empty name, so SetNames can be called with either one
        // missing.
        const auto name = [](const ShootBase* s) { return s ? s->playerPf.name : std::string(); };
        mainPanel->SetNames(name(match->playerShooter()), name(match->rivalShooter()));
        if (match->playerShooter()) mainPanel->SetHead(ShooterType::PLAYER, match->playerShooter()->ballMat);
        if (match->rivalShooter()) mainPanel->SetHead(ShooterType::RIVAL, match->rivalShooter()->ballMat);
        mainPanel->SetTime(match->LeftTime());
        // The comma puts both updates under the one condition, so a missing side skips score and
        // gauge together.
        if (match->player()) UpdateScore(*match->player()), UpdateMP(*match->player());
        if (match->rival()) UpdateScore(*match->rival()), UpdateMP(*match->rival());
    }
    // Shows 3, 2 and 1 for one second each, so play starts about three seconds after the display
    // is filled. The SetCountDown(0) that follows ends the count.
    for (int n = 3; n >= 1; --n) {
        if (mainPanel) mainPanel->SetCountDown(n);
        AudioAssistant::Shot("CountDown");
        co_await WaitForSeconds(1.0f);
    }
    if (mainPanel) mainPanel->SetCountDown(0);
    // Cleared before StartGame, so whatever StartGame calls already finds the countdown over. The
    // controller is looked up afresh after the waits, since it may have gone in the meantime.
    _countingDown = false;
    if (GameController::share) GameController::share->StartGame();
}

void ClassicUIManager::UpdateTime(int t) {
    if (mainPanel) mainPanel->SetTime(t);
}

// The side to write to comes from the shooter, so a player without one is skipped. UpdateMP and
// PopGoalScore keep the same rule.
void ClassicUIManager::UpdateScore(const GamePlayer& p) {
    if (mainPanel && p.shootor) mainPanel->SetScore(p.shootor->SType(), p.score);
}

// Gauge and fire state go in one call, so the bar and the fire mark are updated from the same
// moment.
void ClassicUIManager::UpdateMP(const GamePlayer& p) {
    if (mainPanel && p.shootor) mainPanel->SetMP(p.shootor->SType(), p.MP(), p.IsFire());
}

void ClassicUIManager::PopGoalScore(const GamePlayer& p, GoalType type, int score) {
    if (mainPanel && p.shootor) mainPanel->PopGoal(p.shootor->SType(), type, score);
}

void ClassicUIManager::BackboardBonusActive() {
    if (mainPanel) mainPanel->ShowBonusTip();
}

void ClassicUIManager::OpenWaitting() {
    // Repeated calls are harmless: once the box is up, the activeSelf test leaves it alone.
    if (wattingPanel && !wattingPanel->activeSelf()) wattingPanel->SetActive(true);
}

void ClassicUIManager::CloseWaitting() {
    if (wattingPanel) wattingPanel->SetActive(false);
}

// Closes the waiting box itself, so a caller that moves on to overtime need not call CloseWaitting
// first.
void ClassicUIManager::ShowOverTime() {
    if (wattingPanel) wattingPanel->SetActive(false);
    if (mainPanel) mainPanel->ShowOverTimeTip();
}

// The figures go in before the panel is shown, so an earlier score does not flash up. Without a
// score panel the method ends after closing the waiting box, and no result is scheduled.
void ClassicUIManager::ShowScore(int s1, int s2) {
    if (wattingPanel) wattingPanel->SetActive(false);
    if (!scorePanel) return;
    scorePanel->SetScore(s1, s2);
    scorePanel->gameObject()->SetActive(true);
    // The wait runs on this manager and not on the score panel, so switching panels does not end
    // it.
    StartCoroutine(ResultLater());
}

// Three seconds to read the score. A new EventGameReady within that time cancels the step to the
// result.
Routine ClassicUIManager::ResultLater() {
    co_await WaitForSeconds(3.0f);
    OpenResult();
}

// The championship's counterpart to OpenResult. In a classic match seriesPanel is null, so this
// would hide the display and show nothing in its place.
void ClassicUIManager::OpenSeriesResult() {
    if (wattingPanel) wattingPanel->SetActive(false);
    if (mainPanel) mainPanel->gameObject()->SetActive(false);
    if (seriesPanel) seriesPanel->SetActive(true);
}

// Clears the score and the in-match display before the result appears. The result panel works from
// its OnEnable, so making it active is also what starts it; in a championship there is none and
// this only hides.
void ClassicUIManager::OpenResult() {
    if (scorePanel) scorePanel->gameObject()->SetActive(false);
    if (mainPanel) mainPanel->gameObject()->SetActive(false);
    if (overPanel) overPanel->gameObject()->SetActive(true);
}

}  // namespace swish

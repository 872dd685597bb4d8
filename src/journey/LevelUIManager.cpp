/*
 * Builds the screens of a level match on one canvas and moves the match between them. The
 * game-ready event leads to the countdown, or on a first arrival to the start screen, whose play
 * callback begins the countdown; the end of the countdown starts the match. The offer and result
 * screens open through the panel manager, one at a time. InitWithProfile has to come before these,
 * since the start and result screens do not open without a profile. The small methods at the end
 * pass values on to the in-match display.
 */
#include "journey/LevelUIManager.h"

#include "audio/AudioAssistant.h"
#include "journey/JourneyPanel.h"
#include "journey/LevelLauncher.h"
#include "journey/LevelMainUIPanel.h"
#include "journey/LevelModeController.h"
#include "journey/LevelPanels.h"
#include "journey/LevelResultPanels.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "session/PlayOutcome.h"
#include "shooting/PausePanel.h"
#include "ui/PanelManager.h"
#include "ui/PopDialogManager.h"
#include "ui/UiKit.h"

namespace swish {

LevelUIManager* LevelUIManager::Create() {
    Canvas* canvas = Canvas::Create("LevelCanvas", 10);
    canvas->gameObject()->tag = "Canvas";
    Transform* root = canvas->transform();
    auto* ui = canvas->gameObject()->AddComponent<LevelUIManager>();

    ui->mainPanel = LevelMainUIPanel::Create(root);
    ui->guidePanel = LevelGuidePanel::Create(root);
    ui->guidePanel->gameObject()->SetActive(false);

    ui->countDownText = UiKit::Label(root, "CountDown", "", UiType::Countdown, {0.5f, 0.5f}, {400, 220}, {0, 60},
                                     TextAnchor::MiddleCenter, UiColor::Text, true);
    ui->countDownText->dropShadow = true;
    ui->countDownText->gameObject()->SetActive(false);

    ui->pausePanel = LevelPausePanel::Create(root);
    // The screens the panel manager switches, and the start screen, in a layer of their own: a
    // screen brought to the front stays under the pop-up dialogs that come after it.
    ui->_screens = UiKit::Fill(root, "Screens")->transform();
    ui->extraPanel = LevelExtraPanel::Create(ui->_screens);
    ui->levelSucceedPanel = LevelSuccessPanel::Create(ui->_screens);
    ui->levelFailedPanel = LevelFailPanel::Create(ui->_screens);
    ui->panelMgr = canvas->gameObject()->AddComponent<PanelManager>();
    // The Animator and its controller are what make OpenAnimated send these three through the
    // panel manager; the pause panel is given none here.
    for (GameObject* p : {ui->extraPanel->gameObject(), ui->levelSucceedPanel->gameObject(), ui->levelFailedPanel->gameObject()})
        p->AddComponent<Animator>()->controller = AnimatorController::PanelOpenClose();
    for (GameObject* p : {ui->pausePanel->gameObject(), ui->extraPanel->gameObject(), ui->levelSucceedPanel->gameObject(),
                          ui->levelFailedPanel->gameObject()})
        p->SetActive(false);
    ui->pausePanel->armed = true;
    // The shared pause: the back key, and the screen shown while the match is paused.
    canvas->gameObject()->AddComponent<PausePanel>()->screen = ui->pausePanel->gameObject();
    // An existing shared dialog manager is kept; one is made under this canvas only when there is
    // none.
    if (!PopDialogManager::share) PopDialogManager::Create(root);
    return ui;
}

void LevelUIManager::Awake() { share = this; }
void LevelUIManager::OnDestroy() { UnregisterShare(this); }

void LevelUIManager::OnEnable() {
    // The callback captures this manager, so the handle is kept for OnDisable to remove it; left
    // registered, it could call into a destroyed object.
    _readyHandle = GameController::EventGameReady.Add([this] { OnGameReady(); });
}

void LevelUIManager::OnDisable() { GameController::EventGameReady.Remove(_readyHandle); }

void LevelUIManager::InitWithProfile(const LevelProfile& profile, const std::vector<LevelTarget>& targets) {
    // Only the address is kept, so the profile must outlive its use by this manager.
    _profile = &profile;
    if (mainPanel) mainPanel->InitWithProfile(profile, targets);
}

void LevelUIManager::OnGameReady() {
    // Runs at most once per manager, because _arrived stays true from then on and a later ready
    // event goes straight to the countdown. Without a profile no start screen can be built, so the
    // countdown starts at once.
    if (startScreenOnArrival && !_arrived && _profile) {
        _arrived = true;
        // Closed instead of played, the level is not played at all: back to the map it belongs to.
        OpenStartScreen([this] { StartCountDown(); }, [] { LevelLauncher::GotoLevelScene(-1); });
        return;
    }
    _arrived = true;
    StartCountDown();
}

void LevelUIManager::StartCountDown() {
    // A restart from a pause taken during the countdown begins a new one instead of a second.
    if (_countingDown) StopCoroutine(_countDownId);
    _countDownId = StartCoroutine(CountDown());
}

// Without a profile this returns null and neither callback will ever run. Otherwise an earlier
// start screen is destroyed first, so two never lie on top of each other.
LevelDisplayPanel* LevelUIManager::OpenStartScreen(std::function<void()> onStart, std::function<void()> onClose) {
    if (!_profile) return nullptr;
    if (GameObject* old = _startScreen.get()) GameObject::Destroy(old);
    LevelDisplayPanel* screen = LevelDisplayPanel::Create(_screens ? _screens : transform());
    screen->InitWithProfile(*_profile);
    screen->onStart = std::move(onStart);
    screen->AddCloseListener(std::move(onClose));
    _startScreen = Weak<GameObject>(screen->gameObject());
    return screen;
}

LevelDisplayPanel* LevelUIManager::startScreen() const {
    GameObject* go = _startScreen.get();
    // The weak reference can still resolve to a screen that is hidden or already marked as
    // destroyed, and both count as no start screen.
    return go && go->activeSelf() && !go->destroyed() ? go->GetComponent<LevelDisplayPanel>() : nullptr;
}

// Shows 3, 2 and 1 for a second each, so the match starts about three seconds after the first
// frame ends. Starting the match is the last step: a countdown that is stopped early never starts
// it.
Routine LevelUIManager::CountDown() {
    _countingDown = true;
    co_await WaitForEndOfFrame();
    for (int n = 3; n >= 1; --n) {
        if (countDownText) {
            countDownText->text = std::to_string(n);
            countDownText->gameObject()->SetActive(true);
        }
        AudioAssistant::Shot("CountDown");
        co_await WaitForSeconds(1.0f);
    }
    if (countDownText) countDownText->gameObject()->SetActive(false);
    // Cleared before StartGame, so whatever that call reaches already sees countingDown() as
    // false.
    _countingDown = false;
    if (GameController::share) GameController::share->StartGame();
}

void LevelUIManager::StartGuide() {
    // Entered without the map's start screen: that screen (and its energy) comes first.
    if (startScreenOnArrival && !_arrived && _profile) {
        _arrived = true;
        // Playing from the start screen calls this method again; _arrived is true by then, so the
        // second pass goes on to the guide instead of opening another start screen.
        OpenStartScreen([this] { StartGuide(); }, [] { LevelLauncher::GotoLevelScene(-1); });
        return;
    }
    _arrived = true;
    if (guidePanel) guidePanel->gameObject()->SetActive(true);
    if (mainPanel) mainPanel->gameObject()->SetActive(false);
}

void LevelUIManager::EndGuide() {
    // Only swaps the two panels back and starts no countdown. While the guide is up the display is
    // inactive but not null, so the forwarding methods below still reach it.
    if (guidePanel) guidePanel->gameObject()->SetActive(false);
    if (mainPanel) mainPanel->gameObject()->SetActive(true);
}

void LevelUIManager::RestartClick(GameObject* from) {
    if (!_profile) return;
    if (from) ClosePanel(from);
    // The callbacks run later, when the calling screen or this manager may be gone. Weak
    // references let the close callback do nothing if the screen was destroyed, and show it
    // without animation if only the manager was.
    Weak<GameObject> back(from);
    Weak<LevelUIManager> self(this);
    OpenStartScreen(
        [] {
            // From the pause screen: the match was held still until the new one starts.
            PausePanel::Resume();
            if (GameController::share) GameController::share->Restart();
        },
        [self, back] {
            GameObject* f = back.get();
            if (!f) return;
            if (self) self->OpenAnimated(f);
            else f->SetActive(true);
        });
}

void LevelUIManager::OpenAnimated(GameObject* panel) {
    if (!panel) return;
    Animator* anim = panel->GetComponent<Animator>();
    if (panelMgr && anim && anim->controller) panelMgr->OpenPanel(anim);
    else panel->SetActive(true);
}

void LevelUIManager::ClosePanel(GameObject* panel) {
    if (!panel) return;
    Animator* anim = panel->GetComponent<Animator>();
    // CloseCurrent closes whatever the panel manager has open, so it is used only when that is
    // this very panel; for another one it would close the wrong screen.
    if (panelMgr && anim && panelMgr->m_Open() == anim) panelMgr->CloseCurrent();
    else panel->SetActive(false);
}

void LevelUIManager::ShowPause() {
    AudioAssistant::PlayButton();
    if (PausePanel::Pause()) return;
    // The countdown can be paused too: it holds still with the match's clock.
    GameController* match = GameController::share;
    // Both pause checks keep a match that is already held from being paused a second time.
    if (_countingDown && match && !match->IsPause() && !match->IsMatchPaused()) match->PauseMatch();
}

// Does nothing, and raises no event, without a panel or a profile. The event comes last, so
// listeners find the result already filled in.
void LevelUIManager::ShowSuccess(int star, int score, const LevelRewards& rewards) {
    if (!levelSucceedPanel || !_profile) return;
    OpenAnimated(levelSucceedPanel->gameObject());
    levelSucceedPanel->Init(star, score, *_profile, rewards);
    PlayOutcome::resultShown.Raise("level");
}

void LevelUIManager::ShowFailed(int star, int score) {
    if (!levelFailedPanel || !_profile) return;
    OpenAnimated(levelFailedPanel->gameObject());
    levelFailedPanel->Init(star, score, *_profile);
    PlayOutcome::resultShown.Raise("level");
}

void LevelUIManager::ShowExtra(GameLimitType type) {
    if (!extraPanel) return;
    OpenAnimated(extraPanel->gameObject());
    extraPanel->Init(type);
}

void LevelUIManager::Relive() {
    if (extraPanel) ClosePanel(extraPanel->gameObject());
}

void LevelUIManager::HideAll() {
    // A restart starts a new match at once: nothing of the last one may still be fading out.
    if (panelMgr) panelMgr->CloseCurrentImmediate();
    // The element type is spelled out because the pointers have different types, from which no
    // common one could be deduced.
    for (Behaviour* p : std::initializer_list<Behaviour*>{pausePanel, extraPanel, levelSucceedPanel, levelFailedPanel})
        if (p) p->gameObject()->SetActive(false);
}

void LevelUIManager::Restart() {
    StopAllCoroutines();
    // The stopped countdown can no longer clear its own flag. Left true, it would make ShowPause
    // treat the new match as still counting down.
    _countingDown = false;
    HideAll();
    if (countDownText) countDownText->gameObject()->SetActive(false);
    if (mainPanel) mainPanel->Restart();
}

// A value sent while there is no display is dropped, not kept for later; the same holds for the
// forwarding methods that follow.
void LevelUIManager::SetTime(int t) {
    if (mainPanel) mainPanel->SetTime(t);
}
void LevelUIManager::SetBallCount(int n) {
    if (mainPanel) mainPanel->SetBallCount(n);
}
void LevelUIManager::PopGoalScore(GoalType type, int points) {
    if (mainPanel) mainPanel->PopGoalScore(type, points);
}
// Score comes first and star second; both are plain ints, so a swapped pair would still compile.
void LevelUIManager::UpdateScore(int score, int star) {
    if (mainPanel) mainPanel->SetScore(score, star);
}
void LevelUIManager::UpdateMp(const GamePlayer& player) {
    if (mainPanel) mainPanel->UpdateMpBar(player);
}
void LevelUIManager::UpdateTargets() {
    if (mainPanel) mainPanel->RefreshTargetItems();
}
void LevelUIManager::UpdateProps(float dt) {
    if (mainPanel) mainPanel->RefreshPropItems(dt);
}
void LevelUIManager::BackboardBonusActive() {
    if (mainPanel) mainPanel->BonusActive();
}
void LevelUIManager::ShowCombo(int combo) {
    if (mainPanel) mainPanel->ShowCombo(combo);
}
void LevelUIManager::ShowExtraPropertyTip(const std::string& text) {
    if (mainPanel) mainPanel->ShowExtraPropertyTip(text);
}
void LevelUIManager::UsePropTip(int index) {
    if (mainPanel) mainPanel->ShowStatusTip(index);
}
void LevelUIManager::ShowExtraTime(const std::string& text) {
    if (mainPanel) mainPanel->ShowExtraTime(text);
}
void LevelUIManager::ShowExtraBall(const std::string& text) {
    if (mainPanel) mainPanel->ShowExtraBall(text);
}
void LevelUIManager::ShowExtraScore(const std::string& text) {
    if (mainPanel) mainPanel->ShowExtraScore(text);
}

}  // namespace swish

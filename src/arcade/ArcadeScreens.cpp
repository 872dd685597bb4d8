/*
 * Runs the arcade screens and turns their taps into calls on the controller. A ready signal starts
 * the countdown, whose end starts the game; a missed stage leads to the relive offer, and a
 * refused offer to the end screen, which stores the record and pays the prize. Screens open and
 * close through the manager, mostly by way of its panel manager. Since taps, timers and video
 * events can arrive late or twice, the panels guard their one-time steps with flags such as
 * _answered, _paid and _leaving.
 */
#include <cstdio>

#include "arcade/ArcadeMachineDisplay.h"
#include "arcade/ArcadeModeController.h"
#include "arcade/ArcadeModeMainUI.h"
#include "arcade/ArcadeModeOverPanel.h"
#include "arcade/ArcadeModePassedPanel.h"
#include "arcade/ArcadeModePause.h"
#include "arcade/ArcadeModeRelivePanel.h"
#include "arcade/ArcadeModeUIManager.h"
#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "platform/input/Input.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"
#include "player/GameItemAssistant.h"
#include "player/PlayerReports.h"
#include "player/UserData.h"
#include "session/GameGlobal.h"
#include "session/PlayOutcome.h"
#include "ui/PanelManager.h"

namespace swish {

namespace {

void PlayButton() {
    if (AudioAssistant::share) AudioAssistant::PlayButton();
}

// Back to the menus; in a build without them, a fresh run on the machine.
void GotoStartScene(MainMenuType page) {
    Engine* engine = Engine::current();
    if (!engine) return;
    // Set before the load, so the page is already chosen when the start scene comes up.
    GameGlobal::mainMenuType = page;
    engine->LoadScene(Engine::HasScene("StartScene") ? std::string("StartScene") : engine->activeScene());
}

// An amount of 0 hides the whole row, icon included; a label without a parent hides only itself.
void ShowMoney(Text* label, int amount) {
    if (!label) return;
    // The label sits in a row with its icon: the row shows only for a prize.
    GameObject* row = label->transform()->parent() ? label->transform()->parent()->gameObject() : label->gameObject();
    row->SetActive(amount != 0);
    label->text = FormatN0(amount);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The manager

void ArcadeModeUIManager::OnEnable() {
    // The handler captures this, so the handle is kept and OnDisable removes the handler before
    // the manager can go away.
    _readyHandle = GameController::EventGameReady.Add([this] { OnGameReady(); });
    if (GameSDKManager::share) GameSDKManager::share->ShowBanner(true, true);
}

void ArcadeModeUIManager::OnDisable() {
    GameController::EventGameReady.Remove(_readyHandle);
    // A countdown cut short never reaches the line that clears this flag, and a flag left set
    // would refuse every later pause.
    _countingDown = false;
}

// Two keys lead to the same toggle. Pausing is refused before the game has started and during the
// countdown, while resuming only needs the pause screen to be open.
void ArcadeModeUIManager::Update() {
    // A gamepad's Start pauses and resumes, as the pause control does.
    if (Input::pauseKeyDown() && pausePanel) {
        GameController* c = GameController::share;
        if (pausePanel->gameObject()->activeInHierarchy())
            pausePanel->ContinuBtnCallback();
        else if (c && c->IsGameStarted() && !_countingDown)
            ShowPause();
        // Ends the frame's handling here, so a back press in the same frame cannot undo what Start
        // has just done.
        return;
    }
    if (!Input::backKeyDown() || !pausePanel) return;
    if (pausePanel->gameObject()->activeInHierarchy()) {
        if (Input::TakeBack()) pausePanel->ContinuBtnCallback();
        return;
    }
    GameController* c = GameController::share;
    // The press is claimed last, after the other tests have passed; when no pause can open, it
    // stays unclaimed.
    if (c && c->IsGameStarted() && !_countingDown && Input::TakeBack()) ShowPause();
}

void ArcadeModeUIManager::SetTime(int seconds) {
    if (ArcadeMachineDisplay::share) ArcadeMachineDisplay::share->SetTime(seconds);
}

void ArcadeModeUIManager::SetTarget(int target) {
    if (ArcadeMachineDisplay::share) ArcadeMachineDisplay::share->SetTarget(target);
}

void ArcadeModeUIManager::SetScore(int score) {
    if (ArcadeMachineDisplay::share) ArcadeMachineDisplay::share->SetScore(score);
}

void ArcadeModeUIManager::Open(GameObject* screen) {
    if (!screen) return;
    // Each screen's panel sits in its overlay, which carries the open and close animation.
    Animator* anim = screen->GetComponentInParent<Animator>();
    // The panel manager needs the overlay's animator. Without either one the screen is simply
    // switched on, with no animation and no tracking as the current panel.
    if (panelMgr && anim) {
        panelMgr->OpenSubPanel(anim);
        return;
    }
    (anim ? anim->gameObject() : screen)->SetActive(true);
}

void ArcadeModeUIManager::CloseCurrent() {
    if (panelMgr) panelMgr->CloseCurrentSubPanel();
}

void ArcadeModeUIManager::ShowPassedPanel(int score, int stage) {
    if (!passedPanel) return;
    // Filled before it opens, so the figures of an earlier stage do not show during the opening
    // animation.
    passedPanel->InitPanel(score, stage);
    Open(passedPanel->gameObject());
}

void ArcadeModeUIManager::ShowRelivePanel() {
    if (GameSDKManager::share) GameSDKManager::share->CheckHasVideo();
    if (relivePanel) Open(relivePanel->gameObject());
}

// Asks about videos first, because the panel reads the answer while it is being filled. It is
// opened before InitPanel runs, and the result is announced last, when the record is stored and
// the prize has been handed over.
void ArcadeModeUIManager::ShowOverPanel() {
    if (GameSDKManager::share) GameSDKManager::share->CheckHasVideo();
    if (!overPanel) return;
    Open(overPanel->gameObject());
    if (ArcadeModeController* c = ArcadeModeController::Instance(); c && c->player) overPanel->InitPanel(*c->player);
    PlayOutcome::resultShown.Raise("arcade");
}

void ArcadeModeUIManager::ShowPause() {
    if (!pausePanel || pausePanel->gameObject()->activeInHierarchy() || _countingDown) return;
    // Another screen over the machine has its own way out. With none (a relive video that was
    // not watched to the end leaves the run stopped), the pause screen is the way to leave.
    if (panelMgr && panelMgr->m_SubOpen() && panelMgr->m_SubOpen()->gameObject()->activeInHierarchy()) return;
    PlayButton();
    Open(pausePanel->gameObject());
}

void ArcadeModeUIManager::OnGameReady() {
    if (ArcadeModeController* c = ArcadeModeController::Instance(); c && c->player && mainPanel)
        mainPanel->SetStage(c->player->stage);
    // A second ready signal during a countdown begins again at 3. Without this, two countdowns
    // would run side by side and each would start the game.
    StopAllCoroutines();
    StartCoroutine(CountDown());
}

// Tells listeners that play is off, then shows 3, 2 and 1 for one tick each, so with ticks of one
// second play begins about three seconds after the signal.
Routine ArcadeModeUIManager::CountDown() {
    _countingDown = true;
    GameController::EventGameStart.Raise(false);
    co_await WaitForEndOfFrame();
    for (int n = 3; n >= 1; --n) {
        AudioAssistant::Shot("CountDown");
        if (mainPanel) mainPanel->ShowCount(n);
        co_await WaitForSeconds(k_TickSeconds);
    }
    // Cleared before the game starts, so pausing is possible from the first moment of play.
    _countingDown = false;
    if (mainPanel) mainPanel->HideCount();
    if (GameController::share) GameController::share->StartGame();
}

// ---------------------------------------------------------------------------------------------
// Main display

void ArcadeModeMainUI::Update() {
    if (!topBar) return;
    const GameSDKManager* sdk = GameSDKManager::share;
    const bool banner = sdk && sdk->HasBanner() && sdk->BannerIsTop();
    // Asked every frame because a banner can come and go. The offset is set outright and not
    // added, so it cannot build up.
    topBar->localPosition.y = banner ? -k_BannerHeight : 0.0f;
}

void ArcadeModeMainUI::ShowCount(int n) {
    if (!countDownText) return;
    countDownText->text = std::to_string(n);
    countDownText->gameObject()->SetActive(true);
}

void ArcadeModeMainUI::HideCount() {
    if (countDownText) countDownText->gameObject()->SetActive(false);
}

void ArcadeModeMainUI::SetStage(int stage) {
    if (stageText) stageText->text = Localization::Text("Text/Arcade/STAGE") + " " + std::to_string(stage);
}

// ---------------------------------------------------------------------------------------------
// Stage passed

void ArcadePassedUI::SetInfo(const ArcadeStageData& d) {
    if (stageText) stageText->text = std::to_string(d.id);
    if (targetText) targetText->text = std::to_string(d.target);
    if (timeText) timeText->text = std::to_string(d.time);
    ShowMoney(coinLabel, d.coins);
    ShowMoney(cashLabel, d.cashes);
}

void ArcadeModePassedPanel::InitPanel(int score, int stage) {
    // The same panel serves every stage, so the guard is released for each new showing.
    _answered = false;
    if (scoreLabel) scoreLabel->text = std::to_string(score);
    current.SetInfo(ArcadeModeController::GetData(stage));
    // After stage 3 the two columns show the figures of stages 3 and 4.
    next.SetInfo(ArcadeModeController::GetData(stage + 1));
}

void ArcadeModePassedPanel::ContinueButtonCallback() {
    // A second tap while the screen closes must not skip a stage.
    if (_answered) return;
    _answered = true;
    PlayButton();
    if (ArcadeModeUIManager::share) ArcadeModeUIManager::share->CloseCurrent();
    if (ArcadeModeController* c = ArcadeModeController::Instance()) c->NextStage();
}

// ---------------------------------------------------------------------------------------------
// Relive offer

bool ArcadeModeRelivePanel::HasVideo() const { return GameSDKManager::share && GameSDKManager::share->HasVideo(); }

// Follows the same test that picks the button in OnEnable, so text and button name the same price.
std::string ArcadeModeRelivePanel::GetDesc() const {
    if (HasVideo()) return "Would you like to watch a video and continue?";
    return "Would you like to use <color=#3FDDFF>" + std::to_string(token) + "</color> token and continue?";
}

// Puts timer, bar and guard back to their start, so the offer can be made again in a later stage.
// Just one way to pay is shown: the video if there is one, otherwise the tokens.
void ArcadeModeRelivePanel::OnEnable() {
    _answered = false;
    _dt = 0.0f;
    const bool video = HasVideo();
    if (videoButton) videoButton->gameObject()->SetActive(video);
    if (tokenButton) tokenButton->gameObject()->SetActive(!video);
    if (descLabel) descLabel->text = GetDesc();
    if (tokenLabel) tokenLabel->text = "-" + std::to_string(token);
    if (countDownBar) countDownBar->SetFillAmount(1.0f);
}

void ArcadeModeRelivePanel::Update() {
    // Once answered, the clock stops; otherwise an accepted offer could still run out while its
    // screen is closing.
    if (_answered) return;
    _dt += Time::deltaTime;
    // With a delay of 8 seconds the bar stands at 0.75 after 2 seconds. The last frame usually
    // overshoots, and the clamp keeps the bar from going below zero.
    if (countDownBar) countDownBar->SetFillAmount(std::max(0.0f, 1.0f - _dt / delay));
    if (_dt >= delay) Decline();
}

// Called by the timer as well as for a refusal, and the guard lets only the first through. The
// offer closes before the end screen opens, because one overlay shows at a time, and the result is
// set to Over in between.
void ArcadeModeRelivePanel::Decline() {
    if (_answered) return;
    _answered = true;
    ArcadeModeUIManager* ui = ArcadeModeUIManager::share;
    if (ui) ui->CloseCurrent();
    if (ArcadeModeController* c = ArcadeModeController::Instance()) {
        c->SetResult(ArcadeResult::Over);
        if (GameSDKManager::share && c->player)
            GameSDKManager::share->UmengFailLv("arcade_" + std::to_string(c->player->stage), "");
    }
    if (ui) ui->ShowOverPanel();
}

// Only starts the video, giving the relive as its reason; nothing is granted here. The offer is
// closed and locked first, so its timer cannot end the run while the video plays.
void ArcadeModeRelivePanel::VideoButtonCallback() {
    if (_answered) return;
    _answered = true;
    PlayButton();
    if (ArcadeModeUIManager::share) ArcadeModeUIManager::share->CloseCurrent();
    if (GameSDKManager::share) GameSDKManager::share->ShowVideo(VideoForSomething::ARCADE_RELIVE);
}

void ArcadeModeRelivePanel::TokenButtonCallback() {
    if (_answered) return;
    PlayButton();
    ArcadeModeController* c = ArcadeModeController::Instance();
    // Short of tokens the offer and its bar go on behind the dialog.
    if (!c || !c->PayRelive(token)) return;
    // Locked only after the payment went through, so a player short of tokens can try again until
    // the bar is empty.
    _answered = true;
    if (ArcadeModeUIManager::share) ArcadeModeUIManager::share->CloseCurrent();
}

// ---------------------------------------------------------------------------------------------
// End of the run

void ArcadeModeOverPanel::Awake() { RegisterShare(this); }

// Covers the two ways out only. The video button is left to InitPanel, so it can be used during
// the wait.
void ArcadeModeOverPanel::ShowButtons(bool on) {
    for (Button* b : {collectButton, closeButton})
        if (b) b->gameObject()->SetActive(on);
}

Routine ArcadeModeOverPanel::RevealButtons() {
    // Counts real seconds, so the buttons also appear when game time is slowed or stopped.
    co_await WaitForSecondsRealtime(k_ButtonsDelay);
    ShowButtons(true);
    if (collectButton) DOPunchScale(collectButton->transform(), 1.08f, 0.3f);
}

void ArcadeModeOverPanel::OnEnable() {
    // Hidden anew at each showing, before the wait starts, so buttons left over from an earlier
    // showing cannot be tapped.
    ShowButtons(false);
    StartCoroutine(RevealButtons());
    _videoHandle = GameSDKManager::EventVideoWatched.Add([this](VideoForSomething reason) {
        // The event reports every kind of video with its reason, the relive video among them, so
        // other reasons must not pay a prize.
        if (reason == VideoForSomething::ARCADE_DOUBLE_PRIZE && isActiveAndEnabled()) VideoForDoublePrize();
    });
}

void ArcadeModeOverPanel::OnDisable() { GameSDKManager::EventVideoWatched.Remove(_videoHandle); }

// Fills the figures at every call but pays at the first one only. It expects the run's final
// counts, since record and prize are both settled here.
void ArcadeModeOverPanel::InitPanel(const ArcadePlayer& player) {
    const int best = ArcadePlayer::BestScore();
    // Compared before the store is changed, and strictly: with a best of 50, a score of 50 is no
    // record and 51 is.
    const bool record = best < player.score;
    if (highScoreTag) highScoreTag->SetActive(record);
    if (record) ArcadePlayer::SetBestScore(player.score);
    if (videoButton)
        videoButton->gameObject()->SetActive(GameSDKManager::share && GameSDKManager::share->HasVideo() && !_doubled);
    if (scoreLabel) scoreLabel->text = std::to_string(player.score);
    // Read again after a possible update, so a new record shows up here as the best score at once.
    if (bestScoreLabel) bestScoreLabel->text = std::to_string(ArcadePlayer::BestScore());
    if (stageLabel) stageLabel->text = std::to_string(player.stage);
    if (totalShotsLabel) totalShotsLabel->text = std::to_string(player.totalShots);
    if (fieldGoalLabel) fieldGoalLabel->text = std::to_string(player.fieldGoal);
    if (cleanShotsLabel) cleanShotsLabel->text = std::to_string(player.cleanShots);
    if (goalPercentLabel) goalPercentLabel->text = player.GoalPercent();
    // A run ends once; the prize is paid once, however often the screen is shown.
    if (_paid) return;
    // Set before paying, so a call that comes back in during the payment cannot pay twice.
    _paid = true;
    const ArcadeStageData data = ArcadeModeController::GetData(player.stage);
    // Kept in the panel because Update shows these amounts and the video pays the same ones again.
    _chips = data.coins;
    _cashes = data.cashes;
    if (ArcadeModeController* c = ArcadeModeController::Instance()) c->PayPrize(_chips, _cashes);
}

// Redrawn every frame from the stored amounts. Until InitPanel has set them they are 0, and both
// rows stay hidden.
void ArcadeModeOverPanel::Update() {
    ShowMoney(chipLabel, _chips);
    ShowMoney(cashLabel, _cashes);
}

void ArcadeModeOverPanel::VideoButtonCallback() {
    // Starting a video does not set the flag, so one that was broken off can be started again.
    if (_doubled) return;
    PlayButton();
    if (GameSDKManager::share) GameSDKManager::share->ShowVideo(VideoForSomething::ARCADE_DOUBLE_PRIZE);
}

// Needs the first payment, which fixes the amounts. With 100 chips the player gets 100 more, 200
// in all, while the label goes on showing 100 because _chips is unchanged.
void ArcadeModeOverPanel::VideoForDoublePrize() {
    if (_doubled || !_paid) return;
    _doubled = true;
    if (ArcadeModeController* c = ArcadeModeController::Instance()) c->PayPrizeAgain(_chips, _cashes);
    if (videoButton) videoButton->gameObject()->SetActive(false);
}

// The prize was paid when the screen was filled, so this only leaves. The guard is shared with the
// close button, so tapping both loads the scene once.
void ArcadeModeOverPanel::CollectButtonCallback() {
    if (_leaving) return;
    _leaving = true;
    PlayButton();
    GotoStartScene(MainMenuType::MINI_GAMES);
}

void ArcadeModeOverPanel::CloseButtonCallback() {
    if (_leaving) return;
    _leaving = true;
    if (AudioAssistant::share) AudioAssistant::PlayClose();
    GotoStartScene(MainMenuType::MINI_GAMES);
}

// ---------------------------------------------------------------------------------------------
// Pause

void ArcadeModePause::OnEnable() {
    Refresh();
    GameController::EventGamePause.Raise(true);
    if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(0);
}

// Reads the settings back from the audio side instead of keeping copies, so it is right after any
// change. Without an audio helper, music counts as on. A switch that is off is dimmed to 0.4.
void ArcadeModePause::Refresh() {
    const bool music = AudioAssistant::share ? AudioAssistant::share->MusicOn() : true;
    const bool sound = AudioAssistant::SoundOn();
    if (bgmState) bgmState->text = Localization::Text(music ? "Text/Arcade/ON" : "Text/Arcade/OFF");
    if (soundState) soundState->text = Localization::Text(sound ? "Text/Arcade/ON" : "Text/Arcade/OFF");
    if (bgmBtn)
        if (auto* img = bgmBtn->GetComponent<UiImage>()) img->SetAlpha(music ? 1.0f : 0.4f);
    if (soundBtn)
        if (auto* img = soundBtn->GetComponent<UiImage>()) img->SetAlpha(sound ? 1.0f : 0.4f);
}

void ArcadeModePause::BgmBtnCallback() {
    PlayButton();
    if (AudioAssistant::share) AudioAssistant::share->SetMusicOn(!AudioAssistant::share->MusicOn());
    Refresh();
}

void ArcadeModePause::SoundBtnCallback() {
    // Played before the switch, while the old setting still holds.
    PlayButton();
    AudioAssistant::SetSoundOn(!AudioAssistant::SoundOn());
    Refresh();
}

void ArcadeModePause::MenuBtnCallback() {
    PlayButton();
    // Lifted before leaving, so listeners that outlive the scene are not left paused.
    GameController::EventGamePause.Raise(false);
    GotoStartScene(MainMenuType::MAIN);
}

// Also called by the manager's Update for the gamepad and back keys, so tap and key resume in the
// same way.
void ArcadeModePause::ContinuBtnCallback() {
    PlayButton();
    if (ArcadeModeUIManager::share) ArcadeModeUIManager::share->CloseCurrent();
    GameController::EventGamePause.Raise(false);
}

}  // namespace swish

#include "journey/LevelPanels.h"

#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "journey/LevelGuides.h"
#include "journey/LevelLauncher.h"
#include "journey/LevelModeController.h"
#include "journey/LevelUIManager.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "player/UserData.h"
#include "progression/EnergyAssistant.h"
#include "shooting/BankHint.h"
#include "shooting/PausePanel.h"
#include "shooting/ShootBase.h"
#include "ui/UiKit.h"

namespace swish {

namespace {
UiImage* Box(GameObject* panel, const std::string& title, float height) {
    UiKit::Dim(panel->transform());
    UiImage* box = UiKit::Box(panel->transform(), "Dialog", {0.5f, 0.5f}, {560, height});
    UiKit::Label(box->transform(), "Title", title, UiType::Title, {0.5f, 1}, {520, 60}, {0, -24}, TextAnchor::MiddleCenter,
                 UiColor::Text, true);
    return box;
}
}  // namespace

// ---- pause ----

LevelPausePanel* LevelPausePanel::Create(Transform* parent) {
    GameObject* go = UiKit::Fill(parent, "LevelPausePanel");
    auto* p = go->AddComponent<LevelPausePanel>();
    UiImage* box = Box(go, Localization::Text("Text/Level/PAUSED"), 600);
    Transform* b = box->transform();
    // The three buttons are 88 high with centres 110 apart, which leaves a gap of 22 between them.
    p->continueButton = UiKit::MakeButton(b, "Continue", Localization::Text("Text/Level/CONTINUE"), ButtonKind::Primary,
                                          {0.5f, 0.5f}, {360, 88}, {0, 110});
    p->replayButton = UiKit::MakeButton(b, "Replay", Localization::Text("Text/Level/REPLAY"), ButtonKind::Secondary,
                                        {0.5f, 0.5f}, {360, 88}, {0, 0});
    p->menuButton = UiKit::MakeButton(b, "Menu", Localization::Text("Text/Level/MENU"), ButtonKind::Secondary,
                                      {0.5f, 0.5f}, {360, 88}, {0, -110});
    p->bgmBtn = UiKit::MakeButton(b, "Music", UiIcon::Music, ButtonKind::Icon, {0.5f, 0}, {88, 88}, {-70, 30});
    p->soundBtn = UiKit::MakeButton(b, "Sound", UiIcon::Sound, ButtonKind::Icon, {0.5f, 0}, {88, 88}, {70, 30});
    // ShowSwitches tints these texts. The lookups are unchecked, so an icon button must have a
    // child named "Icon" that carries a Text.
    p->bgmLabel = p->bgmBtn->transform()->Find("Icon")->gameObject()->GetComponent<Text>();
    p->soundLabel = p->soundBtn->transform()->Find("Icon")->gameObject()->GetComponent<Text>();
    p->continueButton->onClick.Add([p] { p->ContinuBtnCallback(); });
    p->replayButton->onClick.Add([p] { p->ReplayBtnCallback(); });
    p->menuButton->onClick.Add([p] { p->MenuBtnCallback(); });
    p->bgmBtn->onClick.Add([p] { p->BgmBtnCallback(); });
    p->soundBtn->onClick.Add([p] { p->SoundBtnCallback(); });
    return p;
}

// Reads both settings afresh from AudioAssistant and keeps no copy, so calling it after a change
// is enough to bring the tints in step. Music counts as off while there is no AudioAssistant
// instance; sound is asked statically and needs none.
void LevelPausePanel::ShowSwitches() {
    const bool music = AudioAssistant::share && AudioAssistant::share->MusicOn();
    if (bgmLabel) bgmLabel->color = music ? UiColor::Text : UiColor::TextSecondary;
    if (bgmBtn) bgmBtn->gameObject()->GetComponent<UiImage>()->color = music ? UiColor::Background : UiColor::Track;
    const bool sound = AudioAssistant::SoundOn();
    if (soundLabel) soundLabel->color = sound ? UiColor::Text : UiColor::TextSecondary;
    if (soundBtn) soundBtn->gameObject()->GetComponent<UiImage>()->color = sound ? UiColor::Background : UiColor::Track;
}

void LevelPausePanel::OnEnable() {
    // While armed is false, showing the panel neither tints the switches nor asks for an advert.
    if (!armed) return;
    ShowSwitches();
    // Built active with the court's screens and put away at once: that is no pause, and must not
    // put an advert over the court before the match has begun. Shown again when a replay's start
    // screen closes: the match is still paused, the advert was already asked for.
    if (!GameController::share || !GameController::share->IsMatchPaused() || _advertAsked) return;
    _advertAsked = true;
    if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(0);
}

// The advert flag is cleared only when the panel goes away with the match no longer paused, or
// with no controller left. A resume must therefore end the pause before hiding the panel; in the
// other order the flag would stay set and the next pause would ask for no advert.
void LevelPausePanel::OnDisable() {
    if (!GameController::share || !GameController::share->IsMatchPaused()) _advertAsked = false;
}

void LevelPausePanel::BgmBtnCallback() {
    AudioAssistant::PlayButton();
    if (AudioAssistant::share) AudioAssistant::share->SetMusicOn(!AudioAssistant::share->MusicOn());
    ShowSwitches();
}

void LevelPausePanel::SoundBtnCallback() {
    // The click is asked for before the setting flips, so it falls under the old setting:
    // switching sound off still requests its click while sound is on.
    AudioAssistant::PlayButton();
    AudioAssistant::SetSoundOn(!AudioAssistant::SoundOn());
    ShowSwitches();
}

void LevelPausePanel::MenuBtnCallback() {
    AudioAssistant::PlayButton();
    // The scene change is handed over as a callback, so Quit decides when it runs.
    PausePanel::Quit(MainMenuType::MAIN, [] { LevelLauncher::GotoStartScene(); });
}

void LevelPausePanel::ReplayBtnCallback() {
    AudioAssistant::PlayButton();
    // The panel passes its own object along and neither hides itself nor ends the pause here.
    if (LevelUIManager::share) LevelUIManager::share->RestartClick(gameObject());
}

void LevelPausePanel::ContinuBtnCallback() {
    AudioAssistant::PlayButton();
    PausePanel::Resume();
}

// ---- guided first play ----

LevelGuidePanel* LevelGuidePanel::Create(Transform* parent) {
    GameObject* go = UiKit::Fill(parent, "LevelGuidePanel");
    auto* p = go->AddComponent<LevelGuidePanel>();
    UiImage* dialog = UiKit::Box(go->transform(), "GuideDialog", {0.5f, 1}, {560, 220}, {0, -60});
    p->guideDialog = dialog->gameObject();
    p->guideText = UiKit::Label(dialog->transform(), "Text", "", UiType::Body, {0.5f, 1}, {512, 150}, {0, -20},
                                TextAnchor::UpperLeft);
    p->guideText->wrap = true;
    // The whole dialog is the tap-to-continue control once its tip shows.
    GameObject* tap = UiKit::Rect(dialog->transform(), "Continue", {0.5f, 0.5f}, {560, 220}, {0, 0});
    UiImage* hit = tap->AddComponent<UiImage>();
    hit->color = glm::vec4(0.0f);
    tap->AddComponent<Button>()->onClick.Add([p] { p->Tap(); });
    auto* bot = tap->AddComponent<BotTarget>();
    bot->priority = 10;
    UiKit::Label(tap->transform(), "Tip", Localization::Text("Text/Level/TAP_TO_CONTINUE"), UiType::Small, {0.5f, 0},
                 {400, 30}, {0, 14}, TextAnchor::MiddleCenter, UiColor::Highlight, true);
    p->continueText = tap;
    tap->SetActive(false);
    // Aiming lines: straight at the ring, and, for a bank shot, from the ball to the point of
    // the board it should strike from the spot it stands on.
    p->guideLine = UiKit::Shape(go->transform(), "GuideLine", {0.5f, 0}, {8, 420}, HexColor(0xC3FF55, 0.6f), 4.0f, {0, 260})
                       ->gameObject();
    // The line only shows the way: a swipe across it is still a swipe.
    p->guideLine->GetComponent<UiImage>()->raycastTarget = false;
    p->guideLine->SetActive(false);
    p->guideLine2 = BankHint::Create(go->transform(), "GuideLine2")->gameObject();
    p->tryAgainTip = UiKit::Label(go->transform(), "TryAgain", Localization::Text("Text/Level/TRY_AGAIN"), UiType::Heading,
                                  {0.5f, 0.5f}, {480, 50}, {0, 120}, TextAnchor::MiddleCenter, UiColor::Primary, true)
                         ->gameObject();
    p->tryAgainTip->SetActive(false);
    return p;
}

void LevelGuidePanel::OnEnable() {
    if (GameSDKManager::share) GameSDKManager::share->ShowBanner(false, true);
    _step = 0;
    _goalSub = {ShootBase::EventOnGoal, [this](GoalType t, ShootBase* s) { BallOnGoal(t, s); }};
    _failSub = {ShootBase::EventOnFail, [this](ShootBase* s) { BallOnFail(s); }};
    _shootSub = {ShootBase::EventShoot, [this](ShootBase* s) { BallShoot(s); }};
}

void LevelGuidePanel::OnDisable() {
    _goalSub.Reset();
    _failSub.Reset();
    _shootSub.Reset();
}

void LevelGuidePanel::Start() {
    LevelModeController* c = LevelModeController::Instance();
    _guideId = c ? c->GuideId : 0;
    if (!Handles(_guideId)) return;
    StartCoroutine(TypeThenTip(Localization::Text("Text/Guide/" + std::to_string(_guideId)), 1.5f));
}

void LevelGuidePanel::ShowTip(bool on) {
    _tapToNext = on;
    if (continueText) continueText->SetActive(on);
}

// The wait equals the typing time, so the tip appears as the text completes. The text is taken by
// value because the coroutine outlives the caller's temporary string.
Routine LevelGuidePanel::TypeThenTip(std::string text, float seconds) {
    guideText->text = "";
    DOText(guideText, text, seconds);
    co_await WaitForSeconds(seconds);
    ShowTip(true);
}

Routine LevelGuidePanel::TypeThenNext(std::string text, float seconds) {
    guideText->text = "";
    DOText(guideText, text, seconds);
    co_await WaitForSeconds(seconds);
    NextStep();
}

void LevelGuidePanel::Tap() {
    if (_tapToNext) NextStep();
}

void LevelGuidePanel::HandOver() {
    if (LevelModeController* c = LevelModeController::Instance()) c->IsGuide = false;
    LevelGuides::Finish(_guideId);
    if (LevelUIManager::share) LevelUIManager::share->EndGuide();
}

// Takes three seconds in all: two of typing, half a second to read and half a second for the
// dialog to slide up. HandOver comes last, so the guide is not ended in the middle of the slide.
Routine LevelGuidePanel::Finish(std::string text) {
    guideText->text = "";
    DOText(guideText, text, 2.0f);
    co_await WaitForSeconds(2.0f);
    co_await WaitForSeconds(0.5f);
    if (auto* r = guideDialog->GetComponent<RectTransform>()) DOAnchorPos(r, r->anchoredPosition() + glm::vec2(0, 200), 0.5f);
    co_await WaitForSeconds(0.5f);
    HandOver();
}

// Guides 4, 9 and 10 have a single text: one tap starts the match and hands over at once. Guides 1
// and 3 go through three steps: the tap gives step 1 and a second text, its two-second timer gives
// step 2 with the aiming line and the match's start, and an accepted goal gives step 3 with the
// closing text. Other ids do nothing.
void LevelGuidePanel::NextStep() {
    GameController* c = GameController::share;
    if (_guideId == 4 || _guideId == 9 || _guideId == 10) {
        // Closed first, so that a second tap cannot start the match again.
        ShowTip(false);
        _step = 2;
        if (c) c->StartGame();
        if (auto* r = guideDialog->GetComponent<RectTransform>()) DOAnchorPos(r, r->anchoredPosition() + glm::vec2(0, 200), 0.5f);
        HandOver();
        return;
    }
    if (_guideId != 1 && _guideId != 3) return;
    _step += 1;
    if (_step == 1) {
        // Taps must be off while the timer runs. A tap here would move to step 2 early, and the
        // timer would then push on to step 3 without a goal.
        ShowTip(false);
        StartCoroutine(TypeThenNext(Localization::Text("Text/Guide/" + std::to_string(_guideId) + "/1"), 2.0f));
    } else if (_step == 2) {
        (_guideId == 1 ? guideLine : guideLine2)->SetActive(true);
        if (c) c->StartGame();
    } else if (_step == 3) {
        guideLine->SetActive(false);
        guideLine2->SetActive(false);
        tryAgainTip->SetActive(false);
        StartCoroutine(Finish(Localization::Text("Text/Guide/" + std::to_string(_guideId) + "/3")));
    }
}

// Clears the hints while the ball is on its way; BallOnFail brings them back after a miss. Like
// the other ball handlers it acts only in step 2, so shots during the closing text change nothing.
void LevelGuidePanel::BallShoot(ShootBase*) {
    if (_step != 2) return;
    guideLine->SetActive(false);
    guideLine2->SetActive(false);
    tryAgainTip->SetActive(false);
}

void LevelGuidePanel::BallOnFail(ShootBase*) {
    if (_step != 2) return;
    tryAgainTip->SetActive(true);
    (_guideId == 3 ? guideLine2 : guideLine)->SetActive(true);
}

void LevelGuidePanel::BallOnGoal(GoalType type, ShootBase* shooter) {
    if (_step != 2) return;
    // Guide 3 teaches the bank shot, so a goal of another type is treated as a miss: the try-again
    // tip and the tilted line return and the step stays at 2. Guide 1 accepts any goal.
    if (_guideId == 3 && type != GoalType::HITBOARD) {
        BallOnFail(shooter);
        return;
    }
    NextStep();
}

}  // namespace swish

/*
 * Builds the versus result screen and plays its reveal. Create lays out the widgets and leaves the
 * panel switched off; enabling it reads the finished match from the running controller, resets the
 * counters and fades the panel in, and the end of that fade starts the reveal. The reveal grants
 * the experience, marks the winner, flies the prize as chips from the pot to the winning side and
 * only then offers the buttons. The chip counters are shared between the loop that launches the
 * chips and the callbacks that run when they land.
 */
#include "versus/ClassicOverPanel.h"

#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "rewards/LevelUpAssistant.h"
#include "session/GameSceneProfile.h"
#include "session/PlayOutcome.h"
#include "shooting/GoalReplay.h"
#include "shooting/SwipeShooter.h"
#include "ui/SafeArea.h"
#include "ui/UiKit.h"
#include "opponent/ShootAI.h"
#include "versus/ChipFlight.h"
#include "versus/ClassicModeController.h"
#include "versus/VersusLook.h"
#include "versus/VersusScenes.h"

namespace swish {

namespace {

VSOverPlayerUI* Side(Transform* parent, const char* name, float x) {
    UiImage* panel = UiKit::Box(parent, name, {0.5f, 0.5f}, {240, 300}, {x, 40});
    auto* ui = panel->gameObject()->AddComponent<VSOverPlayerUI>();
    Transform* p = panel->transform();
    ui->headImage = UiKit::Shape(p, "Head", {0.5f, 1.0f}, {110, 110}, UiColor::Track, 55.0f, {0, -26});
    // The sign of x tells the sides apart: the player's panel at -135 gets the primary colour, the
    // rival's at 135 the cash colour.
    ui->flag = UiKit::Shape(p, "Flag", {0.5f, 1.0f}, {120, 8}, x < 0 ? UiColor::Primary : UiColor::Cash, 4.0f, {0, -146});
    ui->nameText = UiKit::Label(p, "Name", "", UiType::Body, {0.5f, 1.0f}, {220, 34}, {0, -160}, TextAnchor::MiddleCenter,
                                UiColor::Text, true);
    ui->nameText->richText = false;  // a name shows as typed
    ui->lvLabel = UiKit::Label(p, "Lv", "", UiType::Small, {0.5f, 1.0f}, {220, 28}, {0, -194}, TextAnchor::MiddleCenter,
                               UiColor::TextSecondary);
    GameObject* prize = UiKit::Rect(p, "Prize", {0.5f, 0.0f}, {220, 50}, {0, 20});
    UiKit::Icon(prize->transform(), UiIcon::Coin, 28, {0.0f, 0.5f}, {24, 0}, UiColor::Coin);
    ui->feeText = UiKit::Label(prize->transform(), "Amount", "0", UiType::Heading, {0.5f, 0.5f}, {150, 44}, {20, 0},
                               TextAnchor::MiddleCenter, UiColor::Coin, true);
    // The prize row is also the chips' target, so they land on the number they raise.
    ui->chip = EnsureRect(prize);
    GameObject* tag = UiKit::Rect(p, "WinTag", {0.5f, 1.0f}, {150, 40}, {0, 20});
    UiKit::Shape(tag->transform(), "Back", {0.5f, 0.5f}, {150, 40}, UiColor::Success, 14.0f);
    UiKit::FillLabel(tag->transform(), Localization::Text("Text/Versus/WINNER"), UiType::Small, true);
    // Hidden from the start; Reveal shows it on the winning side through SetWin.
    tag->SetActive(false);
    ui->winTag = tag;
    return ui;
}

}  // namespace

void VSOverPlayerUI::SetPlayerInfo(const std::string& name, int lv, int ballId) {
    if (nameText) nameText->text = name;
    if (lvLabel) lvLabel->text = Localization::Text("Text/Versus/LV") + std::to_string(lv);
    if (headImage) {
        // Ball 3 looks for "Sprite/Ball_3". If there is no such sprite, the head stays a plain
        // shape in the track colour instead of turning white.
        headImage->sprite = Sprites::Find("Sprite/Ball_" + std::to_string(ballId));
        headImage->color = headImage->sprite ? glm::vec4(1.0f) : UiColor::Track;
    }
}

void VSOverPlayerUI::SetPrize(int n) {
    if (feeText) feeText->text = FormatN0(n);
}

void VSOverPlayerUI::SetWin(bool win) {
    if (winTag) winTag->SetActive(win);
}

ClassicOverPanel* ClassicOverPanel::Create(Transform* parent) {
    UiImage* dim = UiKit::Dim(parent);
    dim->gameObject()->name = "ClassicOverPanel";
    dim->color = HexColor(0x14213D, 0.94f);
    auto* panel = dim->gameObject()->AddComponent<ClassicOverPanel>();
    // OnEnable looks this group up to fade the panel in, and the end of that fade is what calls
    // ShowWinner. Without the group the winner, the chips and the buttons would never appear.
    dim->gameObject()->AddComponent<CanvasGroup>();
    Transform* root = dim->transform();
    // The title stands just under the banner's strip along a match's top.
    panel->titleImage = UiKit::Label(root, "Title", "", 64, {0.5f, 1.0f}, {600, 70}, {0, -SafeArea::TopInset() - 4.0f},
                                     TextAnchor::MiddleCenter, UiColor::Text, true);
    panel->titleImage->dropShadow = true;
    panel->sceneImage = UiKit::Shape(root, "Court", {0.5f, 1.0f}, {300, 90}, UiColor::Track, 16.0f, {0, -176});
    panel->playerUI = Side(root, "PlayerUI", -135);
    panel->rivalUI = Side(root, "RivalUI", 135);

    GameObject* prizeGroup = UiKit::Rect(root, "PrizePanel", {0.5f, 0.5f}, {600, 110}, {0, -190});
    panel->prizePanel = prizeGroup->AddComponent<CanvasGroup>();
    UiImage* pot = UiKit::Box(prizeGroup->transform(), "Pot", {0.5f, 0.5f}, {300, 80});
    UiKit::Icon(pot->transform(), UiIcon::Coin, 34, {0.0f, 0.5f}, {30, 0}, UiColor::Coin);
    panel->prizeText = UiKit::Label(pot->transform(), "Amount", "0", 40, {0.5f, 0.5f}, {200, 60}, {20, 0},
                                    TextAnchor::MiddleCenter, UiColor::Coin, true);
    panel->chipBeginTrans = EnsureRect(pot->gameObject());
    panel->expObj = UiKit::Rect(root, "Exp", {0.5f, 0.5f}, {400, 40}, {0, -262});
    panel->expText = UiKit::FillLabel(panel->expObj->transform(), "", UiType::Body, true);
    panel->expText->color = UiColor::Success;
    panel->chipParent = EnsureRect(UiKit::Fill(root, "Chips"));

    GameObject* buttons = UiKit::Rect(root, "ButtonPanel", {0.5f, 0.0f}, {600, 110}, {0, 60});
    panel->buttonPanel = buttons->AddComponent<CanvasGroup>();
    panel->menuButton = UiKit::MakeButton(buttons->transform(), "MainMenu", Localization::Text("Text/Versus/CONTINUE"),
                                          ButtonKind::Primary, {0.5f, 0.5f}, {270, 88}, {-145, 0});
    panel->menuButton->gameObject()->AddComponent<BotTarget>();
    panel->replayButton = UiKit::MakeButton(buttons->transform(), "Replay", Localization::Text("Text/Versus/REPLAY"),
                                            ButtonKind::Secondary, {0.5f, 0.5f}, {270, 88}, {145, 0});
    // The button sits inside the panel's own object tree, so the captured pointer is meant to live
    // as long as the button does.
    panel->menuButton->onClick.Add([panel] { panel->BackToMainMenu(); });
    panel->replayButton->onClick.Add([panel] { panel->Replay(); });
    // Above the title: the advert banner of this screen sits at the bottom.
    AddWatchLastGoalButton(root, dim->gameObject(), {0.5f, 1.0f}, {0, -8}, {300, 46});
    // Adding the component to an active object can run OnEnable before the widgets exist. This
    // flag makes such an early call return at once, so it may be set only when the layout is
    // complete.
    panel->built = true;
    // Left inactive, so that activating the panel after the match is what runs OnEnable with the
    // finished layout.
    dim->gameObject()->SetActive(false);
    return panel;
}

void ClassicOverPanel::OnEnable() {
    if (!built) return;
    _controller = dynamic_cast<ClassicModeController*>(GameController::share);
    if (!_controller) return;
    const GameSceneProfile* pf = _controller->sceneData;
    const int prize = pf ? pf->classicCfg.prize.num : 0;
    // The first counter is the amount shown in the pot, the second the amount shown at the winner.
    // With a prize of 500 they begin at 500 and 0.
    _t1 = prize;
    _t2 = 0;
    prizeMax = prize;
    // Chips waits until this reaches the number of chips, so it has to start from 0 or the wait
    // would end too early.
    _arrived = 0;
    _finished = false;
    if (auto* group = GetComponent<CanvasGroup>()) {
        group->alpha = 0.0f;
        DOFade(group, 1.0f, 0.5f)->OnComplete([this] { ShowWinner(); });
    }
    if (prizeText) prizeText->text = FormatN0(_t1);
    const bool win = _controller->IsPlayerWin();
    if (titleImage) {
        titleImage->text = Localization::Text(win ? "Text/Versus/VICTORY" : "Text/Versus/DEFEAT");
        titleImage->color = win ? UiColor::Coin : UiColor::TextSecondary;
    }
    if (sceneImage && pf) {
        sceneImage->sprite = Sprites::Find(pf->sp);
        sceneImage->color = sceneImage->sprite ? glm::vec4(1.0f) : UiColor::Track;
    }
    if (playerUI && _controller->playerShooter()) {
        const PlayerProfile& h = _controller->playerShooter()->playerPf;
        playerUI->SetPlayerInfo(h.name, h.lv, h.usingBall);
        // Both sides open with no prize and no tag, although the result is already known; Reveal
        // fills in the winner's side later.
        playerUI->SetPrize(0);
        playerUI->SetWin(false);
    }
    if (rivalUI) {
        const PlayerProfile& r = _controller->rivalProfile();
        rivalUI->SetPlayerInfo(r.name, r.lv, r.usingBall);
        rivalUI->SetPrize(0);
        rivalUI->SetWin(false);
    }
    if (expObj) expObj->SetActive(false);
    if (prizePanel) prizePanel->alpha = 0.0f;
    if (buttonPanel) {
        // Zero alpha only makes the buttons invisible. Switching their object off as well keeps
        // them from being pressed while the reveal runs.
        buttonPanel->alpha = 0.0f;
        buttonPanel->gameObject()->SetActive(false);
    }
    if (GameSDKManager::share) GameSDKManager::share->ShowBanner(true, false);
    // Raised as the screen opens, so listeners hear of the result before the winner is revealed
    // and before the experience is granted.
    PlayOutcome::resultShown.Raise("versus");
}

void ClassicOverPanel::ShowWinner() {
    if (!_controller) return;
    StartCoroutine(Reveal());
}

Routine ClassicOverPanel::Reveal() {
    if (prizePanel) DOFade(prizePanel, 1.0f, 0.5f);
    // Granted at the start of the reveal, though the line showing it appears only after the chips.
    // The level-up check further down relies on the experience having been added by then.
    const int exp = _controller->GrantExperience();
    if (expText) expText->text = "+" + std::to_string(exp) + " " + Localization::Text("Text/Versus/EXP");
    const bool win = _controller->IsPlayerWin();
    VSOverPlayerUI* winner = win ? playerUI : rivalUI;
    VSOverPlayerUI* loser = win ? rivalUI : playerUI;
    if (loser) loser->SetWin(false);
    if (winner) {
        DOScale(winner->transform(), 1.1f, 0.5f)->SetEase(Ease::OutBack);
        co_await WaitForSeconds(0.5f);
        winner->SetWin(true);
        // Waiting on the nested routine holds back the experience line and the buttons until the
        // last chip has landed.
        co_await Chips(winner);
    }
    if (expObj) expObj->SetActive(true);
    co_await WaitForSeconds(0.2f);
    if (chipParent) chipParent->gameObject()->SetActive(false);
    if (buttonPanel) {
        buttonPanel->gameObject()->SetActive(true);
        DOFade(buttonPanel, 1.0f, 0.5f);
    }
    co_await WaitForSeconds(0.5f);
    // A level-up from this match's experience has the screen to itself: no advert in front of it.
    LevelUpAssistant* levelUp = LevelUpAssistant::share;
    // Asked after the experience was granted, which is what can raise the level, and before
    // ShowLevelUp, which acts on the waiting level-up. Moving it past that call could let the
    // advert through.
    const bool levelUpWaiting = levelUp && levelUp->Waiting();
    if (!levelUpWaiting && GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(win ? 1 : 2);
    if (levelUp) levelUp->ShowLevelUp();
    // Set only when the whole reveal has run, at least half a second after the buttons began to
    // fade in.
    _finished = true;
}

Routine ClassicOverPanel::Chips(VSOverPlayerUI* winner) {
    for (int i = 0; i < chipsCount; ++i) {
        // The pot's number changes as a chip leaves and the winner's as one lands, so the two move
        // at different times while chips are in the air.
        _t1 = ChipCount::Leave(_t1, prizeMax, chipsCount);
        if (prizeText) prizeText->text = FormatN0(_t1);
        FlyChip(chipParent, chipBeginTrans, winner->ChipPos(), -50.0f, [this, winner] {
            // This runs on landing, while the loop may already have launched further chips. The
            // arrivals therefore need their own counters and cannot use the loop's index.
            _t2 = ChipCount::Arrive(_t2, prizeMax, chipsCount);
            winner->SetPrize(_t2);
            ++_arrived;
        });
        co_await WaitForSeconds(0.1f);
    }
    // The loop ends 0.1 seconds after the last launch, when chips can still be flying. With 13
    // chips the launches take about 1.3 seconds, and this then waits for the thirteenth landing.
    // With a count of 0 nothing is launched and the wait passes at once.
    co_await WaitUntil([this] { return _arrived >= chipsCount; });
}

void ClassicOverPanel::BackToMainMenu() {
    AudioAssistant::PlayButton();
    VersusScenes::GotoStartScene(MainMenuType::MAIN);
}

// Goes back to the menu's match panel and does not reload the court, so another match starts with
// a new rival search and its entry fee.
void ClassicOverPanel::Replay() {
    AudioAssistant::PlayButton();
    VersusScenes::GotoStartScene(MainMenuType::CLASSIC_MATCH);
}

}  // namespace swish

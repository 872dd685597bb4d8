/*
 * Writes match state into the on-screen widgets. The setters pass on the names, scores, gauges and
 * clock values they are given and keep no copy, while two per-frame hooks move the top bar out of
 * a banner's way and hold the rival's name plate over its hand. Widgets are checked for null
 * before use, so a partly built display still works. The only state kept here is the bar's two
 * positions and the flag that says which of them is in use.
 */
#include "versus/ClassicMatchUI.h"

#include "bridge/GameSDKManager.h"
#include "opponent/ShootAI.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "shooting/PlusScoreText.h"
#include "ui/UiKit.h"
#include "versus/MultiModeController.h"

namespace swish {

// Values outside the gauge are accepted: 1.3 fills the bar just as 1.0 does, and a negative value
// empties it.
void MpBar::SetProgress(float p) {
    if (bar) bar->SetFillAmount(std::clamp(p, 0.0f, 1.0f));
}

void ClassicModeMainUI::Start() {
    if (topUI) {
        // Both places are taken once, before the bar is ever moved, so repeated banners never add
        // up their shifts. A bar laid out at y 500 gets 400 as its lowered place.
        _topUiOriginPosition = topUI->transform()->localPosition;
        _topUiFixedPosition = _topUiOriginPosition - glm::vec3(0.0f, 100.0f, 0.0f);
    }
}

void ClassicModeMainUI::Update() {
    GameSDKManager* sdk = GameSDKManager::share;
    if (!sdk || !topUI) return;
    // A banner along the top pushes the bar down out of its way.
    if (sdk->HasBanner() && !_isShowBanner) {
        // The flag makes each branch run once per change of the banner state and not on every
        // frame.
        _isShowBanner = true;
        sdk->ShowBanner(true, true);
        topUI->transform()->localPosition = _topUiFixedPosition;
    } else if (!sdk->HasBanner() && _isShowBanner) {
        _isShowBanner = false;
        sdk->ShowBanner(false, true);
        topUI->transform()->localPosition = _topUiOriginPosition;
    }
}

void ClassicModeMainUI::LateUpdate() {
    // In any other game mode the cast gives null, the rival is null with it, and the plate is
    // hidden below.
    auto* match = dynamic_cast<MultiModeController*>(GameController::share);
    ShootAI* rival = match ? match->rivalShooter() : nullptr;
    if (!rivalPlate) return;
    // The projection is tested like a pointer because it is called below and may not be set.
    const bool show = rival && rival->ballParent && UiSystem::worldToScreen;
    if (rivalPlate->activeSelf() != show) rivalPlate->SetActive(show);
    if (!show) return;
    // Over the opponent's hand, where its ball waits; a flying ball leaves the plate behind.
    const glm::vec3 above = rival->ballParent->position() + glm::vec3(0.0f, 0.32f, 0.0f);
    if (auto* rt = rivalPlate->GetComponent<RectTransform>()) PlaceAtScreenPoint(rt, UiSystem::worldToScreen(above));
}

void ClassicModeMainUI::SetNames(const std::string& human, const std::string& rival) {
    if (playerUI && playerUI->nameLabel) playerUI->nameLabel->text = human;
    if (rivalUI && rivalUI->nameLabel) rivalUI->nameLabel->text = rival;
    if (rivalPlateName) rivalPlateName->text = rival;
}

void ClassicModeMainUI::SetHead(ShooterType who, const std::string& ballLook) {
    ClassicPlayerUI* ui = who == ShooterType::PLAYER ? playerUI : rivalUI;
    if (!ui || !ui->headImage) return;
    const std::string prefix = "Materials/Ball_";
    // Searching backwards from position 0 can match only at the very start. "Materials/Ball_4"
    // leaves "4" and so finds "Sprite/Ball_4"; a look without the prefix falls back to ball 1.
    const std::string id = ballLook.rfind(prefix, 0) == 0 ? ballLook.substr(prefix.size()) : "1";
    ui->headImage->sprite = Sprites::Find("Sprite/Ball_" + id);
    ui->headImage->color = ui->headImage->sprite ? glm::vec4(1.0f) : UiColor::Track;
}

void ClassicModeMainUI::SetCountDown(int n) {
    if (!countDownText) return;
    // Zero or less hides the number, so passing 0 ends the countdown.
    countDownText->gameObject()->SetActive(n > 0);
    if (n > 0) countDownText->text = std::to_string(n);
}

void ClassicModeMainUI::SetTime(int seconds) {
    if (!timeLabel) return;
    timeLabel->text = std::to_string(seconds);
    timeLabel->color = seconds < 6 ? UiColor::Warning : UiColor::Text;
}

void ClassicModeMainUI::SetScore(ShooterType who, int score) {
    ClassicPlayerUI* ui = who == ShooterType::PLAYER ? playerUI : rivalUI;
    if (ui && ui->scorelabel) ui->scorelabel->text = std::to_string(score);
}

void ClassicModeMainUI::SetMP(ShooterType who, float mp, bool fire) {
    ClassicPlayerUI* ui = who == ShooterType::PLAYER ? playerUI : rivalUI;
    if (!ui) return;
    // The gauge value runs from 0 to 100 while the bar takes a fraction: 45 fills it to 0.45.
    if (ui->mpBar) ui->mpBar->SetProgress(mp / 100.0f);
    if (ui->fire && ui->fire->activeSelf() != fire) ui->fire->SetActive(fire);
}

void ClassicModeMainUI::PopGoal(ShooterType who, GoalType type, int points) {
    PlusScoreText* pop = goalScoreText[who == ShooterType::PLAYER ? 0 : 1];
    if (!pop) return;
    // Switching off and on enables the object afresh even if the last points are still floating.
    // The new score is set in between, so it is in place when the object comes back.
    pop->gameObject()->SetActive(false);
    pop->SetScore(points, type);
    pop->gameObject()->SetActive(true);
}

void ClassicModeMainUI::ShowBonusTip() {
    if (!bonusShowTip) return;
    bonusShowTip->SetActive(false);
    bonusShowTip->SetActive(true);
}

void ClassicModeMainUI::ShowOverTimeTip() {
    if (!overTimeTip) return;
    overTimeTip->SetActive(false);
    overTimeTip->SetActive(true);
}

void ScorePanel::SetScore(int ps, int cs) {
    // Equal scores count as not won: 7 to 7 gives the losing title and leaves both numbers in the
    // plain colour.
    const bool win = ps > cs;
    if (title) title->text = Localization::Text(std::string("Text/Universal/") + (win ? "YOU WIN!" : "YOU LOSE!"));
    if (playerScore) {
        playerScore->text = std::to_string(ps);
        playerScore->color = ps > cs ? UiColor::Coin : UiColor::Text;
    }
    if (rivalScore) {
        rivalScore->text = std::to_string(cs);
        rivalScore->color = cs > ps ? UiColor::Coin : UiColor::Text;
    }
}

}  // namespace swish

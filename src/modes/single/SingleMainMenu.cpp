/*
 * Keeps the in-match header in step with the match. Start picks the panels once from the mode's
 * type, and Update then polls the controller, its player and the hoop every frame. It holds no
 * match state of its own, and the pause button hands over to PausePanel.
 */
#include "modes/single/SingleMainMenu.h"

#include "modes/single/SingleModeController.h"
#include "modes/single/SingleScreenText.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/UserData.h"
#include "shooting/HoopCore.h"
#include "shooting/PausePanel.h"
#include "ui/UiKit.h"

namespace swish {

using single_screen::Grouped;
using single_screen::T;

void SingleMainMenu::Start() {
    const SingleModeController* c = CurrentSingleController();
    const SingleType type = c ? c->singleType() : SingleType::NONE;
    // Modes outside this list, and a missing controller, get the ball panel instead of the time
    // panel.
    const bool timed = type == SingleType::TIME_ATTACK || type == SingleType::THREE_POINT || type == SingleType::CHALLENGE;
    if (_timePanel) _timePanel->SetActive(timed);
    if (_targetPanel) _targetPanel->SetActive(type == SingleType::CHALLENGE);
    if (_ballPanel) _ballPanel->SetActive(!timed);
    if (_nameText) _nameText->text = UserData::share ? UserData::share->PlayerName() : "";
}

void SingleMainMenu::Update() {
    const SingleModeController* c = CurrentSingleController();
    if (!c || !c->player()) return;
    const GamePlayer& p = *c->player();
    if (_scoreText) _scoreText->text = Grouped(p.score);
    // The meter is scaled from 100 to the bar's 0 to 1, so an MP of 25 fills a quarter.
    if (_fireBar) _fireBar->SetFillAmount(p.MP() / 100.0f);
    // Switched only when the state differs, so the mark is not set again every frame.
    if (_fireMark && _fireMark->activeSelf() != p.IsFire()) _fireMark->SetActive(p.IsFire());
    if (_timeText) _timeText->color = c->LeftTime() <= 5 ? UiColor::Warning : UiColor::Text;
    const HoopCore* hoop = HoopCore::share;
    const bool show = hoop && hoop->IsBonusShow() && hoop->BonusType() != HoopBonusType::NONE;
    if (_hoopBonus && _hoopBonus->activeSelf() != show) _hoopBonus->SetActive(show);
    if (show && _hoopBonusText) {
        const int v = hoop->BonusValue();
        switch (hoop->BonusType()) {
            case HoopBonusType::SCORE: _hoopBonusText->text = "+" + std::to_string(v) + " " + T("PTS"); break;
            case HoopBonusType::BALL: _hoopBonusText->text = "+" + std::to_string(v) + " " + T("BALL"); break;
            case HoopBonusType::TIME: _hoopBonusText->text = "+" + std::to_string(v) + " " + T("SEC"); break;
            case HoopBonusType::NONE: break;
        }
    }
    if (_pauseButton) {
        // The start flag is set when the countdown ends, so the button stays off until then and
        // again while paused.
        const bool canPause = c->IsGameStarted() && !c->IsPause();
        if (_pauseButton->interactable != canPause) UiKit::SetInteractable(_pauseButton, canPause);
    }
}

void SingleMainMenu::OpenPause() {
    if (CurrentSingleController()) PausePanel::Pause();
}

}  // namespace swish

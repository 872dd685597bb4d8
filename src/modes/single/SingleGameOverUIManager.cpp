/*
 * Shows the result of a finished match: statistics, shot chart, reward and a title that depends on
 * how it ended. OnEnable settles the record and decides on the high-score tag, which MoveEnd
 * reveals a moment later.
 */
#include "modes/single/SingleGameOverUIManager.h"

#include "bridge/GameSDKManager.h"
#include "modes/single/SingleModeController.h"
#include "modes/single/SingleScreenText.h"
#include "modes/single/SingleUIManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "player/ShotChartView.h"
#include "session/GameGlobal.h"

namespace swish {

using single_screen::FillStatistics;
using single_screen::Grouped;
using single_screen::T;

void SingleGameOverUIManager::OnEnable() {
    SingleModeController* c = CurrentSingleController();
    if (!c || !c->player()) return;
    if (_highScoreTag) _highScoreTag->SetActive(false);
    const int score = c->player()->score;
    const int best = GameManager::share ? GameManager::share->GetSingleRecord(c->singleType()) : 0;
    if (GameManager::share && score > best) GameManager::share->SingleRecordFlush(c->singleType(), score);
    // The record may already hold this score, because the controller's GameOver stores it too.
    // With an old record of 40 and a score of 55, best can read 55 here, so >= keeps the tag. It
    // also tags an equalled record, but not a score of 0.
    _highScore = score > 0 && score >= best;
    FillStatistics(_infoTexts, *c);
    if (_shotChart) _shotChart->Show(c->player()->matchChart());
    if (_rewardText) _rewardText->text = Grouped(c->GetReward());
    if (_titleText) _titleText->text = c->isTimeOut() && c->IsTimeLimited() ? T("TIME UP!") : T("GAME OVER");
    if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(2);
    // The entry animation takes a quarter of a second.
    Tweens::DelayedCall(0.3f, [this, alive = std::weak_ptr<bool>(lifeToken())] {
        if (!alive.expired()) MoveEnd();
    });
}

void SingleGameOverUIManager::MoveEnd() {
    if (_highScore && _highScoreTag) _highScoreTag->SetActive(true);
}

void SingleGameOverUIManager::Home() { SingleUIManager::GotoStartScene(MainMenuType::MAIN); }

void SingleGameOverUIManager::Replay() {
    if (SingleModeController* c = CurrentSingleController()) c->StartGame();
}

}  // namespace swish

/*
 * Fills the challenge ladder's screen from the controller's state each time it is enabled, then
 * passes play, retry and reset presses back to that controller. OnEnable resets the cards, texts
 * and menus before the state's branch turns on what it needs. A passed level goes on in the
 * SlideToNext coroutine and a failed one in a delayed call, so their menus come up seconds later.
 * The level shown after the slide is only a preview: the ladder moves when Play calls NextLevel.
 */
#include "modes/single/ChallengeUIManager.h"

#include "bridge/GameSDKManager.h"
#include "modes/single/ChallengeController.h"
#include "modes/single/ChallengeScorePage.h"
#include "modes/single/SingleScreenText.h"
#include "modes/single/SingleUIManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "session/GameGlobal.h"

namespace swish {

using single_screen::Grouped;
using single_screen::T;

// The cast gives null when another mode's controller is current or none is, so each caller checks
// the result before use.
ChallengeController* ChallengeUIManager::Controller() const {
    return dynamic_cast<ChallengeController*>(GameController::share);
}

void ChallengeUIManager::CloseButtons() {
    for (GameObject* m : {_menu1.get(), _menu2.get(), _menu3.get(), _menu4.get()})
        if (m) m->SetActive(false);
}

void ChallengeUIManager::OnEnable() {
    // Listed before the early return below, so OnDisable has the same objects to hide even when no
    // challenge is running.
    _hideOnDisable = {_menu1, _menu2, _menu3, _menu4, _checkpointMark};
    ChallengeController* c = Controller();
    if (!c || !c->player()) return;
    CloseButtons();
    _videoOffered = false;
    if (_checkpointMark) _checkpointMark->SetActive(false);
    if (_rewardLine) _rewardLine->SetActive(false);
    if (_hintText) _hintText->gameObject()->SetActive(false);
    if (_checkpointText) _checkpointText->text.clear();
    const int level = c->currentLevel();
    const int score = c->player()->score;
    auto place = [](ChallengeScorePage* card, float x) {
        if (card) card->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {190, 220}, {x, 0});
    };
    // Placed again on every enable, because SlideToNext leaves the cards shifted by one k_CardStep
    // of 220. After a slide the x values -110, 110 and 330 become -330, -110 and 110, so the score
    // and the next target take over the first two places.
    place(_targetCard, -110.0f);
    place(_scoreCard, 110.0f);
    place(_nextCard, 330.0f);
    if (_targetCard) _targetCard->Show(T("TARGET"), c->TargetScore());
    if (_scoreCard) _scoreCard->Show(T("YOUR SCORE"), score);
    if (_targetCard) _targetCard->SetTags(false, false, false);
    if (_scoreCard) _scoreCard->SetTags(false, false, false);
    if (_nextCard) _nextCard->gameObject()->SetActive(false);
    if (_levelText) _levelText->text = T("LEVEL") + " " + std::to_string(level);
    GameSDKManager* sdk = GameSDKManager::share;
    switch (c->state()) {
        case ChallengeState::NEW:
        case ChallengeState::CONTINUE:
            if (_titleText) _titleText->text = c->state() == ChallengeState::NEW ? T("CHALLENGE") : T("WELCOME BACK");
            if (_hintText) {
                _hintText->gameObject()->SetActive(true);
                _hintText->text = T("CHALLENGE HINT");
            }
            if (c->state() == ChallengeState::NEW && _menu1) _menu1->SetActive(true);
            if (c->state() == ChallengeState::CONTINUE && _menu2) _menu2->SetActive(true);
            break;
        case ChallengeState::SUCCESS:
            if (_titleText) _titleText->text = T("LEVEL PASSED");
            if (_scoreCard) _scoreCard->SetTags(true, false, false);
            if (_nextCard) {
                _nextCard->gameObject()->SetActive(true);
                _nextCard->Show(T("NEXT TARGET"), c->GetTarget(level + 1));
                _nextCard->SetTags(false, false, false);
            }
            if (_rewardLine) _rewardLine->SetActive(true);
            if (_rewardText) _rewardText->text = "+" + Grouped(c->GetReward());
            if (sdk) sdk->ShowPauseInterstitial(1);
            StartCoroutine(SlideToNext());
            break;
        case ChallengeState::FAILED: {
            if (_titleText) _titleText->text = T("LEVEL FAILED");
            if (_targetCard) _targetCard->SetTags(false, true, false);
            if (_checkpointText)
                _checkpointText->text = T("CHECKPOINT") + " " + T("LEVEL") + " " + std::to_string(c->CheckpointLevel());
            // One retry control is shown: the video when one is ready and relives are left,
            // otherwise cash. RetryLevel reads this flag later.
            _videoOffered = sdk && sdk->HasVideo() && !c->IsVideoReliveMax();
            if (_retryVideo) _retryVideo->SetActive(_videoOffered);
            if (_retryCash) _retryCash->SetActive(!_videoOffered);
            if (_retryCostText) _retryCostText->text = std::to_string(k_ReliveCost);
            if (sdk) sdk->ShowPauseInterstitial(2);
            // The failure menu waits two seconds. The call can outlive this screen, so the token
            // is tested before any member is touched, and a screen that is disabled by then keeps
            // its menu hidden.
            Tweens::DelayedCall(2.0f, [this, alive = std::weak_ptr<bool>(lifeToken())] {
                if (!alive.expired() && isActiveAndEnabled() && _menu3) _menu3->SetActive(true);
            });
            break;
        }
    }
}

// Waits two seconds, slides for half a second, then tags the next card and offers the menu.
// Disabling the screen stops it at whichever wait it has reached.
Routine ChallengeUIManager::SlideToNext() {
    _sliding = true;
    co_await WaitForSeconds(2.0f);
    ChallengeController* c = Controller();
    if (c && _levelText) _levelText->text = T("LEVEL") + " " + std::to_string(c->currentLevel() + 1);
    for (ChallengeScorePage* card : {_targetCard, _scoreCard, _nextCard}) {
        if (!card) continue;
        auto* r = card->GetComponent<RectTransform>();
        DOAnchorPos(r, r->anchoredPosition() - glm::vec2(k_CardStep, 0.0f), 0.5f);
    }
    co_await WaitForSeconds(0.5f);
    if (_nextCard) _nextCard->SetTags(false, false, true);
    // The mark appears when the coming level is a multiple of five: after level 4 the test is 5 %
    // 5 == 0 and it shows, after level 5 it is 6 % 5 == 1 and it does not.
    if (c && _checkpointMark) _checkpointMark->SetActive((c->currentLevel() + 1) % 5 == 0);
    if (_menu4) _menu4->SetActive(true);
    _sliding = false;
}

void ChallengeUIManager::OnDisable() {
    StopAllCoroutines();
    // A stopped coroutine never reaches its own reset, so the flag is cleared here.
    _sliding = false;
    for (const Weak<GameObject>& w : _hideOnDisable)
        if (w) w->SetActive(false);
}

void ChallengeUIManager::Play() {
    ChallengeController* c = Controller();
    if (!c) return;
    if (c->state() == ChallengeState::SUCCESS) c->NextLevel();
    else c->StartLevel();
}

void ChallengeUIManager::ReturnLevel() {
    if (ChallengeController* c = Controller()) c->ReturnLevel();
}

void ChallengeUIManager::ResetGame() {
    if (ChallengeController* c = Controller()) c->ResetLevel();
}

void ChallengeUIManager::RetryLevel() {
    ChallengeController* c = Controller();
    // The video choice answers through the watched video; the hidden cash choice pays nothing.
    if (!c || _videoOffered) return;
    c->PayRetry(k_ReliveCost);
}

void ChallengeUIManager::RetryVideo() {
    if (GameSDKManager::share) GameSDKManager::share->ShowVideo(VideoForSomething::STAGE_RELIVE);
}

void ChallengeUIManager::GoStartMenu() { SingleUIManager::GotoStartScene(MainMenuType::MAIN); }

}  // namespace swish

#include "modes/single/SingleExtraUIManager.h"

#include <algorithm>

#include "bridge/GameSDKManager.h"
#include "modes/single/SingleModeController.h"
#include "modes/single/SingleScreenText.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/store/ShopManager.h"

namespace swish {

using single_screen::T;

void SingleExtraUIManager::OnEnable() {
    _answered = false;
    _wantedStore = false;
    GameSDKManager* sdk = GameSDKManager::share;
    if (sdk) sdk->CheckHasVideo();
    const SingleModeController* c = CurrentSingleController();
    if (_costText) _costText->text = std::to_string(_extraCost);
    _updateTime = _stayTime;
    if (_progressImage) _progressImage->SetFillAmount(1.0f);
    _videoShown = sdk && sdk->HasVideo() && c && !c->IsVideoReliveMax();
    if (_videoImage) _videoImage->SetActive(_videoShown);
    // While a video is the offer, the cash choice is hidden.
    if (_useText) _useText->SetActive(!_videoShown);
    if (_costBg) _costBg->SetActive(!_videoShown);
    if (_extraText && c) {
        const int extra = c->IsTimeLimited() ? c->_extraTime : c->_extraBall;
        _extraText->text = "+" + std::to_string(extra) + " " + (c->IsTimeLimited() ? T("SECONDS") : T("BALLS"));
    }
    StartCoroutine(Timer(0.05f));
}

void SingleExtraUIManager::OnDisable() { StopAllCoroutines(); }

Routine SingleExtraUIManager::Timer(float dt) {
    while (true) {
        co_await WaitForSeconds(dt);
        if (ShopManager::share && ShopManager::share->ShopIsShowing()) continue;
        _updateTime -= dt;
        if (_progressImage) _progressImage->SetFillAmount(std::max(_updateTime, 0.0f) / _stayTime);
        if (_updateTime <= 0.0f) break;
    }
    NoUse();
}

void SingleExtraUIManager::Use() {
    SingleModeController* c = CurrentSingleController();
    // The video choice answers through the watched video; the hidden cash choice pays nothing.
    if (!c || _answered || _videoShown) return;
    _answered = true;
    StopAllCoroutines();
    if (c->PayRelive(_extraCost)) return;
    // Short of cash: the cash store is open over the offer, whose countdown waits while it shows.
    _answered = false;
    _wantedStore = true;
    if (_titleText) _titleText->text = T("NOT ENOUGH CASH");
    StartCoroutine(Timer(0.05f));
}

void SingleExtraUIManager::NoUse() {
    if (_answered) return;
    _answered = true;
    StopAllCoroutines();
    if (SingleModeController* c = CurrentSingleController()) c->GameOver();
}

void SingleExtraUIManager::Video() {
    if (_answered || !_videoShown || !GameSDKManager::share) return;
    // The countdown waits while the video plays; a watched video relives through the controller.
    StopAllCoroutines();
    GameSDKManager::share->ShowVideo(VideoForSomething::STAGE_RELIVE);
}

}  // namespace swish

/*
 * Builds the canvas of a single match and runs its screens: header, pause, relive offer, result,
 * challenge ladder and missions. SingleUIManager::Create builds the screens closed, and Wire hands
 * them to each controller, which opens them as the match goes on. A screen fills itself in
 * OnEnable from the controller that is current at that moment, and its buttons call back into that
 * controller or leave through GotoStartScene. The header is different: it reads the controller in
 * every frame.
 */
#include "modes/single/SingleScreens.h"

#include <algorithm>

#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "journey/LevelLauncher.h"
#include "journey/LevelTargetPanel.h"
#include "modes/single/ChallengeController.h"
#include "modes/single/SingleModelController.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiTweens.h"
#include "player/Money.h"
#include "player/ShotChartView.h"
#include "player/UserData.h"
#include "player/store/ShopManager.h"
#include "session/GameGlobal.h"
#include "session/GameSceneManager.h"
#include "shooting/GoalReplay.h"
#include "shooting/HoopCore.h"
#include "shooting/PausePanel.h"
#include "shooting/PlusScoreText.h"
#include "shooting/ScoreAnimate.h"
#include "ui/PanelManager.h"
#include "ui/SafeArea.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

std::string T(const std::string& key) { return Localization::Text("Text/Single/" + key); }

// The sign is taken off first and put back at the end, so that only digits are counted: -1234567
// has 7 digits, gets commas where 6 and 3 are left, and comes out as -1,234,567. The i > 0 test
// keeps 123 from starting with a comma.
std::string Grouped(int n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

// A screen: a panel object that starts closed, with the standard open and close animation.
GameObject* Screen(Transform* root, const std::string& name, bool dim = true) {
    // The object fills the root, and dim puts a layer between the court and the content. The
    // header goes without it, as the court has to stay clear during play.
    GameObject* go = UiKit::Fill(root, name);
    if (dim) UiKit::Dim(go->transform());
    go->AddComponent<Animator>()->controller = AnimatorController::PanelOpenClose();
    go->AddComponent<UiScreen>();  // the report names the screen on top by its object's name
    // Closed before the caller adds the screen's own component, so that its OnEnable runs on
    // opening, when Create has filled its fields, and not in the middle of the build.
    go->SetActive(false);
    return go;
}

Button* Btn(Transform* parent, const std::string& name, const std::string& label, ButtonKind kind, glm::vec2 pos,
            glm::vec2 size = {360, 88}) {
    return UiKit::MakeButton(parent, name, label, kind, {0.5f, 0.5f}, size, pos);
}

// A control the computer hand presses when it plays a match to its end.
void BotPress(Button* b, int priority) { b->gameObject()->AddComponent<BotTarget>()->priority = priority; }

// The listener takes f over and keeps it. The sound starts before f runs, because f may close this
// screen or load another scene.
void OnClick(Button* b, std::function<void()> f) {
    b->onClick.Add([f = std::move(f)] {
        AudioAssistant::PlayButton();
        f();
    });
}

// The eight statistics as rows of a caption and a number; text 0 is the big score above them.
std::array<Text*, 8> StatisticRows(Transform* box, float top) {
    // The captions follow the order of SingleStatistics, and Fill pairs texts and values by index,
    // so both lists have to change together. Caption 0 is not drawn, as the big score stands
    // without one.
    static const std::array<const char*, 8> captions = {"SCORE", "BEST",     "SHOTS",  "GOALS",
                                                        "CLEAN", "ACCURACY", "POINTS", "COMBO"};
    std::array<Text*, 8> texts{};
    texts[0] = UiKit::Label(box, "Score", "0", UiType::Score, {0.5f, 1}, {480, 70}, {0, top}, TextAnchor::MiddleCenter,
                            UiColor::Text, true);
    for (int i = 1; i < 8; ++i) {
        // Rows are 40 apart below the score: with top = -90, row 1 is at -90 - 70 - 40 = -200 and
        // row 7 at -440.
        const float y = top - 70.0f - 40.0f * static_cast<float>(i);
        UiKit::Label(box, std::string("Caption") + std::to_string(i), T(captions[i]), UiType::Small, {0.5f, 1},
                     {220, 36}, {-110, y}, TextAnchor::MiddleLeft, UiColor::TextSecondary);
        texts[i] = UiKit::Label(box, std::string("Value") + std::to_string(i), "0", UiType::Body, {0.5f, 1}, {220, 36},
                                {110, y}, TextAnchor::MiddleRight, UiColor::Text, true);
    }
    return texts;
}

void Fill(const std::array<Text*, 8>& texts, const SingleModelController& c) {
    const auto values = SingleStatistics(c);
    for (int i = 0; i < 8; ++i)
        if (texts[i]) texts[i]->text = values[i];
}

ChallengeScorePage* Card(Transform* parent, const std::string& name, glm::vec2 pos) {
    UiImage* bg = UiKit::Shape(parent, name, {0.5f, 0.5f}, {190, 220}, UiColor::Background, 24.0f, pos);
    bg->outlineWidth = 2.0f;
    bg->outlineColor = UiColor::Track;
    auto* card = bg->gameObject()->AddComponent<ChallengeScorePage>();
    Transform* t = bg->transform();
    card->_captionText = UiKit::Label(t, "Caption", "", UiType::Small, {0.5f, 1}, {180, 34}, {0, -14},
                                      TextAnchor::MiddleCenter, UiColor::TextSecondary);
    card->_scoreText = UiKit::Label(t, "Score", "0", UiType::Score, {0.5f, 0.5f}, {180, 70}, {0, 0},
                                    TextAnchor::MiddleCenter, UiColor::Text, true);
    // The three tags share one place at the bottom of the card, and the callers of SetTags show
    // one at most. Each starts hidden.
    auto tag = [t](const char* name, const std::string& text, glm::vec4 colour) {
        UiImage* img = UiKit::Shape(t, name, {0.5f, 0}, {160, 40}, colour, 18.0f, {0, 16});
        UiKit::FillLabel(img->transform(), text, UiType::Small, true);
        img->gameObject()->SetActive(false);
        return img->gameObject();
    };
    card->_successTag = tag("Success", T("PASSED"), UiColor::Success);
    card->_failTag = tag("Fail", T("FAILED"), UiColor::Warning);
    card->_newTag = tag("New", T("NEXT"), UiColor::Primary);
    return card;
}

}  // namespace

SingleModelController* CurrentSingleController() { return dynamic_cast<SingleModelController*>(GameController::share); }

// Builds the strings in the order the rows are drawn. Without a player the match's own numbers are
// 0, and without a GameManager the record counts as 0.
std::array<std::string, 8> SingleStatistics(const SingleModelController& c) {
    std::array<std::string, 8> v;
    const GamePlayer* p = c.player();
    const int score = p ? p->score : 0;
    const int shots = p ? p->shots : 0;
    const int goals = p ? p->goals : 0;
    const int best = GameManager::share ? GameManager::share->GetSingleRecord(c.singleType()) : 0;
    v[0] = Grouped(score);
    // The saved record may be behind this match: with 30 saved and 45 scored so far, the pause
    // screen shows 45 as the best.
    v[1] = Grouped(std::max(best, score));
    v[2] = std::to_string(shots);
    v[3] = std::to_string(goals);
    v[4] = std::to_string(p ? p->clearGoals : 0);
    // Whole-number division drops the fraction, so 2 goals from 3 shots give 200 / 3 = 66%. The
    // test keeps a match without shots from dividing by zero.
    v[5] = std::to_string(shots > 0 ? goals * 100 / shots : 0) + "%";
    v[6] = Grouped(score);
    v[7] = std::to_string(p ? p->maxCombo : 0);
    return v;
}

// ---------------------------------------------------------------------------------------------
// Selector

GameObject* ModelSelectController::ControllerFor(SingleType type) const {
    // Maps each type to the object that SingleScene built for it. The switch has no default, so a
    // compiler can warn when a new type is left out. NONE leads to null, and then no controller
    // wakes.
    switch (type) {
        case SingleType::CHALLENGE: return _challengeController;
        case SingleType::ARCADE: return _arcadeController;
        case SingleType::TIME_ATTACK: return _timeattackController;
        case SingleType::NOT_MISS: return _notmissController;
        case SingleType::FREE_THROW: return _freethrowController;
        case SingleType::THREE_POINT: return _3PointController;
        case SingleType::NONE: break;
    }
    return nullptr;
}

// Runs when SingleScene activates the selector, after the controller fields are set. The
// controller objects are inactive themselves, so waking the selector starts none of them until
// this method picks one.
void ModelSelectController::OnEnable() {
    const SingleType type = GameManager::share ? GameManager::share->singleModeType : SingleType::NONE;
    if (GameObject* go = ControllerFor(type)) go->SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// Header

void SingleMainMenu::Start() {
    const SingleModelController* c = CurrentSingleController();
    const SingleType type = c ? c->singleType() : SingleType::NONE;
    // The clock and ball chips stand in the same place in the bar, so one of them is shown and the
    // other hidden. This list has to agree with the variants' IsTimeLimited, or the header would
    // show the wrong limit.
    const bool timed = type == SingleType::TIME_ATTACK || type == SingleType::THREE_POINT || type == SingleType::CHALLENGE;
    if (_timePanel) _timePanel->SetActive(timed);
    if (_targetPanel) _targetPanel->SetActive(type == SingleType::CHALLENGE);
    if (_ballPanel) _ballPanel->SetActive(!timed);
    if (_nameText) _nameText->text = UserData::share ? UserData::share->PlayerName() : "";
}

// Reads the match in every frame rather than listening for changes. The time and ball numbers are
// not written here: Wire gives those texts to the controller, and this method sets only the colour
// of the time.
void SingleMainMenu::Update() {
    const SingleModelController* c = CurrentSingleController();
    if (!c || !c->player()) return;
    const GamePlayer& p = *c->player();
    if (_scoreText) _scoreText->text = Grouped(p.score);
    if (_fireBar) _fireBar->SetFillAmount(p.MP() / 100.0f);
    // The state is compared first, so SetActive is called only when it changes and not in every
    // frame. The bonus chip and the pause button below are handled in the same way.
    if (_fireMark && _fireMark->activeSelf() != p.IsFire()) _fireMark->SetActive(p.IsFire());
    // The last five seconds, 5 itself included, are marked in the warning colour. A relive that
    // brings the clock above 5 restores the normal colour in the next frame.
    if (_timeText) _timeText->color = c->LeftTime() <= 5 ? UiColor::Warning : UiColor::Text;
    const HoopCore* hoop = HoopCore::share;
    // The chip needs both a display that is up and a bonus to name. When show is true, hoop is not
    // null, which the block that writes the text relies on.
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
        const bool canPause = c->IsGameStarted() && !c->IsPause();
        if (_pauseButton->interactable != canPause) UiKit::SetInteractable(_pauseButton, canPause);
    }
}

// Only asks for the pause. PausePanel then calls the show function set in Create, which opens the
// pause screen, so the screen is not opened from here.
void SingleMainMenu::OpenPause() {
    if (CurrentSingleController()) PausePanel::Pause();
}

// ---------------------------------------------------------------------------------------------
// Pause

void SinglePauseUIManager::OnEnable() {
    SingleModelController* c = CurrentSingleController();
    if (!c) return;
    Fill(_infoTexts, *c);
    // The screen usually opens because of a pause; when something opens it directly, the match is
    // paused here. The test keeps the usual path from pausing a second time.
    if (!c->IsMatchPaused()) PausePanel::Pause();
    if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(0);
}

void SinglePauseUIManager::Continue() { PausePanel::Resume(); }

void SinglePauseUIManager::Home() {
    PausePanel::Quit(MainMenuType::MAIN, [] { SingleUIManager::GotoStartScene(MainMenuType::MAIN); });
}

// The pause is lifted before the retry, as the new match could otherwise begin paused with this
// screen still open. The 1 tells Retry that the call comes from the pause screen.
void SinglePauseUIManager::Replay() {
    SingleModelController* c = CurrentSingleController();
    if (!c) return;
    PausePanel::Resume();
    c->Retry(1);
}

// ---------------------------------------------------------------------------------------------
// Relive offer

void SingleExtraUIManager::OnEnable() {
    // Both flags are cleared on each opening, because the same screen object serves one offer
    // after another.
    _answered = false;
    _wantedStore = false;
    GameSDKManager* sdk = GameSDKManager::share;
    if (sdk) sdk->CheckHasVideo();
    const SingleModelController* c = CurrentSingleController();
    if (_costText) _costText->text = std::to_string(_extraCost);
    // The offer starts with its full time. Later stops keep what is left in _updateTime, so only a
    // fresh opening gives the whole wait again.
    _updateTime = _stayTime;
    if (_progressImage) _progressImage->SetFillAmount(1.0f);
    // Decided once, on opening: a video needs the SDK, an available video and a match below its
    // limit of video relives. Use and Video test this stored answer, so the choice does not switch
    // while the offer is up.
    _videoShown = sdk && sdk->HasVideo() && c && !c->IsVideoReliveMax();
    if (_videoImage) _videoImage->SetActive(_videoShown);
    // While a video is the offer, the cash choice is hidden.
    if (_useText) _useText->SetActive(!_videoShown);
    if (_costBg) _costBg->SetActive(!_videoShown);
    if (_extraText && c) {
        // The amount comes from the controller, so the text names what this variant's relive
        // gives: with _extraTime at 15 a variant with a clock shows +15 and the unit for seconds.
        const int extra = c->IsTimeLimited() ? c->_extraTime : c->_extraBall;
        _extraText->text = "+" + std::to_string(extra) + " " + (c->IsTimeLimited() ? T("SECONDS") : T("BALLS"));
    }
    StartCoroutine(Timer(0.05f));
}

// A closed offer must not go on counting, or it could still end the match through NoUse after a
// relive.
void SingleExtraUIManager::OnDisable() { StopAllCoroutines(); }

// Counts the offer down in steps of dt. With the default stay of 5 seconds and steps of 0.05 that
// is about a hundred steps. When the time is used up the offer counts as refused.
Routine SingleExtraUIManager::Timer(float dt) {
    while (true) {
        co_await WaitForSeconds(dt);
        // The wait comes first in the loop, so this continue still gives way to the rest of the
        // game. It skips only the subtraction, and the time left is kept while the player is in
        // the store.
        if (ShopManager::share && ShopManager::share->ShopIsShowing()) continue;
        _updateTime -= dt;
        // The last step can take the time below zero, so the share is held at 0. With 2.5 of 5
        // seconds left the bar is half full.
        if (_progressImage) _progressImage->SetFillAmount(std::max(_updateTime, 0.0f) / _stayTime);
        if (_updateTime <= 0.0f) break;
    }
    NoUse();
}

// Pays with cash. _answered is set and the countdown stopped before the payment, so a second press
// or the end of the countdown cannot answer the same offer while it is being settled.
void SingleExtraUIManager::Use() {
    SingleModelController* c = CurrentSingleController();
    // The video choice answers through the watched video; the hidden cash choice pays nothing.
    if (!c || _answered || _videoShown) return;
    _answered = true;
    StopAllCoroutines();
    if (c->PayRelive(_extraCost)) return;
    // Short of cash: the cash store is open over the offer, whose countdown waits while it shows.
    _answered = false;
    _wantedStore = true;
    if (_titleText) _titleText->text = T("NOT ENOUGH CASH");
    // The countdown goes on from the time left and not from the start: an offer with 2 seconds
    // left when Use was pressed still has 2 after the store closes.
    StartCoroutine(Timer(0.05f));
}

// Both the button and the end of the countdown come here. The flag lets the first answer win, so
// one offer does not call GameOver twice.
void SingleExtraUIManager::NoUse() {
    if (_answered) return;
    _answered = true;
    StopAllCoroutines();
    if (SingleModelController* c = CurrentSingleController()) c->GameOver();
}

// Works only when the video is the choice on offer. _answered stays false, because the video has
// only been asked for at this point and nothing has been decided yet.
void SingleExtraUIManager::Video() {
    if (_answered || !_videoShown || !GameSDKManager::share) return;
    // The countdown waits while the video plays; a watched video relives through the controller.
    StopAllCoroutines();
    GameSDKManager::share->ShowVideo(VideoForSomething::STAGE_RELIVE);
}

// ---------------------------------------------------------------------------------------------
// Result

void SingleGameOverUIManager::OnEnable() {
    SingleModelController* c = CurrentSingleController();
    if (!c || !c->player()) return;
    if (_highScoreTag) _highScoreTag->SetActive(false);
    const int score = c->player()->score;
    const int best = GameManager::share ? GameManager::share->GetSingleRecord(c->singleType()) : 0;
    // The controller's GameOver stores a new best as well. When it has done so, the score is no
    // longer above the record and this line does nothing.
    if (GameManager::share && score > best) GameManager::share->SingleRecordFlush(c->singleType(), score);
    // best was read before the flush above and may already hold this score, which is why >= is
    // used: with 45 stored by GameOver and a score of 45 the match still counts as a record. A
    // score of 0 never does.
    _highScore = score > 0 && score >= best;
    Fill(_infoTexts, *c);
    if (_shotChart) _shotChart->Show(c->player()->matchChart());
    if (_rewardText) _rewardText->text = Grouped(c->GetReward());
    // TIME UP! needs both a limit that has run out and a variant with a clock. Running out of
    // balls ends with GAME OVER.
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

// Starts the match over directly. The screen is not closed here: StartGame leads to Play, which
// closes the open sub-panel.
void SingleGameOverUIManager::Replay() {
    if (SingleModelController* c = CurrentSingleController()) c->StartGame();
}

// ---------------------------------------------------------------------------------------------
// Challenge ladder

void ChallengeScorePage::Show(const std::string& caption, int score) {
    if (_captionText) _captionText->text = caption;
    if (_scoreText) _scoreText->text = Grouped(score);
}

void ChallengeScorePage::SetTags(bool success, bool fail, bool isNew) {
    if (_successTag) _successTag->SetActive(success);
    if (_failTag) _failTag->SetActive(fail);
    if (_newTag) _newTag->SetActive(isNew);
}

// The ladder needs calls that only ChallengeController has, so it casts to that type. In another
// variant the result is null, and the methods that ask for it do nothing.
ChallengeController* ChallengeUIManager::Controller() const {
    return dynamic_cast<ChallengeController*>(GameController::share);
}

// The four menus occupy the same place, so all are closed before one is opened for the current
// state.
void ChallengeUIManager::CloseButtons() {
    for (GameObject* m : {_menu1.get(), _menu2.get(), _menu3.get(), _menu4.get()})
        if (m) m->SetActive(false);
}

void ChallengeUIManager::OnEnable() {
    // Remembers what OnDisable has to hide. The references are weak, because these objects may be
    // destroyed before this component when the scene goes down, and a weak reference then reads as
    // empty.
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
    // SlideToNext moves the cards, so each opening puts them back: target and score at -110 and
    // 110 fill the window, and the next card at 330 starts outside it.
    auto place = [](ChallengeScorePage* card, float x) {
        if (card) card->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {190, 220}, {x, 0});
    };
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
                // The controller's level does not change until the player presses on, so the next
                // target is asked for with level + 1.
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
            // Two buttons stand in the same place and one is shown: the video when one is
            // available and the limit of video relives is not reached, otherwise cash. The flag is
            // kept, so RetryLevel knows whether cash is on offer.
            _videoOffered = sdk && sdk->HasVideo() && !c->IsVideoReliveMax();
            if (_retryVideo) _retryVideo->SetActive(_videoOffered);
            if (_retryCash) _retryCash->SetActive(!_videoOffered);
            if (_retryCostText) _retryCostText->text = std::to_string(k_ReliveCost);
            if (sdk) sdk->ShowPauseInterstitial(2);
            // The menu appears two seconds later. By then the page may be destroyed or closed, so
            // the call tests the life token before it touches a member, and then whether the page
            // still shows.
            Tweens::DelayedCall(2.0f, [this, alive = std::weak_ptr<bool>(lifeToken())] {
                if (!alive.expired() && isActiveAndEnabled() && _menu3) _menu3->SetActive(true);
            });
            break;
        }
    }
}

// Moves the passed level out and the next one in: two seconds to read the result, half a second of
// sliding, then the tag and the menu. The menu comes last, so its button cannot ask for the next
// level while the cards still move.
Routine ChallengeUIManager::SlideToNext() {
    _sliding = true;
    co_await WaitForSeconds(2.0f);
    ChallengeController* c = Controller();
    // Shows the next level's number ahead of the controller, which is told to move up only when
    // Play calls NextLevel.
    if (c && _levelText) _levelText->text = T("LEVEL") + " " + std::to_string(c->currentLevel() + 1);
    for (ChallengeScorePage* card : {_targetCard, _scoreCard, _nextCard}) {
        if (!card) continue;
        // Each card moves left by the same step, so the gaps between them stay as they are. The
        // mask on the strip hides what leaves the window.
        auto* r = card->GetComponent<RectTransform>();
        DOAnchorPos(r, r->anchoredPosition() - glm::vec2(k_CardStep, 0.0f), 0.5f);
    }
    // As long as the tween above, so the tag appears when the card has arrived.
    co_await WaitForSeconds(0.5f);
    if (_nextCard) _nextCard->SetTags(false, false, true);
    // The mark is for the level being entered: after level 4 is passed, 4 + 1 = 5 divides by 5 and
    // the mark shows; after level 5 it does not.
    if (c && _checkpointMark) _checkpointMark->SetActive((c->currentLevel() + 1) % 5 == 0);
    if (_menu4) _menu4->SetActive(true);
    _sliding = false;
}

// Leaves the page ready for another opening. A slide cut short ends here, and the menus and the
// checkpoint mark are hidden, so that a menu of the last state is not left beside the next one.
void ChallengeUIManager::OnDisable() {
    StopAllCoroutines();
    _sliding = false;
    for (const Weak<GameObject>& w : _hideOnDisable)
        if (w) w->SetActive(false);
}

// Serves the play and next buttons of three menus. Only a passed level moves the ladder up; in the
// other states the current level is started.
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

// ---------------------------------------------------------------------------------------------
// Missions

void MissionDisplay::OnEnable() {
    const SingleModelController* c = CurrentSingleController();
    const TaskProfile* m = c ? c->currentTask() : nullptr;
    if (!m) return;
    if (_titleText) _titleText->text = m->Title();
    if (_descText) _descText->text = m->Describe();
    if (_bonusText) {
        const char* unit = m->bonusType == TaskBonusType::Cash ? "CASH" : m->bonusType == TaskBonusType::Xp ? "XP" : "COINS";
        _bonusText->text = T("REWARD") + "  +" + Grouped(m->bonusCount) + " " + T(unit);
    }
}

// Closes the briefing, lifts the pause and then starts play, in that order. Without a panel
// manager the briefing's object is simply switched off.
void MissionDisplay::Play() {
    SingleModelController* c = CurrentSingleController();
    if (!c) return;
    if (c->_menuManager) c->_menuManager->CloseCurrentSubPanel();
    else gameObject()->SetActive(false);
    c->Resume();
    c->PlayImmediate();
}

void MissionSucceed::OnEnable() {
    const SingleModelController* c = CurrentSingleController();
    const TaskProfile* m = c ? c->currentTask() : nullptr;
    if (_descText) _descText->text = m ? m->Describe() : "";
    if (_bonusText && m) {
        const char* unit = m->bonusType == TaskBonusType::Cash ? "CASH" : m->bonusType == TaskBonusType::Xp ? "XP" : "COINS";
        _bonusText->text = "+" + Grouped(m->bonusCount) + " " + T(unit);
    }
    if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(1);
}

void MissionSucceed::Next() { SingleUIManager::GotoStartScene(MainMenuType::MISSION); }
// A finished mission's home is the journey map, where the next level waits.
void MissionSucceed::GoMenu() { LevelLauncher::GotoLevelScene(-1); }

void MissionFailed::OnEnable() {
    const SingleModelController* c = CurrentSingleController();
    const TaskProfile* m = c ? c->currentTask() : nullptr;
    if (_descText) _descText->text = m ? m->Describe() : "";
    if (_skipText && m) _skipText->text = T("SKIP") + "  " + Grouped(m->skipCost);
    if (_skipButton && m) {
        // This only decides whether the button can be pressed, from the coins held on opening;
        // without user data it cannot. The payment, with its own test, is in SkipMission.
        const bool afford = UserData::share && UserData::share->CanAfford(GameMoney(MoneyType::Coin, m->skipCost));
        UiKit::SetInteractable(_skipButton, afford);
    }
    if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(2);
}

void MissionFailed::Home() { SingleUIManager::GotoStartScene(MainMenuType::MAIN); }

// The failure screen is closed before the retry, so that it does not stay open over the new match.
// The 2 tells Retry that the call comes from a failed mission.
void MissionFailed::Retry() {
    SingleModelController* c = CurrentSingleController();
    if (!c) return;
    if (c->_menuManager) c->_menuManager->CloseCurrentSubPanel();
    c->Retry(2);
}

// SkipMission pays and reports whether it did. When it returns false the player stays on this
// screen, where retry and home can still be chosen.
void MissionFailed::Skip() {
    SingleModelController* c = CurrentSingleController();
    if (!c || !c->SkipMission()) return;
    SingleUIManager::GotoStartScene(MainMenuType::MISSION);
}

// ---------------------------------------------------------------------------------------------
// The canvas

void SingleUIManager::GotoStartScene(MainMenuType page) {
    // Stored before a load and on every path, so the page asked for is known even when the scene
    // is loaded through the engine alone.
    GameGlobal::mainMenuType = page;
    // There are three cases. With a scene manager and a registered start scene the manager makes
    // the change; without the manager the engine loads that scene; without the scene the active
    // one is loaded again.
    if (GameSceneManager::share && Engine::HasScene(GameSceneManager::k_StartScene)) {
        GameSceneManager::share->GotoStartScene(page);
        return;
    }
    Engine* engine = Engine::current();
    if (!engine) return;
    // No menus in this run: a fresh match of the same kind.
    engine->LoadScene(Engine::HasScene(GameSceneManager::k_StartScene) ? GameSceneManager::k_StartScene
                                                                        : engine->activeScene());
}

// Each block below builds one closed screen, gives its component the texts and buttons it fills
// later, and keeps the screen's Animator for Wire. Create therefore has to be finished before a
// controller is wired. The listeners hold plain pointers to components on the same canvas as the
// buttons that call them.
SingleUIManager* SingleUIManager::Create() {
    Canvas* canvas = Canvas::Create("SingleCanvas", 10);
    canvas->gameObject()->tag = "Canvas";
    Transform* root = canvas->transform();
    auto* ui = canvas->gameObject()->AddComponent<SingleUIManager>();
    ui->panels = canvas->gameObject()->AddComponent<PanelManager>();

    // Header: a main panel without the dim layer.
    GameObject* head = Screen(root, "SingleMainMenu", false);
    auto* header = head->AddComponent<SingleMainMenu>();
    // The shared pause, while the header shows: the pause screen follows the match's pause, so the
    // button and the back key act alike; it opens over the header through the mode's panels.
    head->AddComponent<PausePanel>()->show = [](bool shown) {
        SingleModelController* c = CurrentSingleController();
        // A pause can come when no single match is current or when the controller has no screens;
        // then there is nothing to open.
        if (!c || !c->_pauseMenu || !c->_menuManager) return;
        if (shown) c->_menuManager->OpenSubPanel(c->_pauseMenu);
        else c->_menuManager->CloseSubPanel(c->_pauseMenu);
    };
    ui->header = header;
    Transform* h = head->transform();
    // Under the banner's strip, which a match keeps along the top.
    const float strip = SafeArea::TopInset();
    UiImage* bar = UiKit::Shape(h, "Bar", {0.5f, 1}, {640, 150}, UiColor::Panel, 0.0f, {0, -strip});
    header->_nameText = UiKit::Label(bar->transform(), "Name", "", UiType::Small, {0, 1}, {240, 30}, {24, -14},
                                     TextAnchor::MiddleLeft, UiColor::TextSecondary);
    header->_nameText->richText = false;  // a name shows as typed
    header->_scoreText = UiKit::Label(bar->transform(), "Score", "0", UiType::Score, {0, 1}, {240, 64}, {24, -44},
                                      TextAnchor::MiddleLeft, UiColor::Text, true);
    header->_fireBar = UiKit::Bar(bar->transform(), "Fire", {0, 1}, 220, HexColor(0xFF5A1F), {24, -118});
    header->_fireMark = UiKit::Label(bar->transform(), "FireMark", T("FIRE"), UiType::Small, {0, 1}, {120, 30},
                                     {252, -110}, TextAnchor::MiddleLeft, HexColor(0xFFD23F), true)
                            ->gameObject();
    header->_fireMark->SetActive(false);
    // Makes one chip of the bar and returns its panel, which the header shows or hides, together
    // with its number text, which Wire passes to the controllers.
    auto chip = [&](const char* name, const std::string& icon, const std::string& caption, float x) {
        GameObject* panel = UiKit::Rect(bar->transform(), name, {0.5f, 1}, {130, 110}, {x, -20});
        UiKit::Icon(panel->transform(), icon, 22, {0.5f, 1}, {-40, -8}, UiColor::TextSecondary);
        UiKit::Label(panel->transform(), "Caption", caption, UiType::Small, {0.5f, 1}, {100, 30}, {28, -8},
                     TextAnchor::MiddleLeft, UiColor::TextSecondary);
        Text* value = UiKit::Label(panel->transform(), "Value", "0", 44, {0.5f, 1}, {130, 56}, {0, -44},
                                   TextAnchor::MiddleCenter, UiColor::Text, true);
        return std::pair{panel, value};
    };
    static const std::string kClock = "\xEF\x80\x97";   // clock-o
    static const std::string kBall = "\xEF\x84\x91";    // circle
    static const std::string kTarget = "\xEF\x85\x80";  // dot-circle-o
    auto [timePanel, timeText] = chip("TimePanel", kClock, T("TIME"), 60);
    // The ball chip takes the place of the clock, so both have x = 60; SingleMainMenu::Start shows
    // only one of them.
    auto [ballPanel, ballText] = chip("BallPanel", kBall, T("BALLS"), 60);
    auto [targetPanel, targetText] = chip("TargetPanel", kTarget, T("TARGET"), -80);
    header->_timePanel = timePanel;
    header->_ballPanel = ballPanel;
    header->_targetPanel = targetPanel;
    header->_timeText = timeText;
    header->_pauseButton = UiKit::MakeButton(bar->transform(), "Pause", UiIcon::Pause, ButtonKind::Icon, {1, 1},
                                             {88, 88}, {-24, -30});
    header->_pauseButton->onClick.Add([header] {
        AudioAssistant::PlayButton();
        header->OpenPause();
    });
    // The hoop's bonus as a chip under the header: a bank shot collects it.
    UiImage* bonus = UiKit::Shape(h, "HoopBonus", {0.5f, 1}, {300, 56}, HexColor(0x0B132B, 0.8f), 18.0f, {0, -166 - strip});
    bonus->outlineWidth = 2.0f;
    bonus->outlineColor = UiColor::Highlight;
    ui->header->_hoopBonusText = UiKit::Label(bonus->transform(), "Value", "", UiType::Body, {0.5f, 0.5f}, {140, 50},
                                              {-70, 0}, TextAnchor::MiddleCenter, UiColor::Highlight, true);
    UiKit::Label(bonus->transform(), "Hint", T("BANK SHOT"), UiType::Small, {0.5f, 0.5f}, {150, 50}, {70, 0},
                 TextAnchor::MiddleCenter, UiColor::TextSecondary);
    header->_hoopBonus = bonus->gameObject();
    header->_hoopBonus->SetActive(false);
    UiKit::PassPointerThrough(h);

    // The countdown and the goal pop-up float over the court.
    Text* countDown = UiKit::Label(root, "CountDown", "3", UiType::Countdown, {0.5f, 0.5f}, {400, 220}, {0, 60},
                                   TextAnchor::MiddleCenter, UiColor::Text, true);
    countDown->dropShadow = true;
    countDown->gameObject()->SetActive(false);
    GameObject* pop = UiKit::Rect(root, "GoalScore", {0.5f, 0.5f}, {480, 130}, {0, 170});
    auto* plus = pop->AddComponent<PlusScoreText>();
    plus->_scoreText = UiKit::Label(pop->transform(), "Points", "", UiType::Score, {0.5f, 1}, {480, 70}, {0, 0},
                                    TextAnchor::MiddleCenter, UiColor::Text, true);
    plus->_descText = UiKit::Label(pop->transform(), "Desc", "", UiType::Heading, {0.5f, 0}, {480, 44}, {0, 0},
                                   TextAnchor::MiddleCenter, UiColor::Highlight, true);
    plus->_scoreText->dropShadow = plus->_descText->dropShadow = true;
    plus->_colors = {UiColor::Text, UiColor::Cash, UiColor::Highlight};
    plus->_descColors = {UiColor::Text, UiColor::Cash, UiColor::Highlight};
    pop->AddComponent<ScoreAnimate>();
    pop->SetActive(false);
    ui->header->_scoreText->dropShadow = true;

    // Keep references the controllers take in Wire.
    ui->_countDown = countDown;
    ui->_plus = plus;
    ui->_timeText = timeText;
    ui->_ballText = ballText;
    ui->_targetText = targetText;

    // Pause.
    {
        GameObject* s = Screen(root, "SinglePause");
        auto* m = s->AddComponent<SinglePauseUIManager>();
        ui->pause = m;
        UiImage* box = UiKit::Box(s->transform(), "Box", {0.5f, 0.5f}, {560, 760});
        UiKit::Label(box->transform(), "Title", T("PAUSED"), UiType::Title, {0.5f, 1}, {500, 60}, {0, -24},
                     TextAnchor::MiddleCenter, UiColor::Text, true);
        m->_infoTexts = StatisticRows(box->transform(), -90);
        Button* cont = Btn(box->transform(), "Continue", T("CONTINUE"), ButtonKind::Primary, {0, -200});
        Button* replay = Btn(box->transform(), "Replay", T("REPLAY"), ButtonKind::Secondary, {-95, -300}, {170, 80});
        Button* home = Btn(box->transform(), "Home", T("HOME"), ButtonKind::Secondary, {95, -300}, {170, 80});
        OnClick(cont, [m] { m->Continue(); });
        OnClick(replay, [m] { m->Replay(); });
        OnClick(home, [m] { m->Home(); });
        ui->_pauseAnim = s->GetComponent<Animator>();
    }

    // Relive offer.
    {
        GameObject* s = Screen(root, "SingleExtra");
        auto* m = s->AddComponent<SingleExtraUIManager>();
        ui->extra = m;
        // Read once while the scene is built, so the configuration has to be loaded by then;
        // SingleScene::Register sees to that.
        m->_stayTime = SingleModelController::Tuning().stayTime;
        m->_extraCost = SingleModelController::Tuning().extraCost;
        UiImage* box = UiKit::Box(s->transform(), "Box", {0.5f, 0.5f}, {560, 560});
        Transform* b = box->transform();
        m->_titleText = UiKit::Label(b, "Title", T("KEEP GOING?"), UiType::Title, {0.5f, 1}, {500, 60}, {0, -30},
                                     TextAnchor::MiddleCenter, UiColor::Text, true);
        m->_extraText = UiKit::Label(b, "Extra", "", UiType::Heading, {0.5f, 1}, {500, 50}, {0, -100},
                                     TextAnchor::MiddleCenter, UiColor::Highlight, true);
        m->_progressImage = UiKit::Bar(b, "Countdown", {0.5f, 1}, 440, UiColor::Primary, {0, -170});
        Button* video = Btn(b, "Video", T("WATCH VIDEO"), ButtonKind::Primary, {0, 10});
        UiKit::Icon(video->transform(), UiIcon::Video, 30, {0, 0.5f}, {36, 0});
        m->_videoImage = video->gameObject();
        Button* use = Btn(b, "Use", T("CONTINUE"), ButtonKind::Primary, {0, -90});
        // Despite its name this field holds the whole cash button, so hiding it also takes away
        // the price built on it.
        m->_useText = use->gameObject();
        UiImage* cost = UiKit::Shape(use->transform(), "Cost", {1, 0.5f}, {90, 56}, HexColor(0x0B132B, 0.6f), 14.0f,
                                     {-14, 0});
        UiKit::Icon(cost->transform(), UiIcon::Cash, 22, {0, 0.5f}, {18, 0}, UiColor::Cash);
        m->_costText = UiKit::Label(cost->transform(), "Value", "2", UiType::Body, {1, 0.5f}, {50, 50}, {-6, 0},
                                    TextAnchor::MiddleRight, UiColor::Cash, true);
        m->_costBg = cost->gameObject();
        Button* no = Btn(b, "NoThanks", T("NO THANKS"), ButtonKind::Secondary, {0, -190});
        OnClick(video, [m] { m->Video(); });
        OnClick(use, [m] { m->Use(); });
        OnClick(no, [m] { m->NoUse(); });
        BotPress(no, 5);
        ui->_extraAnim = s->GetComponent<Animator>();
    }

    // Result.
    {
        GameObject* s = Screen(root, "SingleGameOver");
        auto* m = s->AddComponent<SingleGameOverUIManager>();
        ui->gameOver = m;
        UiImage* box = UiKit::Box(s->transform(), "Box", {0.5f, 0.5f}, {560, 820});
        Transform* b = box->transform();
        m->_titleText = UiKit::Label(b, "Title", T("GAME OVER"), UiType::Title, {0.5f, 1}, {500, 60}, {0, -24},
                                     TextAnchor::MiddleCenter, UiColor::Text, true);
        m->_infoTexts = StatisticRows(b, -90);
        UiImage* tag = UiKit::Shape(b, "HighScore", {0.5f, 1}, {240, 44}, UiColor::Highlight, 18.0f, {0, -168});
        UiKit::FillLabel(tag->transform(), T("NEW RECORD!"), UiType::Body, true)->color = UiColor::Background;
        m->_highScoreTag = tag->gameObject();
        m->_highScoreTag->SetActive(false);
        UiImage* reward = UiKit::Shape(b, "Reward", {0.5f, 1}, {300, 60}, UiColor::Background, 18.0f, {0, -530});
        UiKit::Icon(reward->transform(), UiIcon::Coin, 30, {0, 0.5f}, {40, 0}, UiColor::Coin);
        m->_rewardText = UiKit::Label(reward->transform(), "Value", "0", UiType::Heading, {0.5f, 0.5f}, {120, 56},
                                      {-10, 0}, TextAnchor::MiddleRight, UiColor::Coin, true);
        UiKit::Label(reward->transform(), "Unit", T("COINS"), UiType::Small, {0.5f, 0.5f}, {90, 56}, {100, 0},
                     TextAnchor::MiddleLeft, UiColor::TextSecondary);
        Button* cont = Btn(b, "Continue", T("CONTINUE"), ButtonKind::Primary, {0, -240});
        Button* replay = Btn(b, "Replay", T("REPLAY"), ButtonKind::Secondary, {0, -340});
        OnClick(cont, [m] { m->Home(); });
        OnClick(replay, [m] { m->Replay(); });
        BotPress(cont, 1);
        m->_shotChart = ShotChartSwitch::Create(b, 560.0f, 92.0f, 410.0f);
        AddWatchLastGoalButton(s->transform(), s, {0.5f, 0}, {0, 8}, {300, 56});
        ui->_gameOverAnim = s->GetComponent<Animator>();
    }

    // Challenge ladder.
    {
        GameObject* s = Screen(root, "ChallengeLadder");
        auto* m = s->AddComponent<ChallengeUIManager>();
        ui->challenge = m;
        UiImage* box = UiKit::Box(s->transform(), "Box", {0.5f, 0.5f}, {600, 800});
        Transform* b = box->transform();
        m->_titleText = UiKit::Label(b, "Title", T("CHALLENGE"), UiType::Title, {0.5f, 1}, {540, 60}, {0, -24},
                                     TextAnchor::MiddleCenter, UiColor::Text, true);
        m->_levelText = UiKit::Label(b, "Level", "", UiType::Heading, {0.5f, 1}, {540, 44}, {0, -90},
                                     TextAnchor::MiddleCenter, UiColor::Primary, true);
        // The cards slide inside a window as wide as two cards.
        GameObject* strip = UiKit::Rect(b, "Cards", {0.5f, 1}, {440, 260}, {0, -150});
        // The mask cuts the cards off at the edges of the strip. The strip is 440 wide, so it ends
        // 220 from the middle; the next card, 190 wide and centred at 330, begins at 235 and is
        // out of sight until it slides in.
        strip->AddComponent<RectMask>();
        m->_targetCard = Card(strip->transform(), "Target", {-110, 0});
        m->_scoreCard = Card(strip->transform(), "Score", {110, 0});
        m->_nextCard = Card(strip->transform(), "Next", {330, 0});
        UiImage* mark = UiKit::Shape(b, "Checkpoint", {0.5f, 1}, {260, 40}, UiColor::Success, 18.0f, {0, -420});
        UiKit::FillLabel(mark->transform(), T("CHECKPOINT"), UiType::Small, true)->color = UiColor::Background;
        m->_checkpointMark = mark->gameObject();
        m->_checkpointMark->SetActive(false);
        UiImage* reward = UiKit::Shape(b, "Reward", {0.5f, 1}, {260, 50}, UiColor::Background, 18.0f, {0, -470});
        UiKit::Icon(reward->transform(), UiIcon::Coin, 26, {0, 0.5f}, {34, 0}, UiColor::Coin);
        m->_rewardText = UiKit::Label(reward->transform(), "Value", "", UiType::Heading, {0.5f, 0.5f}, {110, 46},
                                      {-10, 0}, TextAnchor::MiddleRight, UiColor::Coin, true);
        UiKit::Label(reward->transform(), "Unit", T("COINS"), UiType::Small, {0.5f, 0.5f}, {80, 46}, {90, 0},
                     TextAnchor::MiddleLeft, UiColor::TextSecondary);
        m->_rewardLine = reward->gameObject();
        m->_checkpointText = UiKit::Label(b, "CheckpointLevel", "", UiType::Small, {0.5f, 1}, {540, 34}, {0, -430},
                                          TextAnchor::MiddleCenter, UiColor::TextSecondary);
        // The hint and the checkpoint text lie on the same band of the box, as no state uses both:
        // the hint belongs to NEW and CONTINUE, the checkpoint level to FAILED.
        m->_hintText = UiKit::Label(b, "Hint", "", UiType::Body, {0.5f, 1}, {520, 90}, {0, -420},
                                    TextAnchor::MiddleCenter, UiColor::TextSecondary);
        m->_hintText->wrap = true;
        // The menus share one place at the foot of the box and start hidden until the page opens
        // the one for its state. The offsets of their buttons are taken from the menu's own
        // centre, not the box's.
        auto menu = [b](const char* name) {
            GameObject* g = UiKit::Rect(b, name, {0.5f, 0}, {560, 300}, {0, 20});
            g->SetActive(false);
            return g;
        };
        m->_menu1 = menu("New");
        m->_menu2 = menu("Continue");
        m->_menu3 = menu("Failed");
        m->_menu4 = menu("Passed");
        Button* play1 = Btn(m->_menu1->transform(), "Play", T("PLAY"), ButtonKind::Primary, {0, 40});
        Button* home1 = Btn(m->_menu1->transform(), "Home", T("HOME"), ButtonKind::Secondary, {0, -60});
        Button* play2 = Btn(m->_menu2->transform(), "Play", T("PLAY"), ButtonKind::Primary, {0, 90});
        Button* reset2 = Btn(m->_menu2->transform(), "Reset", T("START OVER"), ButtonKind::Secondary, {0, -10});
        Button* home2 = Btn(m->_menu2->transform(), "Home", T("HOME"), ButtonKind::Secondary, {0, -110});
        Button* retryCash = Btn(m->_menu3->transform(), "RetryCash", T("RETRY"), ButtonKind::Primary, {0, 100});
        UiImage* cost = UiKit::Shape(retryCash->transform(), "Cost", {1, 0.5f}, {90, 56}, HexColor(0x0B132B, 0.6f),
                                     14.0f, {-14, 0});
        UiKit::Icon(cost->transform(), UiIcon::Cash, 22, {0, 0.5f}, {18, 0}, UiColor::Cash);
        m->_retryCostText = UiKit::Label(cost->transform(), "Value", "2", UiType::Body, {1, 0.5f}, {50, 50}, {-6, 0},
                                         TextAnchor::MiddleRight, UiColor::Cash, true);
        // Stands exactly where the cash button does; OnEnable shows one of the two.
        Button* retryVideo = Btn(m->_menu3->transform(), "RetryVideo", T("RETRY"), ButtonKind::Primary, {0, 100});
        UiKit::Icon(retryVideo->transform(), UiIcon::Video, 30, {0, 0.5f}, {36, 0});
        m->_retryCash = retryCash->gameObject();
        m->_retryVideo = retryVideo->gameObject();
        Button* back3 = Btn(m->_menu3->transform(), "Return", T("CHECKPOINT"), ButtonKind::Secondary, {-95, 0}, {170, 80});
        Button* reset3 = Btn(m->_menu3->transform(), "Reset", T("START OVER"), ButtonKind::Secondary, {95, 0}, {170, 80});
        Button* home3 = Btn(m->_menu3->transform(), "Home", T("HOME"), ButtonKind::Secondary, {0, -100});
        Button* next4 = Btn(m->_menu4->transform(), "Next", T("NEXT LEVEL"), ButtonKind::Primary, {0, 40});
        Button* home4 = Btn(m->_menu4->transform(), "Home", T("HOME"), ButtonKind::Secondary, {0, -60});
        for (Button* p : {play1, play2, next4}) OnClick(p, [m] { m->Play(); });
        for (Button* p : {home1, home2, home3, home4}) OnClick(p, [m] { m->GoStartMenu(); });
        for (Button* p : {reset2, reset3}) OnClick(p, [m] { m->ResetGame(); });
        OnClick(back3, [m] { m->ReturnLevel(); });
        OnClick(retryCash, [m] { m->RetryLevel(); });
        OnClick(retryVideo, [m] { m->RetryVideo(); });
        BotPress(play1, 5);
        BotPress(play2, 5);
        BotPress(home3, 1);
        BotPress(home4, 1);
        ui->_challengeAnim = s->GetComponent<Animator>();
    }

    // Mission briefing, success and failure.
    {
        GameObject* s = Screen(root, "MissionDisplay");
        auto* m = s->AddComponent<MissionDisplay>();
        ui->missionDisplay = m;
        UiImage* box = UiKit::Box(s->transform(), "Box", {0.5f, 0.5f}, {560, 460});
        m->_titleText = UiKit::Label(box->transform(), "Title", "", UiType::Title, {0.5f, 1}, {500, 60}, {0, -30},
                                     TextAnchor::MiddleCenter, UiColor::Text, true);
        m->_descText = UiKit::Label(box->transform(), "Desc", "", UiType::Heading, {0.5f, 1}, {500, 140}, {0, -100});
        m->_descText->wrap = true;
        m->_bonusText = UiKit::Label(box->transform(), "Bonus", "", UiType::Body, {0.5f, 1}, {500, 40}, {0, -250},
                                     TextAnchor::MiddleCenter, UiColor::Coin, true);
        Button* play = Btn(box->transform(), "Play", T("PLAY"), ButtonKind::Primary, {0, -160});
        OnClick(play, [m] { m->Play(); });
        BotPress(play, 5);
        ui->_missionDisplayAnim = s->GetComponent<Animator>();
    }
    {
        GameObject* s = Screen(root, "MissionSucceed");
        auto* m = s->AddComponent<MissionSucceed>();
        ui->missionSucceed = m;
        UiImage* box = UiKit::Box(s->transform(), "Box", {0.5f, 0.5f}, {560, 520});
        UiKit::Icon(box->transform(), UiIcon::Trophy, 64, {0.5f, 1}, {0, -60}, UiColor::Coin);
        UiKit::Label(box->transform(), "Title", T("MISSION COMPLETE"), UiType::Title, {0.5f, 1}, {520, 60}, {0, -120},
                     TextAnchor::MiddleCenter, UiColor::Success, true);
        m->_descText = UiKit::Label(box->transform(), "Desc", "", UiType::Body, {0.5f, 1}, {500, 90}, {0, -180});
        m->_descText->wrap = true;
        m->_bonusText = UiKit::Label(box->transform(), "Bonus", "", UiType::Heading, {0.5f, 1}, {500, 44}, {0, -280},
                                     TextAnchor::MiddleCenter, UiColor::Coin, true);
        UiKit::Label(box->transform(), "Hint", T("COLLECT IN MISSIONS"), UiType::Small, {0.5f, 1}, {500, 30},
                     {0, -322}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
        Button* next = Btn(box->transform(), "Next", T("MISSIONS"), ButtonKind::Primary, {0, -130}, {250, 88});
        next->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {250, 88}, {-135, -190});
        Button* home = Btn(box->transform(), "Home", T("HOME"), ButtonKind::Secondary, {135, -190}, {250, 88});
        OnClick(next, [m] { m->Next(); });
        OnClick(home, [m] { m->GoMenu(); });
        BotPress(next, 1);
        AddWatchLastGoalButton(s->transform(), s, {0.5f, 0}, {0, 8}, {300, 56});
        ui->_missionSucceedAnim = s->GetComponent<Animator>();
    }
    {
        GameObject* s = Screen(root, "MissionFailed");
        auto* m = s->AddComponent<MissionFailed>();
        ui->missionFailed = m;
        UiImage* box = UiKit::Box(s->transform(), "Box", {0.5f, 0.5f}, {560, 560});
        UiKit::Label(box->transform(), "Title", T("MISSION FAILED"), UiType::Title, {0.5f, 1}, {520, 60}, {0, -40},
                     TextAnchor::MiddleCenter, UiColor::Warning, true);
        m->_descText = UiKit::Label(box->transform(), "Desc", "", UiType::Body, {0.5f, 1}, {500, 90}, {0, -110});
        m->_descText->wrap = true;
        Button* retry = Btn(box->transform(), "Retry", T("RETRY"), ButtonKind::Primary, {0, 10});
        Button* skip = Btn(box->transform(), "Skip", "", ButtonKind::Secondary, {0, -90});
        UiKit::Icon(skip->transform(), UiIcon::Coin, 26, {0, 0.5f}, {40, 0}, UiColor::Coin);
        // The button was made with an empty label. That text is kept here, and
        // MissionFailed::OnEnable writes the word and the price into it.
        m->_skipText = skip->gameObject()->GetComponentInChildren<Text>();
        m->_skipButton = skip;
        Button* home = Btn(box->transform(), "Home", T("HOME"), ButtonKind::Secondary, {0, -190});
        OnClick(retry, [m] { m->Retry(); });
        OnClick(skip, [m] { m->Skip(); });
        OnClick(home, [m] { m->Home(); });
        BotPress(home, 1);
        AddWatchLastGoalButton(s->transform(), s, {0.5f, 0}, {0, 8}, {300, 56});
        ui->_missionFailedAnim = s->GetComponent<Animator>();
    }
    ui->_headerAnim = head->GetComponent<Animator>();
    ui->_levelTarget = LevelTargetPanel::Create(root);
    return ui;
}

// Gives a controller the shared screens and texts. The controllers are all wired to the same
// objects, which works because only the chosen one is woken. Create has to be finished first, or
// empty pointers would be handed over.
void SingleUIManager::Wire(SingleModelController& c) {
    c._menuManager = panels;
    c._mainMenu = _headerAnim;
    c._extraMenu = _extraAnim;
    c._gameOverMenu = _gameOverAnim;
    c._missionDisplay = _missionDisplayAnim;
    c._missionSucceed = _missionSucceedAnim;
    c._missionFailed = _missionFailedAnim;
    c._pauseMenu = _pauseAnim;
    c._countDownText = _countDown;
    c._timeText = _timeText;
    c._ballText = _ballText;
    c._plusScoreText = _plus;
    c._levelTargetPanel = _levelTarget;
}

// Adds the two things only the ladder uses. The cast picks the overload above; without it the call
// would choose this one again and never end.
void SingleUIManager::Wire(ChallengeController& c) {
    Wire(static_cast<SingleModelController&>(c));
    c._challengeMenu = _challengeAnim;
    c._targetText = _targetText;
}

}  // namespace swish

/*
 * Runs the scripted first match as a numbered state machine: Step() raises _step by one, shuts the
 * tap and play, then sets up the new stage. Steps 1 and 4 wait for a tap, step 2 for an upward
 * drag, step 3 for one goal, step 5 for k_Goals goals, and step 6 pays the reward and ends. The
 * triggers come from GuideLayerClick, Update and OnGoal, while OnMiss sends step 3 back to step 2.
 * LoadConfig has to run before Awake for the configured reward and spot to reach the controller.
 * Finishing and skipping both store 0 under k_NewGuide and raise PlayOutcome::resultShown.
 */
#include "tutorial/NewGuideController.h"

#include <nlohmann/json.hpp>

#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "core/Log.h"
#include "core/Random.h"
#include "modes/single/SingleUIManager.h"
#include "modes/single/SingleTypes.h"
#include "platform/assets/Config.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "player/Money.h"
#include "player/UserData.h"
#include "session/GameSceneManager.h"
#include "session/PlayOutcome.h"
#include "shooting/BackboardCore.h"
#include "shooting/HoopCore.h"
#include "shooting/MainCameraCore.h"
#include "shooting/PlusScoreText.h"
#include "shooting/SwipeShooter.h"
#include "ui/ConfirmDialog.h"
#include "ui/PopDialogManager.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

// These defaults hold until LoadConfig replaces the whole struct; Awake then copies the values
// into the controller.
struct TutorialTuning {
    int coinBonus = 500;
    int cashBonus = 5;
    ShootPoint fixPoint{0.0f, 3.5f};
};

// The static is built on the first call, so its use does not depend on the order in which globals
// are set up. It is returned by reference because LoadConfig assigns to it.
TutorialTuning& Tuning() {
    static TutorialTuning t;
    return t;
}

}  // namespace

// Values are gathered in a local struct and reach Tuning() in one assignment after the last check.
// A reward of 0 passes and -1 goes to Fail; a spot distance of 0 already goes to Fail, while the
// angle has no limit here.
void NewGuideController::LoadConfig() {
    const ConfigFile file("config/tutorial.json");
    const ConfigNode root = file.root();
    TutorialTuning t;
    t.coinBonus = root["coinBonus"].Int();
    t.cashBonus = root["cashBonus"].Int();
    if (t.coinBonus < 0) root["coinBonus"].Fail("a reward of at least 0");
    if (t.cashBonus < 0) root["cashBonus"].Fail("a reward of at least 0");
    t.fixPoint.angle = root["fixPoint"]["angle"].Float();
    t.fixPoint.z = root["fixPoint"]["z"].Float();
    if (t.fixPoint.z <= 0.0f) root["fixPoint"]["z"].Fail("a distance above 0");
    Tuning() = t;
}

// A missing entry reads as 1, so a player with nothing stored counts as new.
bool NewGuideController::IsNewPlayer() { return PlayerPrefs::GetInt(k_NewGuide, 1) == 1; }

void NewGuideController::Awake() {
    GameController::Awake();
    // These copies overwrite whatever the fields held before, and a LoadConfig after this point no
    // longer changes this controller.
    _coinBonus = Tuning().coinBonus;
    _cashBonus = Tuning().cashBonus;
    _fixPoint = Tuning().fixPoint;
    // The callback holds a bare this, so OnDestroy must remove the section by this token.
    _reportToken = StateReport::AddSection("tutorial", [this] {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["step"] = _step;
        j["finished"] = _finished;
        j["skipped"] = _skipped;
        j["goals"] = _goalCount;
        j["rewardPaid"] = _paid;
        j["tapEnabled"] = _tapEnable;
        j["paused"] = _isPause;
        return j;
    });
}

void NewGuideController::OnEnable() {
    GameController::OnEnable();
    // Acts only when the bonus goes away: the timer restarts and a new wait from 4 to 7 is drawn
    // for HoopBonusStep to use in Update.
    _hoopBonusSub = {HoopCore::EventBonusShow, [this](bool shown) {
                         if (shown) return;
                         _bonusUpdateTime = 0.0f;
                         _hoopBonusWait = Random::RangeInclusive(4, 7);
                     }};
}

void NewGuideController::OnShot(ShootBase*) {
    if (_player) _player->RecordShot();
}

void NewGuideController::OnDisable() {
    GameController::OnDisable();
    _hoopBonusSub.Reset();
}

void NewGuideController::OnDestroy() {
    StateReport::RemoveSection(_reportToken);
    GameController::OnDestroy();
}

void NewGuideController::Start() {
    GameController::Start();
    // A first match teaches without an advert: the menu's banner stays away until the menu is back.
    if (GameSDKManager::share) GameSDKManager::share->ShowBanner(false, true);
    _hoop = HoopCore::share;
    if (_hoop) _hoop->SetPercent(100, 0, 0);
    // Step() adds one before its switch, so 0 here makes the first call land on case 1.
    _step = 0;
    // A shooter handed in earlier through UseShooter is kept. If none can be made, the return
    // comes before StartGame and _player stays null, which makes Update, OnGoal and OnMiss do
    // nothing.
    if (!_shooter) {
        GameObject* shooterObject = Resources::Instantiate("Prefabs/Player");
        SwipeShooter* shooter = shooterObject ? shooterObject->GetComponent<SwipeShooter>() : nullptr;
        if (!shooter) {
            Log("tutorial: the player template has no swipe shooter; nothing to play");
            return;
        }
        if (_hoop) shooterObject->transform()->SetPosition(_hoop->PlayerPosition());
        UseShooter(shooter);
    }
    // Must be read before the finger is first shown, because ShowFinger puts the finger back to
    // this position on each call.
    if (_finger) _fingerPos = _finger->transform()->localPosition;
    if (_coinText) _coinText->text = std::to_string(_coinBonus);
    if (_cashText) _cashText->text = std::to_string(_cashBonus);
    StartGame();
    Analytics("enter");
}

// Makes a new GamePlayer around the shooter and empties the shooter list first, so this is the one
// shooter registered. It may be called before Start to supply a shooter; InitBall comes last,
// after the profile and the camera are set.
void NewGuideController::UseShooter(SwipeShooter* shooter) {
    _shooter = shooter;
    _player = std::make_unique<GamePlayer>(shooter);
    ClearShooters();
    AddShooter(shooter);
    if (UserData::share) {
        PlayerProfile pf;
        pf.name = UserData::share->PlayerName();
        pf.lv = UserData::share->Lv();
        pf.usingBall = UserData::share->CurrentBall();
        shooter->SetPlayerInfo(pf);
    }
    if (MainCameraCore* camera = MainCameraCore::share) {
        camera->shootorLooked = shooter;
        if (BackboardCore* board = BackboardCore::share) {
            camera->SetLookDefault(board->cameraLook);
            camera->SetRing(board->hoopTrans);
        }
    }
    _player->InitBall();
}

void NewGuideController::Analytics(const std::string& value) {
    if (GameSDKManager::share) GameSDKManager::share->UmengOnEventValue("tutorial", "tutorial", value, 1);
}

// Leaves _step alone and moves on by one from the current stage, so Start sets it to 0 beforehand.
void NewGuideController::StartGame() {
    StopAllCoroutines();
    if (_hoop) _hoop->HideBonus();
    if (!_player) return;
    _player->Reset();
    BackToSpot();
    Step();
}

void NewGuideController::BackToSpot() {
    if (_player) _player->ResetBallPos(_fixPoint, PositionDirection::CENTER);
}

void NewGuideController::Update() {
    if (!_player || _isPause) return;
    // Step 2 only watches for the drag and returns, so the shooter, the fire meter and the hoop
    // bonus do not advance during it.
    if (_step == 2) {
        if (SwipeStep(Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::mousePosition(),
                      static_cast<float>(Screen::height)))
            Step();
        return;
    }
    if (!Shooting() || !_isGameStart) return;
    const float dt = Time::deltaTime;
    _shooter->UpdateShooter();
    DrainFireStep(*_player, _energyUpdateTime, dt, _energyDecreaseAmp);
    HoopBonusStep(_hoop, _bonusUpdateTime, _bonusWillShow, _hoopBonusWait, _player->IsShooting(), dt);
    if (_scoreText) _scoreText->text = std::to_string(_player->score);
}

// Measures the upward drag from the point of the last press and ignores sideways movement. On a
// screen 1000 high, a press at y = 100 passes once the held pointer reaches y = 300; letting go
// earlier gives false. Input comes in as arguments, so a caller can drive it without a real
// pointer.
bool NewGuideController::SwipeStep(bool pressedNow, bool held, glm::vec2 pointer, float screenHeight) {
    if (_step != 2 || _isPause) return false;
    if (pressedNow) _beginPos = pointer;
    return held && pointer.y - _beginPos.y >= 0.2f * screenHeight;
}

void NewGuideController::Type(const std::string& message, bool tapWhenTyped) {
    // With no text to type there is no tween to wait for, so the tap opens at once and the
    // tutorial can still advance.
    if (!_guideText) {
        if (tapWhenTyped) SetTap(true);
        return;
    }
    _guideText->gameObject()->SetActive(true);
    _guideText->text.clear();
    // Each message takes a new number. If message 2 starts while message 1 is still being typed,
    // the end of the first tween compares 1 with 2 and leaves the tap closed.
    const int typing = ++_typing;
    // The tween can end after the controller's object is gone, so the callback tests this weak
    // reference before it touches any member.
    Weak<GameObject> self(gameObject());
    DOText(_guideText, message, k_TypeSeconds)->OnComplete([this, self, typing, tapWhenTyped] {
        if (self && typing == _typing && tapWhenTyped) SetTap(true);
    });
}

// The flag, the tip and the tap layer change together, so the tip is on view just while
// GuideLayerClick would accept a tap.
void NewGuideController::SetTap(bool on) {
    _tapEnable = on;
    if (_tipText) _tipText->SetActive(on);
    if (_tapLayer) _tapLayer->gameObject()->SetActive(on);
}

void NewGuideController::ShowFinger(bool on) {
    if (!_finger) return;
    // Killing the old loop first keeps two loops from moving the finger at once; the position is
    // then reset because a killed loop stops partway.
    Tweens::Kill(_finger);
    _finger->SetActive(on);
    _finger->transform()->localPosition = _fingerPos;
    if (!on) return;
    // Up by a fifth of the screen over two seconds, back to the start after each pass.
    Transform* t = _finger->transform();
    const glm::vec3 from = _fingerPos;
    const glm::vec3 to = _fingerPos + glm::vec3(0.0f, 0.2f * static_cast<float>(Screen::height), 0.0f);
    // The loop has no end of its own. SetTarget ties it to _finger, which is what lets the Kill
    // above stop it. With a height of 1000, p = 0.5 places the finger 100 above its start.
    Tweens::Custom(2.0f, [t, from, to](float p) { t->localPosition = from + (to - from) * p; })
        ->SetEase(Ease::OutQuad)
        ->SetLoops(-1, LoopType::Restart)
        ->SetTarget(_finger);
}

// A call while paused changes nothing. Otherwise the tap and play are closed first, and each case
// reopens only what it needs, so a second tap cannot run through two steps.
void NewGuideController::Step() {
    if (_isPause) return;
    SetTap(false);
    _step += 1;
    _isGameStart = false;
    EventGameStart.Raise(false);
    switch (_step) {
        case 1:
            if (_tipPanel) _tipPanel->SetActive(true);
            if (_ballPanel) _ballPanel->SetActive(false);
            Type("Hey! Let's shoot!", true);
            break;
        case 2:
            Type("Press your finger at the ball! Then swing the ball straight forward!", false);
            ShowFinger(true);
            // The demonstration is a swipe the bot makes as a player would: for it, play runs.
            _isGameStart = true;
            break;
        // A goal leads from here to step 4, and a miss goes back to step 2.
        case 3:
            Type("Adjust the angle and strength , then release!", false);
            ShowFinger(false);
            _isGameStart = true;
            EventGameStart.Raise(true);
            break;
        case 4:
            Type("Well done! You already know how to shoot, let's shoot 3 baskets!", true);
            break;
        case 5:
            if (_guideText) _guideText->gameObject()->SetActive(false);
            if (_ballPanel) _ballPanel->SetActive(true);
            // All marks go back to the unlit colour, since OnGoal lights them one by one from
            // index 0.
            for (Text* mark : _ballImages) mark->color = UiColor::Track;
            _goalCount = 0;
            _isGameStart = true;
            EventGameStart.Raise(true);
            break;
        case 6: {
            Type("Perfect! Let\xE2\x80\x99s try other game mode!", false);
            // The reward is for the first time through: a replay of the tutorial pays nothing.
            if (IsNewPlayer() && UserData::share) {
                UserData::share->Grant(GameMoney(MoneyType::Coin, _coinBonus));
                UserData::share->Grant(GameMoney(MoneyType::Cash, _cashBonus));
                _paid = true;
            }
            if (_rewardDialog) _rewardDialog->SetActive(true);
            if (_skipButton) _skipButton->SetActive(false);
            // Has to follow the reward above: IsNewPlayer() reads this entry, and once it is 0
            // nothing would be granted.
            PlayerPrefs::SetInt(k_NewGuide, 0);
            // From here on SkipButtonCallback returns at once.
            _finished = true;
            Analytics("finish");
            PlayOutcome::resultShown.Raise("tutorial");
            break;
        }
        default: break;
    }
}

void NewGuideController::GuideLayerClick() {
    if (_tapEnable) Step();
}

void NewGuideController::OnGoal(GoalType type, ShootBase*) {
    if (!_player) return;
    const HoopGoal g = ScoreHoopGoal(*_player, type, _hoop, _energyIncreaseAmp);
    if (_plusScoreText) {
        GameObject* pop = _plusScoreText->gameObject();
        // The pop-up is hidden while its texts change, so a goal scored while the last one still
        // shows gets a full hide and show.
        pop->SetActive(false);
        _plusScoreText->SetDesc(type == GoalType::PERFECT ? "PERFECT SHOT!" : "", static_cast<int>(type));
        _plusScoreText->SetScore("+" + std::to_string(g.points) + " pts!", static_cast<int>(type));
        pop->SetActive(true);
    }
    if (_hoop) _hoop->PlayGoalEffect(static_cast<int>(type));
    BackToSpot();
    if (_step == 3) {
        Step();
    } else if (_step == 5) {
        // _goalCount is still the number of earlier goals, so the first goal lights mark 0. The
        // size check lets the count go on with fewer marks than goals; the third goal makes it 3
        // and calls Step().
        if (_goalCount < static_cast<int>(_ballImages.size())) _ballImages[_goalCount]->color = UiColor::Text;
        _goalCount += 1;
        if (_goalCount >= k_Goals) Step();
    }
}

void NewGuideController::OnMiss(ShootBase*) {
    if (!_player) return;
    BackToSpot();
    if (_step == 3) {
        // The swipe is shown again.
        _step = 1;
        Step();
    }
}

void NewGuideController::SkipButtonCallback() {
    // Nothing happens once the tutorial has ended either way, or while an earlier dialog still
    // exists.
    if (_finished || _skipped || _confirm) return;
    AudioAssistant::PlayButton();
    RegisterDialogTemplates();
    GameObject* dialog = Resources::Instantiate("Dialog/Dialog_Confirm", _tipPanel ? _tipPanel->transform() : nullptr);
    ConfirmDialog* confirm = dialog ? dialog->GetComponent<ConfirmDialog>() : nullptr;
    Pause();
    // With no dialog to ask through, the press skips at once; ConfirmSkip undoes the pause made
    // just above.
    if (!confirm) return ConfirmSkip();
    _confirm = dialog;
    confirm->SetContent("Are you sure to skip the guide and can't get the new guide bonus?");
    Weak<GameObject> self(gameObject());
    confirm->AddConfirmListener([this, self](GameObject* d) {
        if (!self) return;
        d->SetActive(false);
        ConfirmSkip();
    });
    confirm->AddCancelListener([this, self](GameObject*) {
        if (self) Resume();
    });
}

// Lifts the pause before leaving and grants nothing. As k_NewGuide becomes 0, playing the tutorial
// later pays nothing either.
void NewGuideController::ConfirmSkip() {
    Resume();
    _skipped = true;
    PlayerPrefs::SetInt(k_NewGuide, 0);
    Analytics("skip");
    PlayOutcome::resultShown.Raise("tutorial");
    SingleUIManager::GotoStartScene(MainMenuType::MAIN);
}

// Leaves k_NewGuide untouched, so a player who goes home before the end still counts as new.
void NewGuideController::HomeButtonCallback() {
    AudioAssistant::PlayButton();
    SingleUIManager::GotoStartScene(MainMenuType::MAIN);
}

void NewGuideController::ContinueButtonCallback() {
    AudioAssistant::PlayButton();
    // Without the menus (a build or a test that has none) the finished tutorial stays on its reward
    // rather than starting over.
    if (!Engine::HasScene(GameSceneManager::k_StartScene)) return;
    SingleUIManager::GotoStartScene(MainMenuType::MAIN);
}

}  // namespace swish

/*
 * Runs a single-player match for the variants built on it: countdown, play, time-out or mission
 * verdict, then a result. StartGame clears the last match, Play shows a mission's briefing or
 * starts the countdown, and GameStarted opens play. Shots reach OnShot, OnGoal and OnMiss, which
 * update the player and may leave a verdict pending; Update applies pending ends at the start of a
 * frame. _isGameStart, _isTimeOut, _countingDown and _result together mark the phase, so a change
 * to one has to fit the others.
 */
#include "modes/single/SingleModeController.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "core/Log.h"
#include "core/Random.h"
#include "journey/LevelAssistant.h"
#include "journey/LevelTargetPanel.h"
#include "platform/assets/Config.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Text.h"
#include "player/Money.h"
#include "player/UserData.h"
#include "session/PlayOutcome.h"
#include "shooting/BackboardCore.h"
#include "shooting/HoopCore.h"
#include "shooting/MainCameraCore.h"
#include "shooting/PlusScoreText.h"
#include "shooting/SwipeShooter.h"
#include "ui/PanelManager.h"

namespace swish {

namespace {

// One tuning shared by the controllers, built on first use. Awake copies its limits into the
// controller, so replacing it later leaves a controller that is already awake with the old ones.
SingleTuning& TuningStore() {
    static SingleTuning t;
    return t;
}

ShootPoint ReadPoint(const ConfigNode& n) {
    ShootPoint p;
    p.angle = n["angle"].Float();
    p.z = n["z"].Float();
    if (p.z <= 0.0f) n["z"].Fail("a distance above 0");
    return p;
}

}  // namespace

// Reads into a local tuning and stores it whole at the end, after the checks, so readers of Tuning
// never see a half-filled one.
void SingleModeController::LoadConfig() {
    const ConfigFile file("config/single.json");
    const ConfigNode root = file.root();
    SingleTuning t;
    t.gameTime = root["gameTime"].Int();
    t.ballCount = root["ballCount"].Int();
    t.extraTime = root["extraTime"].Int();
    t.extraBall = root["extraBall"].Int();
    t.stayTime = root["stayTime"].Float();
    t.extraCost = root["extraCost"].Int();
    t.levelBonus = root.Int("levelBonus", 0);
    if (t.gameTime < 1) root["gameTime"].Fail("at least 1 second");
    if (t.ballCount < 1) root["ballCount"].Fail("at least 1 ball");
    if (t.extraTime < 1) root["extraTime"].Fail("at least 1 second");
    if (t.extraBall < 1) root["extraBall"].Fail("at least 1 ball");
    if (t.stayTime <= 0.0f) root["stayTime"].Fail("a wait above 0");
    if (t.extraCost < 0) root["extraCost"].Fail("a cost of at least 0");
    t.fixPoint = ReadPoint(root["fixPoint"]);
    t.shootPoints.clear();
    for (const ConfigNode& n : root["shootPoints"].Items()) t.shootPoints.push_back(ReadPoint(n));
    if (t.shootPoints.size() != 5) root["shootPoints"].Fail("exactly five spots");
    t.challengeLevelScores.clear();
    // Starting from 0 makes the first target at least 1, and each later one must rise: 10, 20, 20
    // is refused at the third entry.
    int last = 0;
    for (const ConfigNode& n : root["challengeLevelScores"].Items()) {
        const int v = n.Int();
        if (v <= last) n.Fail("a target above the one before");
        t.challengeLevelScores.push_back(v);
        last = v;
    }
    if (t.challengeLevelScores.empty()) root["challengeLevelScores"].Fail("at least one target");
    t.challengeReliveCost = root.Int("challengeReliveCost", 2);
    TuningStore() = t;
}

const SingleTuning& SingleModeController::Tuning() { return TuningStore(); }
void SingleModeController::SetTuning(const SingleTuning& tuning) { TuningStore() = tuning; }

void SingleModeController::Awake() {
    GameController::Awake();
    const SingleTuning& t = Tuning();
    _gameTime = t.gameTime;
    _ballCount = t.ballCount;
    _extraTime = t.extraTime;
    _extraBall = t.extraBall;
    levelBonus = t.levelBonus;
    // The lambda reads live members through this, so OnDestroy has to remove the section before
    // the object goes.
    _reportToken = StateReport::AddSection("single", [this] {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["type"] = SingleTypeName(_singleType);
        j["result"] = _result.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(_result);
        j["score"] = _player ? _player->score : 0;
        j["record"] = GameManager::share ? GameManager::share->GetSingleRecord(_singleType) : 0;
        j["coins"] = _coinsPaid;
        if (_isTaskMode && _currentTask) {
            const TaskProfile& m = *_currentTask;
            j["mission"] = {{"id", m.id},
                            {"targetType", TaskTargetTypeName(m.targetType)},
                            {"target", m.target},
                            {"description", m.Describe()},
                            {"finished", m.Finished()}};
        } else {
            j["mission"] = nullptr;
        }
        j["started"] = _isGameStart;
        j["paused"] = _isPause;
        j["newRecord"] = _newRecord;
        if (_player) {
            j["shots"] = _player->shots;
            j["goals"] = _player->goals;
            j["clearGoals"] = _player->clearGoals;
            j["boardGoals"] = _player->boardGoals;
            j["maxCombo"] = _player->maxCombo;
            j["fireMeter"] = _player->MP();
        }
        if (IsTimeLimited()) j["leftTime"] = _leftTime;
        else j["leftBall"] = _leftBall;
        j["relives"] = videoReliveTimes();
        return j;
    });
    _playerReportToken = GamePlayer::AddReportSection("player", [this] { return _player.get(); });
}

void SingleModeController::OnEnable() {
    GameController::OnEnable();
    _hoopBonusSub = {HoopCore::EventBonusShow, [this](bool shown) { HoopBonusShow(shown); }};
}

void SingleModeController::OnDisable() {
    GameController::OnDisable();
    _hoopBonusSub.Reset();
}

// Holds while the time-out flag is set, play is stopped and no outcome is reported. ReportResult
// closes this window by filling _result.
bool SingleModeController::CanRelive() const { return _player && _isTimeOut && !_isGameStart && _result.empty(); }

void SingleModeController::OnDestroy() {
    StateReport::RemoveSection(_reportToken);
    StateReport::RemoveSection(_playerReportToken);
    GameController::OnDestroy();
}

// Settles the mission and journey level first, then finds a shooter. One that is already set is
// kept as it is; otherwise the player prefab is built, placed by the hoop or else the backboard,
// and passed to UseShooter. Without a shooter there is no player, and Update, GameOver and the
// shot handlers return early.
void SingleModeController::Start() {
    GameController::Start();
    if (GameManager::share) {
        _currentTask = GameManager::share->currentTask;
        // A mission is played in its own mode only.
        if (_currentTask && _currentTask->singleType != _singleType) _currentTask = nullptr;
    }
    _isTaskMode = _currentTask != nullptr;
    _journeyLevel = LevelAssistant::share ? LevelAssistant::share->currentStageData : nullptr;
    _hoop = HoopCore::share;
    _rewardCond = RewardCond();
    if (_shooter) return;  // given by a test
    GameObject* shooterObject = Resources::Instantiate("Prefabs/Player");
    SwipeShooter* shooter = shooterObject ? shooterObject->GetComponent<SwipeShooter>() : nullptr;
    if (!shooter) {
        Log("single: the player template has no swipe shooter; nothing to play");
        return;
    }
    if (_hoop) shooterObject->transform()->SetPosition(_hoop->PlayerPosition());
    else if (BackboardCore::share) shooterObject->transform()->SetPosition(BackboardCore::share->PlayerPosition());
    UseShooter(shooter);
}

void SingleModeController::UseShooter(SwipeShooter* shooter) {
    _shooter = shooter;
    _player = std::make_unique<GamePlayer>(shooter);
    ClearShooters();
    AddShooter(shooter);
    if (UserData::share) {
        PlayerProfile pf;
        pf.name = UserData::share->PlayerName();
        pf.lv = UserData::share->Lv();
        pf.usingBall = UserData::share->CurrentBall();
        pf.fight = 1.0f;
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

void SingleModeController::ApplyPendingEnd() {
    // Both flags are taken and cleared before anything acts, so an end is handled once. If both
    // are set, TimeOut runs first but fills no _result, so the verdict still counts: TaskFinished
    // stops the one-second wait TimeOut began and shows its own screen.
    const bool timeOut = std::exchange(_pendingTimeOut, false);
    const MissionVerdict verdict = std::exchange(_pendingVerdict, MissionVerdict::Open);
    if (timeOut) TimeOut();
    if (!_result.empty()) return;
    if (verdict == MissionVerdict::Finished) TaskFinished();
    else if (verdict == MissionVerdict::Failed) TaskFailed();
}

void SingleModeController::Update() {
    ApplyPendingEnd();
    if (!_player || _isPause) return;
    if (!_isGameStart || _countingDown) return;
    const float dt = Time::deltaTime;
    // When the clock runs out with a ball in the air, play is still marked started: the shooter
    // gets no more updates, but the meter and bonus go on.
    if (!_isTimeOut) _shooter->UpdateShooter();
    EnergyUpdate(dt);
    BonusUpdate(dt);
}

void SingleModeController::EnergyUpdate(float dt) {
    if (_player) DrainFireStep(*_player, _energyUpdateTime, dt, _energyDecreaseAmp);
}

void SingleModeController::BonusUpdate(float dt) {
    HoopBonusStep(_hoop, _bonusUpdateTime, _bonusWillShow, _curHoopBonusCond, _player && _player->IsShooting(), dt);
}

void SingleModeController::ResetHoopBonusCondition() { _curHoopBonusCond = Random::RangeInclusive(4, 7); }

void SingleModeController::HoopBonusShow(bool shown) {
    if (shown) return;
    ResetHoopBonusCondition();
    _bonusUpdateTime = 0.0f;
}

void SingleModeController::StartGame() {
    // The match is marked started only after the countdown (GameStarted), or the countdown
    // would be skipped.
    StopAllCoroutines();
    // The old countdown, clock and time-out wait have just been stopped, so the handle is dropped
    // and _countingDown is cleared by hand below; left set, it would make PlayImmediate refuse.
    _timer = 0;
    ResumeMatch();
    Resume();
    _videoReliveTimes = 0;
    _isGameStart = false;
    _countingDown = false;
    _isTimeOut = true;
    _pendingTimeOut = false;
    _pendingVerdict = MissionVerdict::Open;
    _isTaskFinished = false;
    _briefed = false;
    _result.clear();
    _newRecord = false;
    _coinsPaid = 0;
    _bonusUpdateTime = 0.0f;
    _bonusWillShow = false;
    _energyUpdateTime = 0.0f;
    if (_hoop) _hoop->HideBonus();
    if (_player) _player->Reset();
    if (_journeyLevel && _levelTargetPanel) {
        _levelTargetPanel->InitWithLevel(*_journeyLevel);
        _levelTargetPanel->gameObject()->SetActive(true);
    }
    _recordBefore = GameManager::share ? GameManager::share->GetSingleRecord(_singleType) : 0;
}

// For a mission the first call opens the briefing and returns; _briefed lets a second call
// through, and StartGame clears it for the next match.
void SingleModeController::Play() {
    CloseSubPanel();
    if (_isTaskMode && !_briefed && _missionDisplay) {
        // A mission shows what it asks for first; its Play starts the countdown.
        _briefed = true;
        OpenSubPanel(_missionDisplay);
        return;
    }
    PlayImmediate();
}

void SingleModeController::PlayImmediate() {
    if (_isGameStart || _countingDown) return;
    if (_menuManager && _mainMenu) _menuManager->OpenPanel(_mainMenu);
    StartCoroutine(CountDown());
}

// Shows 3, 2 and 1 for a second each. _countingDown holds Update back until GameStarted marks the
// match as running.
Routine SingleModeController::CountDown() {
    _countingDown = true;
    EventGameStart.Raise(false);
    co_await WaitForEndOfFrame();
    if (GameSDKManager::share) GameSDKManager::share->CheckHasVideo();
    if (_countDownText) _countDownText->gameObject()->SetActive(true);
    for (int n = 3; n > 0; --n) {
        AudioAssistant::Shot("CountDown");
        _countDownNumber = n;
        if (_countDownText) _countDownText->text = std::to_string(n);
        co_await WaitForSeconds(1.0f);
    }
    _countDownNumber = 0;
    if (_countDownText) _countDownText->gameObject()->SetActive(false);
    _countingDown = false;
    GameStarted();
}

void SingleModeController::GameStarted() {
    // Both flags are set before the event, so listeners find the match running. The clock counts
    // on from whatever _leftTime holds, which must be set before this.
    _isGameStart = true;
    _isTimeOut = false;
    EventGameStart.Raise(true);
    if (IsTimeLimited()) StartTimer();
}

void SingleModeController::StartTimer() {
    if (_timer) StopCoroutine(_timer);
    _timer = StartCoroutine(GameTimer());
}

// Takes one from _leftTime for each second of unpaused time, until it reaches zero or _isTimeOut
// is set elsewhere. It works on the live value, so seconds added by a bonus simply lengthen the
// match.
Routine SingleModeController::GameTimer() {
    while (!_isTimeOut) {
        // A paused match's clock stands still.
        float waited = 0.0f;
        while (waited < 1.0f) {
            co_await NextFrame();
            if (!_isPause) waited += Time::deltaTime;
        }
        // The match may have ended during the wait; without this check one more second would be
        // taken and might sound the alert.
        if (_isTimeOut) break;
        SetLeftTime(_leftTime - 1);
        if (_leftTime >= 1 && _leftTime <= 5) AudioAssistant::Shot("TimeAlert");
        if (_leftTime <= 0) {
            AudioAssistant::Shot("TimeOut");
            _isTimeOut = true;
            // A ball still in the air may yet count, so the end is not run here. _isTimeOut
            // already holds back new shots, and ApplyPendingEnd runs TimeOut once _pendingTimeOut
            // is set.
            if (!_player || !_player->IsShooting()) TimeOut();
            break;
        }
    }
    _timer = 0;
}

// Play stops at once, but TimeOutDoSomething follows a second later, so the last score pop has
// time to show before it is hidden.
void SingleModeController::TimeOut() {
    _isTimeOut = true;
    SetLeftTime(0);
    StopPlay();
    StartCoroutine(TimeOutRoutine());
}

Routine SingleModeController::TimeOutRoutine() {
    co_await WaitForSeconds(1.0f);
    if (_plusScoreText) _plusScoreText->gameObject()->SetActive(false);
    TimeOutDoSomething();
}

void SingleModeController::StopPlay() {
    _isGameStart = false;
    EventGameStart.Raise(false);
}

bool SingleModeController::PayRelive(int cashCost) {
    // Checked before spending, because Relive quietly returns when it is not allowed and the cash
    // would already be gone.
    if (!CanRelive() || !UserData::share) return false;
    if (!UserData::share->TrySpend(GameMoney(MoneyType::Cash, cashCost), UserData::WhenShort::Store)) return false;
    if (GameSDKManager::share)
        GameSDKManager::share->UmengOnEventValue("cashrevive", SingleTypeName(singleType()), std::to_string(cashCost), 1);
    Relive(false);
    return true;
}

bool SingleModeController::SkipMission() {
    const TaskProfile* m = currentTask();
    UserData* user = UserData::share;
    if (!m || !user || m->GetBonus()) return false;
    if (!user->TrySpend(GameMoney(MoneyType::Coin, m->skipCost), UserData::WhenShort::Silent)) return false;
    // Marked as taken as part of the skip, and coin or cash is granted on the spot: a cost of 200
    // with a bonus of 500 coins leaves 300 more. An Xp bonus grants nothing here.
    m->SetGetBonus(true);
    if (m->bonusType == TaskBonusType::Coin) user->Grant(GameMoney(MoneyType::Coin, m->bonusCount));
    else if (m->bonusType == TaskBonusType::Cash) user->Grant(GameMoney(MoneyType::Cash, m->bonusCount));
    return true;
}

void SingleModeController::Relive(bool isVideo) {
    // Only a match that has run out and waits on its offer comes back (a watched video reaches
    // every mode's controller through the base).
    if (!CanRelive()) return;
    CloseSubPanel();
    StopAllCoroutines();
    _timer = 0;
    _result.clear();
    GameController::Relive(isVideo);
    // Has to come before StartTimer, whose loop ends at once while _isTimeOut is set.
    _isTimeOut = false;
    if (IsTimeLimited()) {
        SetLeftTime(_extraTime);
        StartTimer();
    } else {
        SetLeftBall(_extraBall);
    }
    if (!_shooter || !_shooter->ballIsReady) PlaceNext();
}

void SingleModeController::GameOver() {
    if (!_player) return;
    // Compared with the record from before the match, not the stored one. With 40 before and a
    // score of 55, a second call still says new although 55 is now stored. A tie is not new.
    _newRecord = _player->score > _recordBefore;
    if (GameManager::share && _player->score > GameManager::share->GetSingleRecord(_singleType))
        GameManager::share->SingleRecordFlush(_singleType, _player->score);
}

void SingleModeController::Retry(int) { StartGame(); }

void SingleModeController::OnShot(ShootBase*) {
    if (!_player) return;
    _player->RecordShot();
    BallShoot();
}

void SingleModeController::OnGoal(GoalType type, ShootBase*) {
    if (!_player) return;
    // Scoring comes first, since the mission is judged on the player's updated numbers.
    VariantGoal(type);
    TaskChecking();
}

void SingleModeController::OnMiss(ShootBase*) {
    if (!_player) return;
    _player->RecordMiss();
    VariantMiss();
    TaskChecking();
}

void SingleModeController::VariantGoal(GoalType type) {
    // Counts and combos (so the result's best combo and combo missions mean something), points,
    // the meter and the hoop's bonus.
    const HoopGoal g = ScoreHoopGoal(*_player, type, _hoop, _energyIncreaseAmp);
    if (g.collected == HoopBonusType::BALL) SetLeftBall(_leftBall + g.value);
    if (g.collected == HoopBonusType::TIME) SetLeftTime(_leftTime + g.value);
    if (type == GoalType::PERFECT) _rewardCond.clearGoals += 1;
    if (type == GoalType::HITBOARD) _rewardCond.hoopGoals += 1;
    _rewardCond.score += g.points;
    ShowPlusScore(type, g.points);
    if (_hoop) _hoop->PlayGoalEffect(static_cast<int>(type));
}

void SingleModeController::ShowPlusScore(GoalType type, int points) {
    if (!_plusScoreText) return;
    GameObject* pop = _plusScoreText->gameObject();
    // Hidden first, so a pop still on screen from the last goal is enabled afresh with the new
    // text.
    pop->SetActive(false);
    _plusScoreText->SetDesc(type == GoalType::PERFECT ? "PERFECT SHOT!" : "", static_cast<int>(type));
    _plusScoreText->SetScore("+" + std::to_string(points) + " pts!", static_cast<int>(type));
    pop->SetActive(true);
}

void SingleModeController::PlaceRandom() {
    if (_player) _player->ResetBallPos();
}

void SingleModeController::PlaceAt(const ShootPoint& pos) {
    if (_player) _player->ResetBallPos(pos, PositionDirection::CENTER);
}

void SingleModeController::SetLeftTime(int value) {
    _leftTime = value;
    if (_timeText) _timeText->text = std::to_string(std::max(value, 0));
}

void SingleModeController::SetLeftBall(int value) {
    _leftBall = value;
    if (_ballText) _ballText->text = std::to_string(std::max(value, 0));
}

void SingleModeController::TaskChecking() {
    // The first decision stands: once a verdict is pending or an outcome is reported, later shots
    // are not judged.
    if (!_isTaskMode || !_currentTask || !_result.empty() || _pendingVerdict != MissionVerdict::Open) return;
    // Judged on the shot that decides it; the success or failure screen opens in the frame update.
    _pendingVerdict = JudgeMission(*_currentTask, *_player);
}

void SingleModeController::TaskFinished() {
    _isTaskFinished = true;
    if (_currentTask) _currentTask->SetFinished(true);
    // Stops the clock and any time-out wait, which would otherwise go on to its own ending over
    // the mission's.
    StopAllCoroutines();
    _timer = 0;
    _isTimeOut = true;
    StopPlay();
    OpenSubPanel(_missionSucceed);
    ReportResult("pass");
}

void SingleModeController::TaskFailed() {
    _isTaskFinished = false;
    StopAllCoroutines();
    _timer = 0;
    _isTimeOut = true;
    StopPlay();
    OpenSubPanel(_missionFailed);
    ReportResult("fail");
}

// Each call grants the reward again, so it belongs once at the end of a match, after GameOver has
// set _newRecord, which picks win or lose. The reward is read once so that the coins granted and
// those reported agree.
void SingleModeController::PayAndShowResult() {
    const int reward = GetReward();
    if (UserData::share) UserData::share->Grant(GameMoney(MoneyType::Coin, reward));
    _coinsPaid += reward;
    _isTimeOut = true;
    OpenSubPanel(_gameOverMenu);
    ReportResult(_newRecord ? "win" : "lose");
}

void SingleModeController::OpenSubPanel(Animator* panel) {
    if (!panel) return;
    if (_menuManager) _menuManager->OpenSubPanel(panel);
    else panel->gameObject()->SetActive(true);
}

void SingleModeController::CloseSubPanel() {
    if (_menuManager) _menuManager->CloseCurrentSubPanel();
}

void SingleModeController::ReportResult(const std::string& result) {
    // Set before the event, so a listener that reads the state finds the outcome, and from here on
    // reliving and mission checks are refused.
    _result = result;
    PlayOutcome::resultShown.Raise("single");
}

}  // namespace swish

/*
 * Runs the endless training match and its swipe calibration. Start builds the player, the ball,
 * the shot arc and the board's bonuses, then raises the ready event; the screen answers by
 * starting the game, and from then on Update drives the shooter, the fire meter and the bonus
 * timer. OnShot, OnGoal and OnMiss record each outcome, pass it to the arc and the screen, and
 * place the next ball. The calibration goes from Off to Shooting to Proposing and back through
 * EndCalibration, and ResetShootPoint reads that state to choose the next spot, so the order of
 * state changes and resets matters.
 */
#include "modes/training/TrainingController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "modes/training/ShotArc.h"
#include "modes/training/TrainingUIManager.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Time.h"
#include "balls/Ball.h"
#include "player/UserData.h"
#include "shooting/BackboardCore.h"
#include "shooting/BoardBonusSettings.h"
#include "shooting/MainCameraCore.h"
#include "shooting/SwipeSensitivity.h"
#include "shooting/SwipeShooter.h"

namespace swish {

namespace {

// The configured bonus kind; the catalogue's usual values when there is none (a run without
// catalogues, such as a unit test).
BoardBonus Weighted(BoardBonusType type, int defaultValue, float prob) {
    BoardBonus b;
    // Only type and value can fall back to the arguments; the weight is set below for both cases,
    // so a catalogue entry never changes how often training draws a kind.
    if (const BoardBonusConfiguration* cfg = BoardBonusSettings::ByType(type)) {
        b.cfg = *cfg;
    } else {
        b.cfg.type = type;
        b.cfg.value = defaultValue;
    }
    b.prob = prob;
    return b;
}

// A middling ball for a run without a ball catalogue (such as a unit test).
ShootBallData MiddlingBall() {
    ShootBallData data;
    data.accuracy = 80.0f;
    data.power = 50.0f;
    return data;
}

// What training adds to the run report beside the player's own record (section "player").
nlohmann::ordered_json TrainingReport(const TrainingController& c, int restarts, int bonusesDrawn) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["started"] = c.IsGameStarted();
    j["paused"] = c.IsPause();
    j["restarts"] = restarts;
    j["bonusesDrawn"] = bonusesDrawn;
    const BackboardCore* board = BackboardCore::share;
    // Points into the optional the board holds, so it is only good until that bonus changes; null
    // when there is no board or no bonus on it.
    const BoardBonus* shown = board && board->CurrentBonus() ? &*board->CurrentBonus() : nullptr;
    // A default-built json value is null, so the report keeps the key and shows null while no
    // bonus is lit.
    j["bonusOnShow"] = shown ? nlohmann::ordered_json(BoardBonusTypeName(shown->cfg.type)) : nlohmann::ordered_json();
    if (const SwipeShooter* s = c.shooter()) {
        j["spot"] = {{"angle", s->lastSpot().angle}, {"z", s->lastSpot().z}};
        const ShootPoint& from = s->lastShotSpot();
        j["lastShot"] = {{"drag", s->lastDrag()}, {"angleError", s->lastAngleError()},
                         {"angle", from.angle}, {"z", from.z}};
    }
    // The words the last miss was shown with (the English table's), empty after a goal.
    const std::string key = c.arc() ? c.arc()->lastMissKey() : std::string();
    j["lastMiss"] = key.empty() ? std::string() : Localization::Text(key);
    // Rounded in double so the report prints a short number: 1.3f widens to 1.29999995, times 10
    // rounds to 13, and 13 / 10 prints as 1.3.
    j["sensitivity"] = std::round(static_cast<double>(SwipeSensitivity::Current()) * 10.0) / 10.0;
    const SwipeCalibration& cal = c.calibration();
    nlohmann::ordered_json calibration = nlohmann::ordered_json::object();
    const CalibrationState state = c.calibrationState();
    calibration["state"] = state == CalibrationState::Shooting ? "shooting" : state == CalibrationState::Proposing ? "proposing" : "off";
    calibration["shots"] = cal.shots();
    const std::optional<float> median = cal.MedianRatio();
    // Three decimals, null before the first counted swipe: 0.9166667 becomes 917 and is reported
    // as 0.917.
    calibration["medianRatio"] = median ? nlohmann::ordered_json(std::round(static_cast<double>(*median) * 1000.0) / 1000.0)
                                        : nlohmann::ordered_json();
    // Empty until every calibration shot is counted, so this stays null through the Shooting
    // state.
    const std::optional<float> proposed = cal.Proposed();
    calibration["proposed"] = proposed ? nlohmann::ordered_json(std::round(static_cast<double>(*proposed) * 10.0) / 10.0)
                                       : nlohmann::ordered_json();
    calibration["result"] = c.calibrationResult();
    j["calibration"] = calibration;
    return j;
}

}  // namespace

std::vector<BoardBonus> TrainingController::TrainingBonuses() {
    // The weights add up to 1. The numbers 2, 4 and 6 are used only when the settings hold no
    // entry for the kind.
    return {Weighted(BoardBonusType::BONUS_2P, 2, 0.5f), Weighted(BoardBonusType::BONUS_4P, 4, 0.3f),
            Weighted(BoardBonusType::BONUS_6P, 6, 0.2f)};
}

void TrainingController::Awake() {
    GameController::Awake();
    // The lambda reads _player at report time and yields null until Start has made it. Both
    // sections capture this object, so their tokens are kept for OnDestroy to remove.
    _reportTokens.push_back(GamePlayer::AddReportSection("player", [this] { return _player.get(); }));
    _reportTokens.push_back(StateReport::AddSection(
        "training", [this] { return TrainingReport(*this, _restarts, _bonusesDrawn); }));
}

void TrainingController::OnEnable() {
    _gameStartSub = {EventGameStart, [this](bool on) { OnGameStart(on); }};
    GameController::OnEnable();
}

void TrainingController::OnDisable() {
    _gameStartSub.Reset();
    GameController::OnDisable();
}

void TrainingController::OnDestroy() {
    for (int token : _reportTokens) StateReport::RemoveSection(token);
    _reportTokens.clear();
    GameController::OnDestroy();
}

void TrainingController::Start() {
    GameController::Start();
    BackboardCore* board = BackboardCore::share;
    GameObject* shooterObject = Resources::Instantiate("Prefabs/Player");
    // A missing template and a template without the component both end as a null _shooter.
    // Returning here leaves _player null, which is the test the other methods use to do nothing.
    _shooter = shooterObject ? shooterObject->GetComponent<SwipeShooter>() : nullptr;
    if (!_shooter) {
        Log("training: the player template has no swipe shooter; nothing to play");
        return;
    }
    _player = std::make_unique<GamePlayer>(_shooter);
    AddShooter(_shooter);
    // shooterObject cannot be null here, since a null one would have left _shooter null and
    // returned above.
    if (board) shooterObject->transform()->SetPosition(board->PlayerPosition());
    // The player's own profile: the equipped ball's look and stats, which Replay re-reads.
    const BallProfile* ball = Ball::GetCurrentBall();
    if (ball) {
        PlayerProfile own;
        if (UserData* user = UserData::share) {
            own.name = user->PlayerName();
            own.lv = user->Lv();
        }
        own.usingBall = ball->id;
        _shooter->SetPlayerInfo(own);
    } else {
        _shooter->SetBallData(MiddlingBall());
    }
    if (MainCameraCore* camera = MainCameraCore::share) {
        // The screen compares against this shooter when a ball is placed, to decide whether its
        // goal pop-up must go.
        camera->shootorLooked = _shooter;
        if (board) {
            camera->SetLookDefault(board->cameraLook);
            camera->SetRing(board->hoopTrans);
        }
    }
    _arc = gameObject()->AddComponent<ShotArc>();
    _arc->shooter = _shooter;
    _player->InitBall();
    _boardBonusInterval = 2.0f;
    // The ball has its place before the ready event goes out, because the screen's handler starts
    // the game from inside that call.
    ResetShootPoint();
    EventGameReady.Raise();
    if (board) board->InitBoardBonuses(TrainingBonuses());
}

void TrainingController::Update() {
    // Returning early while paused also holds the fire meter and the bonus timer still. _shooter
    // needs no test of its own, because _player is only made once _shooter is found.
    if (!_isGameStart || _isPause || !_player) return;
    _shooter->UpdateShooter();

    // The drain is per second, not per frame: at a speed of 10, a frame of 0.02 s takes 0.2 off
    // the meter.
    if (_player->MP() > 0.0f) _player->SetMP(_player->MP() - Time::deltaTime * _player->mpDecreaseSpeed);
    if (TrainingUIManager::share) TrainingUIManager::share->UpdateMP(*_player);

    BackboardCore* board = BackboardCore::share;
    if (!board) return;
    // The step is told whether a bonus is already lit and whether a ball is in the air; a new
    // bonus is drawn only when it returns true.
    if (BoardBonusTimerStep(Time::deltaTime, board->CurrentBonus().has_value(), _player->IsShooting())) {
        if (TrainingUIManager::share) TrainingUIManager::share->BackboardBonusActive();
        board->RandomBonus();
        ++_bonusesDrawn;
    }
}

void TrainingController::OnGameStart(bool on) { _isGameStart = on; }

void TrainingController::ResetShootPoint() {
    if (!_player) return;
    // Only the Shooting state pins the ball to the calibration spot; while a proposal is showing,
    // the next ball is placed as in ordinary training.
    if (_calibrationState == CalibrationState::Shooting)
        _player->ResetBallPos(ShootPoint{k_CalibrationAngle, k_CalibrationDistance}, PositionDirection::CENTER);
    else
        _player->ResetBallPos();
}

void TrainingController::OnShot(ShootBase* shooter) {
    if (!_player) return;
    _player->RecordShot();
    // Add may refuse a swipe, so completion is read back from the count. With nine ratios held, a
    // usable swipe makes ten and marks this shot as the last; a refused one leaves nine, and the
    // calibration waits for another.
    if (_calibrationState == CalibrationState::Shooting && !_calibration.Complete()) {
        _calibration.Add(_shooter->lastSwipe(), _shooter->ExactSwipe());
        _calibrationShotInFlight = _calibration.Complete();
        if (TrainingUIManager::share) TrainingUIManager::share->ShowCalibrationProgress(_calibration);
    }
    if (_arc) _arc->OnLaunch(shooter);
    // Empty words take the previous miss's tip off the screen as the new ball leaves.
    if (TrainingUIManager::share) TrainingUIManager::share->ShowMiss({});
}

void TrainingController::OnGoal(GoalType type, ShootBase* shooter) {
    if (!_player) return;
    if (_arc) _arc->OnResolved(shooter, true);
    BallGoal(type);
    // Runs while the state is still Shooting, so after the tenth shot the ball goes to the
    // calibration spot once more; the change to Proposing comes after it.
    ResetShootPoint();
    if (_calibrationShotInFlight) {
        // The tenth shot has settled: its outcome shows before the proposal covers the court.
        _calibrationShotInFlight = false;
        _calibrationState = CalibrationState::Proposing;
        if (TrainingUIManager::share) TrainingUIManager::share->ShowCalibrationProposal(_calibration);
    }
}

void TrainingController::BallGoal(GoalType type) {
    BackboardCore* board = BackboardCore::share;
    const BoardBonus* shown = board && board->CurrentBonus() ? &*board->CurrentBonus() : nullptr;
    // The bonus is scored before HideBonus below, because `shown` points into the board's own
    // state.
    const GoalScore s = _player->RecordGoal(type, shown);
    if (s.onFire && board) board->BurnNet();
    if (s.collected && board) {
        board->HideBonus();
        _boardBonusUT = 0.0f;
    }
    if (TrainingUIManager* ui = TrainingUIManager::share) {
        ui->PopGoalScore(type, s.points);
        ui->UpdateScore(_player->score);
    }
}

void TrainingController::OnMiss(ShootBase* shooter) {
    if (!_player) return;
    _player->RecordMiss();
    if (_arc) {
        // The arc has to judge the miss first: the key read on the next lines is the result of
        // this call.
        _arc->OnResolved(shooter, false);
        if (TrainingUIManager::share && !_arc->lastMissKey().empty())
            TrainingUIManager::share->ShowMiss(Localization::Text(_arc->lastMissKey()));
    }
    ResetShootPoint();
    if (_calibrationShotInFlight) {
        _calibrationShotInFlight = false;
        _calibrationState = CalibrationState::Proposing;
        if (TrainingUIManager::share) TrainingUIManager::share->ShowCalibrationProposal(_calibration);
    }
}

void TrainingController::OnNetBurned() {
    if (_player) _player->RecordNetBurned();
}

void TrainingController::Restart() {
    GameController::Restart();
    StopAllCoroutines();
    ResumeMatch();
    Resume();
    ++_restarts;
    if (_player) _player->Reset();
    _boardBonusUT = 0.0f;
    _boardBonusWillShow = false;
    if (BackboardCore::share) BackboardCore::share->Restart();
    // Ended before ResetShootPoint below; with the state still Shooting, the fresh match would
    // begin at the calibration spot.
    if (_calibrationState != CalibrationState::Off) EndCalibration("cancelled");
    if (TrainingUIManager::share) TrainingUIManager::share->Restart();
    ResetShootPoint();
    // The same event as at the end of Start, so the screen starts the game again in the same way.
    EventGameReady.Raise();
}

void TrainingController::StartCalibration() {
    // A second start while shooting or proposing is ignored, so ratios already taken are not
    // thrown away.
    if (!_player || !_shooter || _calibrationState != CalibrationState::Off) return;
    _calibration.Begin(SwipeSensitivity::Current());
    _calibrationState = CalibrationState::Shooting;
    _calibrationShotInFlight = false;
    if (TrainingUIManager::share) TrainingUIManager::share->ShowCalibrationProgress(_calibration);
    // A ball in the air settles first and is not counted; the next one waits at the spot.
    if (!_player->IsShooting()) ResetShootPoint();
}

void TrainingController::UseCalibration() {
    if (_calibrationState != CalibrationState::Proposing) return;
    // The only place here that writes the stored setting, and only if there is a proposal; the
    // calibration ends as "used" either way.
    if (const std::optional<float> proposed = _calibration.Proposed()) SwipeSensitivity::Store(*proposed);
    EndCalibration("used");
}

void TrainingController::KeepCalibration() {
    if (_calibrationState != CalibrationState::Proposing) return;
    EndCalibration("kept");
}

void TrainingController::CancelCalibration() {
    if (_calibrationState == CalibrationState::Off) return;
    EndCalibration("cancelled");
}

// The one way out for using, keeping, cancelling and restarting. The measurement itself is left in
// place, so the report goes on showing its shots and ratio.
void TrainingController::EndCalibration(const char* result) {
    _calibrationState = CalibrationState::Off;
    _calibrationShotInFlight = false;
    _calibrationResult = result;
    if (TrainingUIManager::share) TrainingUIManager::share->HideCalibration();
}

}  // namespace swish

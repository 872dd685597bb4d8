/*
 * Runs the clock, the score and the moving hoop of an arcade run, and settles each stage when time
 * is up. NextStage loads the target, the time and the hoop's path; EventGameStart then switches on
 * Update, which counts down, moves the basket and lets the shooter work. Shots and goals come back
 * through the shooter's events and are kept in the player record. At 0 Update waits for balls in
 * flight, then TimeUp picks passed, over or relive. Start must come before NextStage, because it
 * creates the player record.
 */
#include "arcade/ArcadeModeController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "arcade/ArcadeMachineDisplay.h"
#include "arcade/ArcadeModeUIManager.h"
#include "arcade/ArcadeShooter.h"
#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "core/ProgressEvents.h"
#include "core/Log.h"
#include "player/GameItemAssistant.h"
#include "player/PlayerReports.h"
#include "player/UserData.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Time.h"

namespace swish {

namespace {

constexpr int k_AchievementArcadeTimes = 9;  // ARCADE_TIMES

std::string Level(int stage) { return "arcade_" + std::to_string(stage); }

const char* ResultName(ArcadeResult r) {
    switch (r) {
        case ArcadeResult::Playing: return "playing";
        case ArcadeResult::Passed: return "passed";
        case ArcadeResult::Relive: return "relive";
        case ArcadeResult::Over: return "over";
    }
    return "playing";
}

}  // namespace

// Null both when there is no current controller and when the current one belongs to another mode.
ArcadeModeController* ArcadeModeController::Instance() { return dynamic_cast<ArcadeModeController*>(GameController::share); }

namespace {

nlohmann::ordered_json Report(const ArcadeModeController& c) {
    nlohmann::ordered_json j;
    // Before Start there is no player record, so a default one stands in and the report keeps its
    // full set of fields.
    const ArcadePlayer p = c.player ? *c.player : ArcadePlayer{};
    j["stage"] = p.stage;
    j["score"] = p.score;
    j["result"] = ResultName(c.result());
    // A percentage rounded to two decimals on the next line: 7 goals from 9 shots give 77.78. With
    // no shots it is 0, which avoids dividing by zero.
    const double accuracy = p.totalShots > 0 ? p.fieldGoal * 100.0 / p.totalShots : 0.0;
    j["accuracy"] = std::round(accuracy * 100.0) / 100.0;
    nlohmann::ordered_json prizes = nlohmann::ordered_json::array();
    for (const ArcadePrize& prize : c.prizes()) prizes.push_back({{"type", prize.type}, {"amount", prize.amount}});
    j["prizes"] = prizes;
    j["relives"] = c.relives();
    j["shots"] = p.totalShots;
    j["goals"] = p.fieldGoal;
    j["cleanShots"] = p.cleanShots;
    j["leftTime"] = c.LeftTime();
    j["target"] = c.Target();
    j["going"] = c.IsGameStarted();
    j["paused"] = c.IsPause();
    return j;
}

// The last run's figures stay in the report after its scene has gone (back to the menus).
nlohmann::ordered_json& LastRun() {
    static nlohmann::ordered_json last;
    return last;
}
}  // namespace

void ArcadeModeController::Awake() {
    GameController::Awake();
    _reportTokens.push_back(StateReport::AddSection("arcade", [this] {
        LastRun() = Report(*this);
        return LastRun();
    }));
}

void ArcadeModeController::OnDestroy() {
    // Taken while the player record still exists. The live section captures `this`, so it has to
    // be removed before the object goes; its replacement reads only the static copy.
    LastRun() = Report(*this);
    for (int token : _reportTokens) StateReport::RemoveSection(token);
    _reportTokens.clear();
    StateReport::AddSection("arcade", [] { return LastRun(); });
    GameController::OnDestroy();
}

void ArcadeModeController::OnEnable() {
    _startSub = {EventGameStart, [this](bool on) { OnGameStart(on); }};
    _pauseSub = {EventGamePause, [this](bool on) { OnGamePause(on); }};
    _goalSub = {ArcadeShooter::EventOnGoal, [this](GoalType t, ArcadeShooter* s) { BallOnGoal(t, s); }};
    _failSub = {ArcadeShooter::EventOnFail, [this](ArcadeShooter* s) { BallOnFail(s); }};
    _shootSub = {ArcadeShooter::EventShoot, [this](ArcadeShooter* s) { OnShoot(s); }};
    // A watched relive video reaches Relive through the controller base, which answers it for
    // the current match only.
}

// The handlers capture `this`, so they are dropped here and no event reaches a disabled
// controller.
void ArcadeModeController::OnDisable() {
    _startSub.Reset();
    _pauseSub.Reset();
    _goalSub.Reset();
    _failSub.Reset();
    _shootSub.Reset();
}

void ArcadeModeController::Start() {
    GameController::Start();
    ProgressEvents::EventAchievementProgress.Raise(k_AchievementArcadeTimes, 1);
    // NextStage uses the player record and puts the basket back at _basketStartPos, so both have
    // to be set before it is called.
    player = std::make_unique<ArcadePlayer>();
    if (Transform* b = basket) _basketStartPos = b->localPosition;
    NextStage();
    ProgressEvents::RaiseTask(WeeklyTaskId::ArcadeMatches, 1);
    if (AudioAssistant::share) AudioAssistant::share->PlayArcadeBgm();
}

void ArcadeModeController::SetLeftTime(int seconds) {
    _leftTime = seconds;
    if (ArcadeModeUIManager::share) ArcadeModeUIManager::share->SetTime(seconds);
}

void ArcadeModeController::SetTarget(int target) {
    _target = target;
    if (ArcadeModeUIManager::share) ArcadeModeUIManager::share->SetTarget(target);
}

// The score is left alone, so the new target is measured against the run's total. Target, clock,
// hoop and result are all set before EventGameReady, so its listeners see the new stage.
void ArcadeModeController::NextStage() {
    player->stage += 1;
    const ArcadeStageData data = GetData(player->stage);
    SetTarget(data.target);
    SetLeftTime(data.time);
    _gameUT = 0.0f;
    if (ArcadeModeUIManager::share) ArcadeModeUIManager::share->SetScore(player->score);
    if (Transform* b = basket) b->localPosition = _basketStartPos;
    ChooseBasketMove();
    _result = ArcadeResult::Playing;
    EventGameReady.Raise();
    if (GameSDKManager::share) GameSDKManager::share->UmengStartLv(Level(player->stage));
}

void ArcadeModeController::ChooseBasketMove() {
    const int stage = player->stage;
    // The three paths repeat: stages 1, 2 and 3 use entries 0, 1 and 2, and stage 4 uses entry 0
    // again. The stage must be at least 1, or the index is out of range.
    _currentMove = basketMoves[static_cast<std::size_t>((stage - 1) % 3)];
    // Speed grows by 0.05 for every three stages: 0.1 at stage 1, 0.15 at stage 4, 0.2 at stage 7.
    _currentMove.speed = static_cast<float>(stage - 1) * 0.05f / 3.0f + 0.1f;
    if (Transform* zone = basketZone) {
        const bool vertical = _currentMove.cfg.moveType == BasketMoveType::TYPE_VERTICAL;
        // Set in both cases, so that a turn left by a vertical stage is undone.
        zone->SetLocalEulerAngles(vertical ? glm::vec3(90.0f, 0.0f, 0.0f) : glm::vec3(0.0f));
    }
}

glm::vec3 ArcadeModeController::BasketLocalAt(float seconds) const {
    if (_currentMove.cfg.moveType == BasketMoveType::NONE) return basket ? basket->localPosition : _basketStartPos;
    // Must keep step with AdvanceMovement, or aim that leads the hoop will miss. The curve is read
    // by speed times seconds, not by seconds: at speed 0.15, two seconds ahead is 0.3 further
    // along.
    return _basketStartPos + _currentMove.cfg.moveCurve.Offset(_basketUpdateTime + _currentMove.speed * seconds);
}

void ArcadeModeController::Update() {
    if (!_isGameStart || _isPause) return;
    const float dt = Time::deltaTime;

    if (_leftTime > 0) {
        _gameUT += dt;
        if (_gameUT >= 1.0f) {
            SetLeftTime(_leftTime - 1);
            // Sounds at 5, 4, 3, 2 and 1; reaching 0 has its own sound below.
            if (_leftTime >= 1 && _leftTime <= 5) AudioAssistant::Shot("TimeAlert");
            _gameUT = 0.0f;
        }
    }
    // TimeUp raises EventGameStart(false), which clears _isGameStart through OnGameStart, so this
    // branch runs once for each time the clock runs out.
    if (_leftTime == 0 && shooter && !shooter->IsShooting()) {
        AudioAssistant::Shot("TimeOut");
        TimeUp();
        return;
    }

    // The basket moves before the shooter updates, so the shooter works with this frame's hoop.
    // When AdvanceMovement returns nothing, the basket stays where it is.
    if (Transform* b = basket)
        if (auto p = AdvanceMovement(&_currentMove, _basketUpdateTime, dt, _basketStartPos)) b->localPosition = *p;

    // Once the clock shows 0 the machine only waits for the balls in the air: a throw now would
    // keep the stage open for as long as the player kept throwing.
    if (shooter && _leftTime > 0) shooter->UpdateShoot();
}

void ArcadeModeController::TimeUp() {
    // Raised before any panel opens, because PayRelive and Relive refuse while the game counts as
    // started.
    EventGameStart.Raise(false);
    GameSDKManager* sdk = GameSDKManager::share;
    ArcadeModeUIManager* ui = ArcadeModeUIManager::share;
    // Reaching the target exactly is a pass. Otherwise a relive is offered only if none has been
    // used in this run and a video is available.
    if (player->score >= _target) {
        _result = ArcadeResult::Passed;
        if (ui) ui->ShowPassedPanel(player->score, player->stage);
        if (sdk) sdk->UmengFinishLv(Level(player->stage));
    } else if (_isRelived || !sdk || !sdk->HasVideo()) {
        _result = ArcadeResult::Over;
        if (ui) ui->ShowOverPanel();
        if (sdk) sdk->UmengFailLv(Level(player->stage), "");
    } else {
        _result = ArcadeResult::Relive;
        if (ui) ui->ShowRelivePanel();
    }
    if (shooter) shooter->ResetCurrentBall();
}

bool ArcadeModeController::PayRelive(int tokens) {
    // The same conditions as in Relive, tested before the spend so that no tokens are taken for a
    // relive it would turn down.
    if (_isRelived || _isGameStart || !player || !UserData::share) return false;
    if (!UserData::share->TrySpend(GameMoney(MoneyType::Token, tokens))) return false;
    Relive(false);
    return true;
}

void ArcadeModeController::PayPrize(int coins, int cashes) {
    if (UserData* user = UserData::share) {
        user->Grant(GameMoney(MoneyType::Coin, coins));
        user->Grant(GameMoney(MoneyType::Cash, cashes));
    }
    // Only amounts above zero are noted, so a prize without cash leaves no empty entry in the
    // report.
    if (coins > 0) RecordPrize("Coin", coins);
    if (cashes > 0) RecordPrize("Cash", cashes);
}

void ArcadeModeController::PayPrizeAgain(int coins, int cashes) {
    // The money is wrapped as items so that one list serves both the grant and the dialog.
    std::vector<GameItemData> items;
    if (GameItemAssistant* assistant = GameItemAssistant::share) {
        if (coins > 0) items.emplace_back(assistant->GetMoneyByType(MoneyType::Coin), coins);
        if (cashes > 0) items.emplace_back(assistant->GetMoneyByType(MoneyType::Cash), cashes);
    }
    if (UserData* user = UserData::share) user->Grant(items);
    if (coins > 0) RecordPrize("Coin", coins);
    if (cashes > 0) RecordPrize("Cash", cashes);
    if (!items.empty()) PlayerReports::ItemsReceived(items);
}

void ArcadeModeController::Relive(bool isVideo) {
    // One relive a run; a late video answer while the run goes on adds nothing.
    if (_isRelived || _isGameStart || !player) return;
    GameController::Relive(isVideo);
    // The clock gets 10 seconds while stage, score and target stay as they were. Once _isRelived
    // is set, the next failed TimeUp ends the run.
    SetLeftTime(k_ReliveSeconds);
    _gameUT = 0.0f;
    _isRelived = true;
    ++_relives;
    _result = ArcadeResult::Playing;
}

void ArcadeModeController::OnGameStart(bool isStart) {
    _isGameStart = isStart;
    // Every start asks for a ball, since TimeUp resets the current one when play stops.
    if (isStart && shooter) shooter->PopBall();
}

void ArcadeModeController::OnGamePause(bool isPause) {
    if (isPause)
        Pause();
    else
        Resume();
}

void ArcadeModeController::OnShoot(ArcadeShooter* from) {
    // The shooter events are shared by all arcade shooters, so those of another one are ignored,
    // as is anything that arrives before Start has made the player record.
    if (from != shooter || !player) return;
    player->totalShots += 1;
}

void ArcadeModeController::BallOnGoal(GoalType type, ArcadeShooter* from) {
    if (from != shooter || !player) return;
    player->fieldGoal += 1;
    // A clean goal counts in both fieldGoal and cleanShots but scores once, with pts_3 in place of
    // pts_2.
    if (type == GoalType::PERFECT) {
        player->cleanShots += 1;
        player->score += pts_3;
    } else {
        player->score += pts_2;
    }
    if (ArcadeModeUIManager::share) ArcadeModeUIManager::share->SetScore(player->score);
}

void ArcadeModeController::BallOnFail(ArcadeShooter*) {}

}  // namespace swish

#include "journey/LevelModeController.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "audio/AudioAssistant.h"
#include "bridge/GameDataStatistics.h"
#include "bridge/GameSDKManager.h"
#include "core/Log.h"
#include "core/ProgressEvents.h"
#include "journey/LevelAssistant.h"
#include "journey/LevelGuides.h"
#include "journey/LevelUIManager.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Time.h"
#include "player/UserData.h"
#include "rewards/AchievementAssistant.h"
#include "rewards/WeeklyTaskAssistant.h"
#include "shooting/BackboardCore.h"
#include "shooting/MainCameraCore.h"
#include "shooting/ShootBase.h"
#include "shooting/SwipeBot.h"
#include "platform/runtime/Engine.h"

namespace swish {

namespace {

void Task(WeeklyTaskId id, int n) {
    if (WeeklyTaskAssistant::share) WeeklyTaskAssistant::share->UpdateTask(static_cast<int>(id), n);
}

void Achievement(AchievementType type, int n) {
    if (AchievementAssistant::share) AchievementAssistant::share->UpdateAchievement(type, n);
}

LevelUIManager* UI() { return LevelUIManager::share; }

const LevelExtra* ExtraByType(GameLimitType type) {
    if (LevelAssistant::share) return LevelAssistant::share->GetExtraByType(type);
    for (const LevelExtra& e : LevelAssistant::ConfiguredLists().extras)
        if (e.type == type) return &e;
    return nullptr;
}

const char* BonusTypeName(LevelBonusType t) {
    switch (t) {
        case LevelBonusType::CHIP: return "CHIP";
        case LevelBonusType::CASH: return "CASH";
        case LevelBonusType::EXP: return "EXP";
        case LevelBonusType::ENERGY: return "ENERGY";
    }
    return "CHIP";
}

// Placeholders like "{0}" in localised formats.
std::string Format(std::string text, const std::string& arg) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, arg);
    return text;
}

// The last ended match of the run, for the report.
std::shared_ptr<nlohmann::ordered_json> s_lastResult;

nlohmann::ordered_json ReportJson(const LevelModeController& c) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["id"] = c.profile() ? c.profile()->levelId : 0;
    j["result"] = c.result() == LevelResult::Pass   ? nlohmann::ordered_json("pass")
                  : c.result() == LevelResult::Fail ? nlohmann::ordered_json("fail")
                                                 : nlohmann::ordered_json();
    j["stars"] = c.star();
    j["score"] = c.Score();
    j["targets"] = nlohmann::ordered_json::array();
    for (const LevelTarget& t : c.targets())
        j["targets"].push_back({{"type", k_LevelTargetTypeNames[static_cast<int>(t.type)]},
                                {"progress", t.progress},
                                {"target", t.value},
                                {"finished", t.isFinished}});
    j["leftTime"] = c.LeftTime();
    j["leftBall"] = c.LeftBall();
    j["relives"] = c.relives();
    j["rewards"] = nlohmann::ordered_json::array();
    for (const LevelBonus& b : c.granted()) j["rewards"].push_back({{"type", BonusTypeName(b.type)}, {"amount", b.value}});
    if (c.profile()) {
        j["storedStar"] = c.profile()->Star();
        j["storedFinished"] = c.profile()->Finished();
    }
    j["guide"] = c.IsGuide;
    j["started"] = c.IsGameStarted();
    j["paused"] = c.IsPause();
    j["extraOffered"] = c.ExtraOffered();
    return j;
}

}  // namespace

LevelModeController* LevelModeController::Instance() {
    return dynamic_cast<LevelModeController*>(GameController::share);
}

void LevelModeController::Awake() {
    GameController::Awake();
    _playerReportToken = GamePlayer::AddReportSection("player", [this] { return _player.get(); });
    _reportToken = StateReport::AddSection("level", [this] {
        // Once a match of this run has ended, the report keeps its result until another one ends:
        // a run that moves on to the next level or a replay still reports what was played.
        if (_result == LevelResult::None && s_lastResult) return *s_lastResult;
        return ReportJson(*this);
    });
}


void LevelModeController::OnDestroy() {
    StateReport::RemoveSection(_reportToken);
    StateReport::RemoveSection(_playerReportToken);
    GameController::OnDestroy();
}

void LevelModeController::Start() {
    GameController::Start();
    Achievement(AchievementType::STAGE_TIMES, 1);

    BackboardCore* board = BackboardCore::share;
    GameObject* shooterObject = Resources::Instantiate("Prefabs/Player");
    _shooter = shooterObject ? shooterObject->GetComponent<ShootBase>() : nullptr;
    if (!_shooter) {
        Log("level: the player template has no shooter; nothing to play");
        return;
    }
    _player = std::make_unique<GamePlayer>(_shooter);
    AddShooter(_shooter);
    if (board) shooterObject->transform()->SetPosition(board->PlayerPosition());
    PlayerProfile me;
    if (UserData* u = UserData::share) {
        me.name = u->PlayerName();
        me.lv = u->Lv();
        me.usingBall = u->CurrentBall();
    }
    me.fight = 1.0f;
    _shooter->SetPlayerInfo(me);
    if (MainCameraCore* camera = MainCameraCore::share) {
        camera->shootorLooked = _shooter;
        if (board) {
            camera->SetLookDefault(board->cameraLook);
            camera->SetRing(board->hoopTrans);
        }
    }
    _player->InitBall();

    if (const BallProfile* ball = Ball::GetCurrentBall()) {
        _ballExtraProperty = ball->property.extraProperty;
        _ballLevel = ball->Level();
    }
    _boardBonusInterval = 2.0f;

    InitLevelData();
    if (!_profile) {
        Log("level: no level was chosen; nothing to play");
        return;
    }
    _ready = true;
    // A computer hand playing the level knows when a bank shot is wanted.
    if (Engine* e = Engine::current())
        if (SwipeBot* bot = e->FindObjectOfType<SwipeBot>())
            bot->bankIntent = [] {
                const LevelModeController* c = Instance();
                return c && c->BotWantsBank();
            };
    ResetShootPoint();

    if (_profile->hasGuide && !LevelGuides::Finished(_profile->guideId)) {
        IsGuide = true;
        GuideId = _profile->guideId;
        if (UI()) UI()->StartGuide();
    } else {
        EventGameReady.Raise();
    }
}

void LevelModeController::InitLevelData() {
    _profile = profileOverride;
    if (!_profile && LevelAssistant::share) _profile = LevelAssistant::share->currentStageData;
    if (!_profile) return;
    limitType = _profile->limit.type;
    SetLeftTime(_profile->limit.limitTime);
    SetLeftBall(_profile->limit.limitBall);
    _targets = _profile->targets;
    for (LevelTarget& t : _targets) t.Reset();
    // Copies, so that a ball property raising a bonus's chance lasts for this match only.
    _boardBonuses = _profile->boardBonuses;
    ApplyGameBeginProperties();
    AdjustPower();
    if (BackboardCore* board = BackboardCore::share) {
        board->InitBoard(&_profile->board);
        board->InitBasket(&_profile->basket);
        board->InitBoardBonuses(_boardBonuses);
    }
    if (UI()) UI()->InitWithProfile(*_profile, _targets);
}

void LevelModeController::AdjustPower() {
    if (!_shooter || !_profile || _profile->levelId > 50) return;
    const float m = static_cast<float>(60 - _profile->levelId);
    if (_shooter->Accuracy() < m) _shooter->SetAccuracy(m);
    if (_shooter->Power() < m) _shooter->SetPower(m);
}

void LevelModeController::StartGame() {
    if (!_ready) return;
    GameController::StartGame();
    AdjustPower();
    ApplyLevelStartProperties();
    if (GameSDKManager::share) GameSDKManager::share->UmengStartLv(StageName(_profile->levelId));
}

void LevelModeController::ResetShootPoint() {
    if (!_player || !_profile) return;
    const ShootPointMode& mode = _profile->shootPos;
    if (mode.type == ShootPointType::RANDOM || mode.points.empty()) {
        _player->ResetBallPos();
        return;
    }
    _posIndex += 1;
    if (_posIndex >= static_cast<int>(mode.points.size())) _posIndex = 0;
    _player->posIndex = _posIndex;
    _player->ResetBallPos(mode.points[_posIndex], PositionDirection::CENTER);
}

bool LevelModeController::InFlight() const { return _player && _player->IsShooting(); }

void LevelModeController::ApplyPendingEnd() {
    const PendingEnd end = std::exchange(_pendingEnd, PendingEnd::None);
    if (_result != LevelResult::None) return;
    if (end == PendingEnd::Pass) BonusTime();
    else if (end == PendingEnd::OutOfLimit) GameExtra();
}

void LevelModeController::Update() {
    ApplyPendingEnd();
    if (!_ready || !_isGameStart || _isPause || !_player) return;
    const float dt = Time::deltaTime;
    _shooter->UpdateShooter();

    if (_player->MP() > 0.0f) {
        const float speed = _player->IsFire() ? _player->mpFireballDecreaseSpeed : _player->mpDecreaseSpeed;
        _player->SetMP(_player->MP() - dt * speed);
    }
    if (UI()) UI()->UpdateMp(*_player);

    BackboardCore* board = BackboardCore::share;
    if (board && board->CanActiveBonus()) {
        if (BoardBonusTimerStep(dt, board->CurrentBonus().has_value(), InFlight())) {
            board->RandomBonus();
            if (board->CurrentBonus() && UI()) UI()->BackboardBonusActive();
        }
    }

    if (UI()) UI()->UpdateProps(dt);

    if (_boardUpdateTime > 0.0f) {
        _boardUpdateTime -= dt;
    } else {
        _boardUpdateTime = 0.0f;
        if (board) board->BackboardUpdate();
    }

    if (limitType != GameLimitType::BALL) ClockStep(dt);
}

void LevelModeController::ClockStep(float dt) {
    _gameUt += dt;
    if (_gameUt >= 1.0f) {
        SetLeftTime(_leftTime - 1);
        if (_leftTime >= 1 && _leftTime <= 5) AudioAssistant::Shot("TimeAlert");
        if (_leftTime <= 0) {
            SetLeftTime(0);
            AudioAssistant::Shot("TimeOut");
        }
        _gameUt = 0.0f;
    }
    if (_leftTime == 0 && !InFlight() && _isGameStart && !_extraOffer) {
        if (AllTargetsFinished()) {
            GameOver();
        } else {
            GameExtra();
        }
    }
}

void LevelModeController::OnShot(ShootBase*) {
    if (!_player || IsGuide) return;
    _player->RecordShot();
    if (limitType != GameLimitType::TIME) SetLeftBall(_leftBall - 1);
}

void LevelModeController::OnGoal(GoalType type, ShootBase*) {
    if (!_player || !_profile) return;
    ResetShootPoint();
    if (IsGuide) return;
    // A result that lands after the match ended (a ball still in flight at the end) changes nothing.
    if (_result != LevelResult::None) return;

    GamePlayer& p = *_player;
    BackboardCore* board = BackboardCore::share;
    const BoardBonus* shown = board && board->CurrentBonus() ? &*board->CurrentBonus() : nullptr;
    // The level fills the fire meter before it counts the points: the goal that lights the fire
    // already scores double.
    const GoalScore scored = p.RecordGoal(type, shown, GamePlayer::FireRule::MeterFirst);
    if (auto a = PropertyValue(BallExtraPropertyType::COMBO_SWITCH_TO_SCORE); a && p.combo >= *a) {
        SetScore(Score() + 1);
        if (UI()) UI()->ShowExtraScore("+1");
    }
    if (UI()) UI()->ShowCombo(p.combo);
    if (scored.onFire && board) board->BurnNet();

    const int points = scored.points;
    if (type == GoalType::PERFECT) {
        if (auto a = PropertyValue(BallExtraPropertyType::CLEARSHOT_STOP_MOVING)) {
            _boardUpdateTime = static_cast<float>(*a);
            ShowPropertyTip("Text/Level/Tip/STOP_MOVING", std::to_string(*a));
        }
        Achievement(AchievementType::CLEAN_SHOT, 1);
        Task(WeeklyTaskId::JourneyCleanGoals, 1);
    } else if (type == GoalType::HITBOARD) {
        Achievement(AchievementType::BANK_SHOT, 1);
        Task(WeeklyTaskId::JourneyBankShots, 1);
        if (scored.collected) {
            const BoardBonusConfiguration& cfg = *scored.collected;
            switch (cfg.type) {
                case BoardBonusType::BONUS_2P: Task(WeeklyTaskId::BankedBonus2Points, 1); break;
                case BoardBonusType::BONUS_4P: Task(WeeklyTaskId::BankedBonus4Points, 1); break;
                case BoardBonusType::BONUS_6P: Task(WeeklyTaskId::BankedBonus6Points, 1); break;
                case BoardBonusType::BONUS_TIME:
                    SetLeftTime(_leftTime + cfg.value);
                    if (UI()) UI()->ShowExtraTime("+" + std::to_string(cfg.value));
                    Task(WeeklyTaskId::BankedBonusTime, 1);
                    break;
                case BoardBonusType::BONUS_BALL:
                    SetLeftBall(_leftBall + cfg.value);
                    if (UI()) UI()->ShowExtraBall("+" + std::to_string(cfg.value));
                    Task(WeeklyTaskId::BankedBonusBall, 1);
                    break;
                default: break;
            }
        }
        // Any bank shot takes the bonus down, collected or not.
        if (board) board->HideBonus();
        _boardBonusUT = 0.0f;
    }

    // The player's record has counted the points; the stars and the display follow it.
    SetScore(Score());
    if (UI()) UI()->PopGoalScore(type, points);
    CheckTargets();

    Achievement(AchievementType::BASKET_TIMES, 1);
    Task(WeeklyTaskId::JourneyGoals, 1);
    Task(WeeklyTaskId::JourneyPoints, points);
    if (p.combo == 5) Task(WeeklyTaskId::JourneyCombos, 1);

    // The match ends in the frame update, not here in the middle of the physics step.
    if (AllTargetsFinished()) {
        _pendingEnd = PendingEnd::Pass;
    } else if (limitType != GameLimitType::TIME && _leftBall <= 0) {
        _pendingEnd = PendingEnd::OutOfLimit;
    }
}

void LevelModeController::OnMiss(ShootBase*) {
    if (!_player || !_profile) return;
    ResetShootPoint();
    if (IsGuide) return;
    if (_result != LevelResult::None) return;
    _player->RecordMiss();
    CheckTargets();
    if (limitType != GameLimitType::TIME && _leftBall <= 0) _pendingEnd = PendingEnd::OutOfLimit;
}

void LevelModeController::OnNetBurned() {
    if (!_player || IsGuide) return;
    _player->RecordNetBurned();
    CheckTargets();
    Task(WeeklyTaskId::JourneyNetsBurnt, 1);
    if (UI()) UI()->NetRefresh();
    AudioAssistant::Shot("NetBurnedExplosion");
}

void LevelModeController::OnFire(ShootBase*, bool isFire) {
    if (!_shooter) return;
    if (isFire && UI()) UI()->UsePropTip(0);
    if (auto a = PropertyValue(BallExtraPropertyType::FIREBALL_UPGRADE_BASEPROPERTY)) {
        const float r = static_cast<float>(*a) / 100.0f;
        if (isFire) {
            _shooter->SetPower(_shooter->Power() + _shooter->Power() * r);
            _shooter->SetAccuracy(_shooter->Accuracy() + _shooter->Accuracy() * r);
            ShowPropertyTip("Text/Level/Tip/FIRE_UPGRADE", std::to_string(*a));
        } else {
            _shooter->SetPower(_shooter->Power() / (1.0f + r));
            _shooter->SetAccuracy(_shooter->Accuracy() / (1.0f + r));
        }
    }
}

void LevelModeController::CheckTargets() {
    if (!_player) return;
    GamePlayer& p = *_player;
    for (LevelTarget& t : _targets) {
        if (t.isFinished) continue;
        switch (t.type) {
            case LevelTargetType::NONE:
            case LevelTargetType::BASKET_UNLOCK: break;
            case LevelTargetType::GOALS: t.progress = p.goals; break;
            case LevelTargetType::PERFECT_GOALS: t.progress = p.clearGoals; break;
            case LevelTargetType::BACKBOARD_GOALS: t.progress = p.boardGoals; break;
            case LevelTargetType::COMBOS: t.progress = p.combo; break;
            case LevelTargetType::PERFECT_COMBO: t.progress = p.clearCombo; break;
            case LevelTargetType::BACKBOARD_COMBO: t.progress = p.boardGoalCombo; break;
            case LevelTargetType::BACKBOARD_BONUS: t.progress = p.BoardBonusCount(); break;
            case LevelTargetType::BONUS_2P: t.progress = p.GetBonusNum(BoardBonusType::BONUS_2P); break;
            case LevelTargetType::BONUS_4P: t.progress = p.GetBonusNum(BoardBonusType::BONUS_4P); break;
            case LevelTargetType::BONUS_6P: t.progress = p.GetBonusNum(BoardBonusType::BONUS_6P); break;
            case LevelTargetType::BONUS_TIME: t.progress = p.GetBonusNum(BoardBonusType::BONUS_TIME); break;
            case LevelTargetType::BONUS_BALL: t.progress = p.GetBonusNum(BoardBonusType::BONUS_BALL); break;
            case LevelTargetType::BURN_NET: t.progress = p.burnNetCount; break;
            case LevelTargetType::POINTS: t.progress = p.score; break;
        }
        if (t.progress >= t.value) t.isFinished = true;
    }
    if (UI()) UI()->UpdateTargets();
}

bool LevelModeController::WantsBankShot() const {
    const BackboardCore* board = BackboardCore::share;
    const bool bonusOnShow = board && board->CurrentBonus().has_value();
    for (const LevelTarget& t : _targets) {
        if (t.isFinished) continue;
        switch (t.type) {
            case LevelTargetType::BACKBOARD_GOALS:
            case LevelTargetType::BACKBOARD_COMBO: return true;
            // A bonus on show stays until a bank shot takes it and holds back the next draw, so a
            // hand after one kind of bonus banks away whatever kind shows.
            case LevelTargetType::BACKBOARD_BONUS:
            case LevelTargetType::BONUS_2P:
            case LevelTargetType::BONUS_4P:
            case LevelTargetType::BONUS_6P:
            case LevelTargetType::BONUS_TIME:
            case LevelTargetType::BONUS_BALL:
                if (bonusOnShow) return true;
                break;
            default: break;
        }
    }
    return false;
}

bool LevelModeController::AllTargetsFinished() const {
    return std::all_of(_targets.begin(), _targets.end(), [](const LevelTarget& t) { return t.isFinished; });
}

void LevelModeController::SetScore(int score) {
    if (!_player || !_profile) return;
    _player->score = score;
    const auto& s = _profile->starScores;
    int stars = _star;
    if (score >= s[2]) {
        stars = 3;
    } else if (score >= s[1]) {
        stars = 2;
    } else if (score >= s[0]) {
        stars = 1;
    }
    _star = std::max(_star, stars);
    if (UI()) UI()->UpdateScore(score, _star);
}

void LevelModeController::SetLeftTime(int t) {
    _leftTime = t;
    if (UI()) UI()->SetTime(t);
}

void LevelModeController::SetLeftBall(int n) {
    _leftBall = n;
    if (UI()) UI()->SetBallCount(n);
}

void LevelModeController::GameExtra() {
    if (_extraOffer || _result != LevelResult::None) return;
    Pause();
    GameLimitType offer = limitType;
    if (limitType == GameLimitType::TIME_BALL) {
        if (_leftTime > 0 || _leftBall <= 0) {
            GameOver();
            return;
        }
        offer = GameLimitType::TIME;
    }
    _extraOffer = offer;
    if (UI()) UI()->ShowExtra(offer);
}

const LevelExtra* LevelModeController::OfferedExtra() const {
    return _extraOffer ? ExtraByType(*_extraOffer) : nullptr;
}

bool LevelModeController::OffersVideo() const {
    return GameSDKManager::share && GameSDKManager::share->HasVideo() && !IsVideoReliveMax();
}

bool LevelModeController::PayExtra() {
    const LevelExtra* extra = OfferedExtra();
    if (!extra) return false;
    UserData* user = UserData::share;
    if (!user || !user->TrySpend(extra->cost)) return false;
    Relive(false);
    return true;
}

void LevelModeController::DeclineExtra() {
    if (!_extraOffer) return;
    _extraOffer.reset();
    GameOver();
}

void LevelModeController::Relive(bool isVideo) {
    if (!_extraOffer) return;  // a late video answer with no offer open gives nothing
    const GameLimitType offered = *_extraOffer;
    GameController::Relive(isVideo);
    _extraOffer.reset();
    _relives += 1;
    if (UI()) UI()->Relive();
    if (_shooter) _shooter->BallResetPos();
    Resume();
    if (limitType == GameLimitType::BALL) {
        if (const LevelExtra* e = ExtraByType(GameLimitType::BALL)) SetLeftBall(e->value);
    } else if (const LevelExtra* e = ExtraByType(GameLimitType::TIME)) {
        SetLeftTime(e->value);
    }
    (void)offered;
}

void LevelModeController::BonusTime() {
    switch (limitType) {
        case GameLimitType::BALL: SetScore(Score() + 2 * std::max(0, _leftBall)); break;
        case GameLimitType::TIME: SetScore(Score() + std::max(0, _leftTime)); break;
        case GameLimitType::TIME_BALL: SetScore(Score() + 2 * std::max(0, _leftBall) + std::max(0, _leftTime)); break;
        case GameLimitType::NONE: break;
    }
    GameOver();
}

void LevelModeController::GameOver() {
    if (_result != LevelResult::None || !_profile) return;
    GameController::GameOver();
    _extraOffer.reset();
    const bool passed = _star > 0 && AllTargetsFinished();
    if (GameDataStatistics::share) GameDataStatistics::share->StageData(passed, _profile->levelId);
    _resultSerial += 1;
    _granted.clear();
    if (passed) {
        LevelSuccess();
    } else {
        LevelFail();
    }
}

void LevelModeController::LevelSuccess() {
    _result = LevelResult::Pass;
    AudioAssistant::Shot("StageVictory");
    const bool firstPass = _profile->Star() == 0;
    _rewards = _profile->GetRewards(_star);
    PayBonuses(_rewards.bonusList);
    ApplyAfterPassProperties(firstPass);
    for (const LevelBonus& b : _rewards.bonusList)
        if (b.value != 0) _granted.push_back(b);
    for (const LevelBonus& b : _rewards.extraList) _granted.push_back(b);
    _profile->SetStar(std::max(_profile->Star(), _star));
    _profile->SetFinished(true);
    s_lastResult = std::make_shared<nlohmann::ordered_json>(ReportJson(*this));
    if (UI()) UI()->ShowSuccess(_star, Score(), _rewards);
    if (_player && _player->shots == _player->goals) Task(WeeklyTaskId::JourneyLevelsWithoutAMiss, 1);
    if (GameSDKManager::share) GameSDKManager::share->UmengFinishLv(StageName(_profile->levelId));
}

void LevelModeController::PayBonuses(const std::vector<LevelBonus>& bonuses) {
    UserData* user = UserData::share;
    if (!user) return;
    for (const LevelBonus& b : bonuses) {
        if (b.type == LevelBonusType::CHIP) user->Grant(GameMoney(MoneyType::Coin, b.value));
        if (b.type == LevelBonusType::EXP) user->AddExp(b.value);
        if (b.type == LevelBonusType::ENERGY) user->AddEnergy(b.value);
    }
}

void LevelModeController::LevelFail() {
    _result = LevelResult::Fail;
    AudioAssistant::Shot("StageDefeat");
    // A failure pays the level's no-star rewards.
    _rewards = _profile->GetRewards(0);
    PayBonuses(_rewards.bonusList);
    for (const LevelBonus& b : _rewards.bonusList)
        if (b.value != 0) _granted.push_back(b);
    s_lastResult = std::make_shared<nlohmann::ordered_json>(ReportJson(*this));
    if (UI()) UI()->ShowFailed(_star, Score());
    if (GameSDKManager::share) GameSDKManager::share->UmengFailLv(StageName(_profile->levelId), "");
}

void LevelModeController::Restart() {
    if (!_ready) return;
    GameController::Restart();
    StopAllCoroutines();
    Resume();
    _isGameStart = false;
    _extraOffer.reset();
    _pendingEnd = PendingEnd::None;
    _result = LevelResult::None;
    _granted.clear();
    IsGuide = false;
    if (_player) _player->Reset();
    SetLeftTime(_profile->limit.limitTime);
    SetLeftBall(_profile->limit.limitBall);
    for (LevelTarget& t : _targets) t.Reset();
    _star = 0;
    SetScore(0);
    _gameUt = 0.0f;
    _boardBonusUT = 0.0f;
    _boardBonusWillShow = false;
    _boardUpdateTime = 0.0f;
    _posIndex = 0;
    if (BackboardCore::share) BackboardCore::share->Restart();
    if (UI()) UI()->Restart();
    ResetShootPoint();
    EventGameReady.Raise();
}

void LevelModeController::UseProp(PropType type) {
    BackboardCore* board = BackboardCore::share;
    int guide = 0;
    switch (type) {
        case PropType::BALL_BURN:
            if (_player) _player->SetMP(100.0f);
            guide = 13;
            break;
        case PropType::POS_REFRESH:
            ResetShootPoint();
            guide = 8;
            if (UI()) UI()->UsePropTip(1);
            break;
        case PropType::BOARDBONUS_REFRESH:
            if (board) board->RefreshBoardBonus();
            guide = 6;
            if (UI()) UI()->UsePropTip(2);
            break;
        case PropType::ENLARGE_HOOP:
            if (board) board->EnlargeBasket(true);
            guide = 7;
            if (UI()) UI()->UsePropTip(3);
            break;
        default: return;
    }
    if (LevelGuides::IsAtStep(guide, 1)) LevelGuides::Finish(guide);
}

void LevelModeController::PropCdEnd(PropType type) {
    if (type == PropType::ENLARGE_HOOP && BackboardCore::share) BackboardCore::share->EnlargeBasket(false);
}

std::optional<int> LevelModeController::PropertyValue(BallExtraPropertyType type) const {
    if (_ballExtraProperty.type != type || _ballExtraProperty.values.empty()) return std::nullopt;
    const int i = std::clamp(_ballLevel - 1, 0, static_cast<int>(_ballExtraProperty.values.size()) - 1);
    return _ballExtraProperty.values[i];
}

void LevelModeController::ShowPropertyTip(const std::string& key, const std::string& arg) {
    if (UI()) UI()->ShowExtraPropertyTip(Format(Localization::Text(key), arg));
}

void LevelModeController::ApplyGameBeginProperties() {
    struct Raise {
        BallExtraPropertyType property;
        BoardBonusType bonus;
        const char* tip;
    };
    static const Raise raises[] = {
        {BallExtraPropertyType::INCREASE_2P_RATE, BoardBonusType::BONUS_2P, "Text/Level/Tip/2P_RATE"},
        {BallExtraPropertyType::INCREASE_4P_RATE, BoardBonusType::BONUS_4P, "Text/Level/Tip/4P_RATE"},
        {BallExtraPropertyType::INCREASE_6P_RATE, BoardBonusType::BONUS_6P, "Text/Level/Tip/6P_RATE"},
        {BallExtraPropertyType::INCREASE_TIME_RATE, BoardBonusType::BONUS_TIME, "Text/Level/Tip/TIME_RATE"},
        {BallExtraPropertyType::INCREASE_BALL_RATE, BoardBonusType::BONUS_BALL, "Text/Level/Tip/BALL_RATE"},
    };
    for (const Raise& r : raises) {
        const auto a = PropertyValue(r.property);
        if (!a) continue;
        for (BoardBonus& b : _boardBonuses) {
            if (b.cfg.type != r.bonus) continue;
            b.prob = std::clamp(b.prob + static_cast<float>(*a) / 100.0f, 0.0f, 1.0f);
            ShowPropertyTip(r.tip);
            break;
        }
    }
    if (auto a = PropertyValue(BallExtraPropertyType::EXTEND_FIREBALL_TIME); a && _player)
        _player->mpFireballDecreaseSpeed = std::max(0.0f, _player->mpFireballDecreaseSpeed - static_cast<float>(*a));
}

void LevelModeController::ApplyLevelStartProperties() {
    if (auto a = PropertyValue(BallExtraPropertyType::INCREASE_ACCURACY_RATE); a && _shooter) {
        _shooter->SetAccuracy(_shooter->Accuracy() + _shooter->Accuracy() * static_cast<float>(*a) / 100.0f);
        ShowPropertyTip("Text/Level/Tip/ACCURACY", std::to_string(*a));
    }
    if (PropertyValue(BallExtraPropertyType::BALL_FIRE) && _player) {
        _player->SetMP(100.0f);
        ShowPropertyTip("Text/Level/Tip/BALL_FIRE");
    }
    if (auto a = PropertyValue(BallExtraPropertyType::ADD_TIME); a && limitType != GameLimitType::BALL) {
        SetLeftTime(_leftTime + *a);
        ShowPropertyTip("Text/Level/Tip/ADD_TIME");
        if (UI()) UI()->ShowExtraTime("+" + std::to_string(*a));
    }
    if (auto a = PropertyValue(BallExtraPropertyType::ADD_BALL); a && limitType != GameLimitType::TIME) {
        SetLeftBall(_leftBall + *a);
        ShowPropertyTip("Text/Level/Tip/ADD_BALL");
        if (UI()) UI()->ShowExtraBall("+" + std::to_string(*a));
    }
}

void LevelModeController::ApplyAfterPassProperties(bool firstPass) {
    UserData* user = UserData::share;
    if (auto a = PropertyValue(BallExtraPropertyType::EXTRA_BONUS_COIN)) {
        if (user) user->Grant(GameMoney(MoneyType::Coin, *a));
        _rewards.extraList.push_back({LevelBonusType::CHIP, *a});
    }
    if (auto a = PropertyValue(BallExtraPropertyType::EXTRA_BONUS_CASH); a && firstPass) {
        if (user) user->Grant(GameMoney(MoneyType::Cash, *a));
        _rewards.extraList.push_back({LevelBonusType::CASH, *a});
    }
    if (auto a = PropertyValue(BallExtraPropertyType::EXTRA_BONUS_ENERGY)) {
        if (user) user->AddEnergy(*a);
        _rewards.extraList.push_back({LevelBonusType::ENERGY, *a});
    }
    if (PropertyValue(BallExtraPropertyType::DOUBLE_XP)) {
        int exp = 0;
        for (const LevelBonus& b : _rewards.bonusList)
            if (b.type == LevelBonusType::EXP) exp = b.value;
        if (user) user->AddExp(exp);
        _rewards.extraList.push_back({LevelBonusType::EXP, exp});
    }
}

}  // namespace swish

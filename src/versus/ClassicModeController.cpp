/*
 * Runs a versus match from setup to result on top of the shared multiplayer flow. Start picks the
 * rival and hands out the board bonuses, PlayerGoal feeds the screen and the weekly tasks, and
 * TimeOut closes the match once it is settled. OnGameOver then pays the prize and records the
 * result, while the experience waits until GrantExperience is called. A snapshot of the match is
 * kept apart from the controller, so the state report can still show it after the controller is
 * destroyed.
 */
#include "versus/ClassicModeController.h"

#include <nlohmann/json.hpp>

#include "audio/AudioAssistant.h"
#include "bridge/GameDataStatistics.h"
#include "bridge/GameSDKManager.h"
#include "core/ProgressEvents.h"
#include "opponent/ShootAI.h"
#include "platform/runtime/StateReport.h"
#include "player/UserData.h"
#include "rewards/WeeklyTaskAssistant.h"
#include "session/GameSceneProfile.h"
#include "shooting/BackboardCore.h"
#include "shooting/SwipeShooter.h"
#include "versus/ClassicModeAssistant.h"
#include "versus/ClassicUIManager.h"
#include "versus/PlayerManager.h"

namespace swish {

namespace {

void Task(WeeklyTaskId id, int n) {
    if (WeeklyTaskAssistant::share) WeeklyTaskAssistant::share->UpdateTask(static_cast<int>(id), n);
}

// A missing player is written with zeros, so the entry has the same keys either way.
nlohmann::ordered_json PlayerJson(const std::string& name, const GamePlayer* p) {
    nlohmann::ordered_json j;
    j["name"] = name;
    j["score"] = p ? p->score : 0;
    j["shots"] = p ? p->shots : 0;
    j["goals"] = p ? p->goals : 0;
    return j;
}

// The run report's "versus" section: the match as it stands, the player first.
nlohmann::ordered_json Report(const ClassicModeController& m) {
    nlohmann::ordered_json j;
    j["court"] = m.sceneData ? m.sceneData->SceneName() : "";
    const int ps = m.player() ? m.player()->score : 0, rs = m.rival() ? m.rival()->score : 0;
    j["winner"] = ps > rs ? "player" : rs > ps ? "opponent" : "draw";
    j["finished"] = m.isOver();
    j["overtimes"] = m.overtimes();
    j["prize"] = m.prizePaid();
    j["fee"] = ClassicModeAssistant::share ? ClassicModeAssistant::share->feePaid : 0;
    j["difficulty"] = m.rivalProfile().fight;
    j["leftTime"] = m.LeftTime();
    j["experience"] = m.experienceGranted();
    nlohmann::ordered_json players = nlohmann::ordered_json::array();
    const PlayerProfile human = m.playerShooter() ? m.playerShooter()->playerPf : PlayerProfile{};
    players.push_back(PlayerJson(human.name, m.player()));
    players.push_back(PlayerJson(m.rivalProfile().name, m.rival()));
    j["players"] = players;
    return j;
}

// A function static is built on first use and outlives the controllers. OnGameOver fills it and
// GrantExperience fills it again.
nlohmann::ordered_json& LastReport() {
    static nlohmann::ordered_json last;
    return last;
}

}  // namespace

void ClassicModeController::Awake() {
    MultiModeController::Awake();
    // The callback holds this controller's pointer, so OnDestroy has to remove the section by its
    // token before the object goes.
    _reportToken = StateReport::AddSection("versus", [this] { return Report(*this); });
}

void ClassicModeController::OnDestroy() {
    // The finished match stays in the report after the court has closed (back in the menus).
    if (_reportToken >= 0) {
        StateReport::RemoveSection(_reportToken);
        // Courts and shooters may be gone by now: the match as it was kept at its end.
        if (_isOver) StateReport::AddSection("versus", [] { return LastReport(); });
    }
    _reportToken = -1;
    MultiModeController::OnDestroy();
}

// The scene type counts from 0, so type 2 is court 3. Without scene data the court counts as 1.
int ClassicModeController::CourtNumber() const { return sceneData ? static_cast<int>(sceneData->type) + 1 : 1; }

void ClassicModeController::Start() {
    MultiModeController::Start();
    // No player after the base start means there is no match to set up, so the match counter and
    // the tasks stay untouched.
    if (!_player) return;
    ClassicModeAssistant* assistant = ClassicModeAssistant::share;
    if (assistant) assistant->SetVsTimes(assistant->VsTimes() + 1);
    if (sceneData) _gameTime = sceneData->classicCfg.gameTime;
    _boardBonusInterval = static_cast<float>(assistant ? assistant->boardBonusDuration : 3);

    const PlayerProfile human = PlayerManager::share ? PlayerManager::share->GetUserInfo() : PlayerProfile{};
    if (assistant && assistant->currentRival) {
        _rivalPf = *assistant->currentRival;
    } else if (PlayerManager::share) {
        // Started without the match panel (a test, a direct start): a rival found now.
        _rivalPf = PlayerManager::share->GetRivalInfo(sceneData ? sceneData->ClassicAIDiff() : 0.5f);
    }
    SetCompetitors(human, _rivalPf);
    if (BackboardCore* board = BackboardCore::share; board && assistant) board->InitBoardBonuses(assistant->GetBonusList());
    InitData();
    // Raised after the competitors, the bonuses and the match data have been dealt with, so that
    // listeners find the match set up.
    EventGameReady.Raise();
    Task(WeeklyTaskId::VersusMatches, 1);
    if (GameSDKManager::share) GameSDKManager::share->UmengStartLv("pvp_" + std::to_string(CourtNumber()));
}

void ClassicModeController::TimeOut() {
    // False leaves the match running. Nothing below may happen then, since it pays the prize and
    // records the result.
    if (!SettleTimeOut()) return;
    ClassicUIManager* ui = ClassicUIManager::share;
    GameOver();
    if (ui) ui->ShowScore(_player->score, _rival->score);
    OnGameOver();
}

void ClassicModeController::OnGameOver() {
    _isOver = true;
    AudioAssistant::Shot("TimeOut");
    const bool win = _player->score > _rival->score;
    // GrantExperience reads this later to choose between the full and the quarter amount, so it
    // must be set before the result screen asks.
    _isPlayerWin = win;
    const std::string level = "pvp_" + std::to_string(CourtNumber());
    if (win) {
        AudioAssistant::Shot("PvpVictory");
        if (sceneData && UserData::share) {
            // The prize is credited here. The chips on the result screen only picture it, so the
            // balance does not depend on that animation.
            UserData::share->Grant(sceneData->classicCfg.prize);
            _prizePaid = sceneData->classicCfg.prize.num;
        }
        Task(WeeklyTaskId::VersusWinStreak, 1);
        Task(WeeklyTaskId::VersusWins, 1);
        if (GameSDKManager::share) GameSDKManager::share->UmengFinishLv(level);
    } else {
        AudioAssistant::Shot("PvpDefeat");
        // A loss resets the streak task but leaves the plain count of wins alone.
        if (WeeklyTaskAssistant::share) WeeklyTaskAssistant::share->ResetTask(static_cast<int>(WeeklyTaskId::VersusWinStreak));
        if (GameSDKManager::share) GameSDKManager::share->UmengFailLv(level, "");
    }
    if (sceneData) sceneData->RecordClassicResult(win);
    if (GameDataStatistics::share) GameDataStatistics::share->PvpData(win);
    // Taken last, so the snapshot includes the prize paid above. The experience enters it when
    // GrantExperience takes the snapshot again.
    LastReport() = Report(*this);
}

void ClassicModeController::PlayerGoal(GoalType type, GamePlayer& who) {
    // The shared scoring runs first, so the code below reads the state as it is after this goal.
    MultiModeController::PlayerGoal(type, who);
    if (ClassicUIManager* ui = ClassicUIManager::share) {
        ui->UpdateScore(who);
        ui->PopGoalScore(who, type, _plusScore);
    }
    // The rival's goals are shown like the player's but count for no task.
    if (&who != _player.get()) return;
    Task(WeeklyTaskId::VersusGoals, 1);
    Task(WeeklyTaskId::VersusPoints, _plusScore);
    if (type == GoalType::HITBOARD) Task(WeeklyTaskId::VersusBankShots, 1);
    if (type == GoalType::PERFECT) Task(WeeklyTaskId::VersusCleanGoals, 1);
    // Tested for exactly 5, so a longer run counts once: goals at combo 6 or 7 add nothing.
    if (who.combo == 5) Task(WeeklyTaskId::VersusCombos, 1);
}

int ClassicModeController::ResultExperience(bool win, int playerLevel, int courtNumber) {
    // Level 6 on court 3 gives 4 × 6 × 3 = 72 for a win and 18 for a loss. The factor 4 keeps the
    // quarter exact, with no rounding.
    const int full = 4 * playerLevel * courtNumber;
    return win ? full : full / 4;
}

int ClassicModeController::GrantExperience() {
    // The field starts at -1, so 0 or more means already granted: a repeated call returns the same
    // amount and adds nothing.
    if (_expGranted >= 0) return _expGranted;
    // The level is read before the experience is added, so a level gained by this very grant does
    // not change the amount.
    const int lv = UserData::share ? UserData::share->Lv() : 1;
    _expGranted = ResultExperience(_isPlayerWin, lv, CourtNumber());
    if (UserData::share) UserData::share->AddExp(_expGranted);
    LastReport() = Report(*this);
    return _expGranted;
}


}  // namespace swish

/*
 * Runs a series on the court as a loop of rounds. Start settles the court and the rival once, then
 * SetRound and StartRound open a round; TimeOut closes it, OnGameOver books the score and the win,
 * and AfterCup either opens the next round or ends the series. The two win counters decide which,
 * so they must be updated before AfterCup runs. CSMatchCore supplies the court and the rival when
 * it has them, and gets the series score back.
 */
#include "versus/ChampionshipsController.h"

#include "audio/AudioAssistant.h"
#include "core/Log.h"
#include "opponent/ShootAI.h"
#include "session/GameSceneProfile.h"
#include "shooting/BackboardCore.h"
#include "shooting/SwipeShooter.h"
#include "versus/CSMatchCore.h"
#include "versus/ChampionshipScreens.h"
#include "versus/ClassicModeAssistant.h"
#include "versus/ClassicUIManager.h"
#include "versus/PlayerManager.h"

namespace swish {

void ChampionshipsController::Start() {
    MultiModeController::Start();
    if (!_player) return;
    CSMatchCore* bracket = CSMatchCore::share;
    // A court that is already set wins over the bracket's; with neither, _gameTime is left alone.
    if (!sceneData && bracket) sceneData = bracket->court;
    if (sceneData) _gameTime = sceneData->tourCfg.gameTime;
    ClassicModeAssistant* assistant = ClassicModeAssistant::share;
    _boardBonusInterval = static_cast<float>(assistant ? assistant->boardBonusDuration : 3);
    const PlayerProfile human = PlayerManager::share ? PlayerManager::share->GetUserInfo() : PlayerProfile{};
    if (bracket && bracket->Competitor()) {
        _rivalPf = *bracket->Competitor();
    } else if (PlayerManager::share) {
        _rivalPf = PlayerManager::share->GetRivalInfo(sceneData ? sceneData->tourCfg.aiDiff.minDiff : 0.5f);
    }
    SetCompetitors(human, _rivalPf);
    if (BackboardCore* board = BackboardCore::share; board && assistant) board->InitBoardBonuses(assistant->GetBonusList());
    // _round starts at 0, so the first round is number 1.
    SetRound(_round + 1);
    StartRound();
}

void ChampionshipsController::SetRound(int round) {
    _round = round;
    if (CSRoundPanel::share) CSRoundPanel::share->ShowRound(round);
}

void ChampionshipsController::StartRound() {
    _roundOver = false;
    InitData();
    EventGameReady.Raise();
}

void ChampionshipsController::TimeOut() {
    // A time-out that does not settle leaves _roundOver false, so a later call can still end the
    // round; once it is true, repeats are ignored.
    if (_roundOver || !SettleTimeOut()) return;
    _roundOver = true;
    if (ClassicUIManager::share) ClassicUIManager::share->CloseWaitting();
    GameOver();
    OnGameOver();
}

void ChampionshipsController::OnGameOver() {
    if (CSMatchCore::share) CSMatchCore::share->roundsPlayed += 1;
    // Round 1 goes to slot 0 and round 3 to slot 2; the clamp keeps the index inside the three
    // slots.
    const std::size_t i = static_cast<std::size_t>(std::clamp(_round - 1, 0, 2));
    _scoreSets[i] = ScoreSet(_player->score, _rival->score);
    // The comparison is strict, so equal scores would count for the rival.
    const bool won = _player->score > _rival->score;
    if (won) playerWinTimes += 1;
    else rivalWinTimes += 1;
    if (CSRoundPanel* panel = CSRoundPanel::share) {
        panel->FlyCup(won, _round, [this] { StartCoroutine(AfterCup()); });
    } else {
        StartCoroutine(AfterCup());
    }
}

Routine ChampionshipsController::AfterCup() {
    co_await WaitForSeconds(1.0f);
    if (playerWinTimes >= CSMatchCore::k_RoundsToWin || rivalWinTimes >= CSMatchCore::k_RoundsToWin) {
        Debug("游戏结束");
        _seriesOver = true;
        EventGameStart.Raise(false);
        _isPlayerWin = playerWinTimes >= CSMatchCore::k_RoundsToWin;
        AudioAssistant::Shot(_isPlayerWin ? "PvpVictory" : "PvpDefeat");
        if (CSMatchCore::share) CSMatchCore::share->RecordSeries(playerWinTimes, rivalWinTimes);
        if (ClassicUIManager* ui = ClassicUIManager::share) ui->OpenSeriesResult();
        co_return;
    }
    Debug("下一轮");
    AudioAssistant::Shot("NextRound");
    SetRound(_round + 1);
    StartRound();
}

void ChampionshipsController::PlayerGoal(GoalType type, GamePlayer& who) {
    // The base handles the goal first, because the score and _plusScore are read for display right
    // after it.
    MultiModeController::PlayerGoal(type, who);
    if (ClassicUIManager* ui = ClassicUIManager::share) {
        ui->UpdateScore(who);
        ui->PopGoalScore(who, type, _plusScore);
    }
}

}  // namespace swish

/*
 * Keeps one competitor's tally together with the fire meter that sets the point factor. A launch
 * queues its spot, the later goal or miss takes the oldest spot off for the shot chart, and a goal
 * then goes through the scoring, which reads and feeds the meter. Without a shooter the counting
 * still works, and the calls meant for the ball are skipped.
 */
#include "shooting/GamePlayer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "audio/AudioAssistant.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Transform.h"
#include "shooting/GameController.h"

namespace swish {

void GamePlayer::SetMP(float value) {
    // The clamp yields exactly 0 or 100 at the ends, which is why the equality tests below work.
    // Values between them change neither fire nor factor: a meter that was full and has drained to
    // 40 still burns and scores double.
    _mp = std::clamp(value, 0.0f, 100.0f);
    if (_mp == 0.0f) {
        scoreFactor = 1;
        SetIsFire(false);
    } else if (_mp == 100.0f) {
        scoreFactor = 2;
        SetIsFire(true);
        if (AudioAssistant::share) AudioAssistant::share->Shot("BallFire");
    }
}

// Sets the flag and the ball's look only. The meter and scoreFactor stay as they are, so lighting
// the fire with double points goes through SetMP.
void GamePlayer::SetIsFire(bool value) {
    _isFire = value;
    if (shootor) shootor->SetBallFire(value);
}

bool GamePlayer::IsShooting() const { return shootor && shootor->BallIsShooting(); }

void GamePlayer::Reset() {
    shots = goals = clearGoals = boardGoals = 0;
    combo = maxCombo = clearCombo = boardGoalCombo = 0;
    score = 0;
    scoreFactor = 1;
    burnNetCount = 0;
    SetMP(0.0f);
    boardBonusDic.clear();
    _pendingSpots.clear();
    _matchChart = ShotChartData{};
    // Makes the next charted outcome open a new session in the store.
    _chartSessionBegun = false;
    if (shootor) {
        shootor->ResetBallData();
        shootor->ClearBalls();
    }
}

void GamePlayer::InitBall() {
    if (shootor) shootor->Init();
}

void GamePlayer::ClearBalls() {
    if (shootor) shootor->ClearBalls();
}

void GamePlayer::ResetBallPos() {
    if (shootor) shootor->ResetPos();
}

void GamePlayer::ResetBallPos(const ShootPoint& pos, PositionDirection dir) {
    if (shootor) shootor->ResetPos(pos, dir);
}

void GamePlayer::ResetBallPos(const ShootPoint& pos) {
    if (!shootor) return;
    const PositionDirection side =
        shootor->SType() == ShooterType::PLAYER ? PositionDirection::RIGHT : PositionDirection::LEFT;
    shootor->ResetPos(pos, side);
}

// Looking up a type that was not collected adds it to the map with 0, so the report then lists it
// too.
int GamePlayer::GetBonusNum(BoardBonusType type) { return boardBonusDic[type]; }

void GamePlayer::AddBoardBonus(BoardBonusType type, int n) { boardBonusDic[type] += n; }

int GamePlayer::BoardBonusCount() const {
    int total = 0;
    for (const auto& [type, n] : boardBonusDic) total += n;
    return total;
}

void GamePlayer::RecordShot() {
    shots += 1;
    if (const std::optional<glm::vec2> spot = ChartSpot()) {
        // A launch whose outcome never comes (a match ending with the ball in the air) is forgotten.
        if (_pendingSpots.size() >= 4) _pendingSpots.pop_front();
        _pendingSpots.push_back(*spot);
    }
}

std::optional<glm::vec2> GamePlayer::ChartSpot() const {
    if (!shootor || shootor->SType() != ShooterType::PLAYER || !shootor->ballParent) return std::nullopt;
    // The shooter stands under the ring with its ball out along -z; the court looks down +z
    // with +x on the right, so a player facing the hoop has +x on the right too.
    const glm::vec3 d = shootor->ballParent->position() - shootor->transform()->position();
    // Height is dropped and z is flipped: a ball 1.5 to the right and 4 out along -z gives (1.5,
    // 4).
    return glm::vec2(d.x, -d.z);
}

// Outcomes are matched to launches in order, oldest first. With no spot waiting, as for the
// computer, nothing is charted.
void GamePlayer::ChartOutcome(bool made) {
    if (_pendingSpots.empty()) return;
    const int cell = ShotChartGrid::CellOf(_pendingSpots.front());
    _pendingSpots.pop_front();
    _matchChart.Add(cell, made);
    // The session opens at the first outcome, so a match without a charted goal or miss opens
    // none.
    if (!_chartSessionBegun) {
        ShotChartStore::BeginSession();
        _chartSessionBegun = true;
    }
    ShotChartStore::Record(cell, made);
}

GoalScore GamePlayer::RecordGoal(GoalType type, const BoardBonus* bonusOnShow, FireRule rule) {
    ChartOutcome(true);
    goals += 1;
    combo += 1;
    maxCombo = std::max(maxCombo, combo);
    return ScoreGoal(type, bonusOnShow, rule);
}

void GamePlayer::RecordMiss(MissRule rule) {
    ChartOutcome(false);
    // The miss is already charted by now, whichever rule the mode plays by.
    if (rule == MissRule::KeepsCombos) return;
    combo = 0;
    clearCombo = 0;
    boardGoalCombo = 0;
}

void GamePlayer::RecordNetBurned() { burnNetCount += 1; }

// With the meter at 50 and a gain of 50, a PERFECT goal earns 3 points under MeterAfter and 6
// under MeterFirst. Both light the fire, and both return onFire false because it was out when the
// goal came.
GoalScore GamePlayer::ScoreGoal(GoalType type, const BoardBonus* bonusOnShow, FireRule rule) {
    GoalScore result;
    result.onFire = _isFire;
    const bool meterFirst = rule == FireRule::MeterFirst && !_isFire;
    if (meterFirst) SetMP(_mp + mpIncreaseSpeed);
    if (type == GoalType::PERFECT) {
        clearGoals += 1;
        clearCombo += 1;
        result.points = GameController::pts_3 * scoreFactor;
    } else {
        clearCombo = 0;
        result.points = GameController::pts_2 * scoreFactor;
    }
    if (type == GoalType::HITBOARD) {
        boardGoals += 1;
        boardGoalCombo += 1;
        if (bonusOnShow) {
            // The bonus is multiplied like the goal: on fire, a bonus value of 5 makes a bank shot
            // worth 2 * 2 + 5 * 2 = 14. Other bonus types add no points but are still counted and
            // returned.
            if (bonusOnShow->cfg.IsPointBonus()) result.points += bonusOnShow->cfg.value * scoreFactor;
            AddBoardBonus(bonusOnShow->cfg.type, 1);
            result.collected = bonusOnShow->cfg;
        }
    }
    score += result.points;
    // Tests the fire as it was before the goal. A goal fills the meter at most once, and one
    // scored on fire does not fill it at all.
    if (!meterFirst && !result.onFire) SetMP(_mp + mpIncreaseSpeed);
    return result;
}

namespace {

nlohmann::ordered_json RecordJson(const GamePlayer& p) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["score"] = p.score;
    j["scoreFactor"] = p.scoreFactor;
    j["shots"] = p.shots;
    j["goals"] = p.goals;
    j["clearGoals"] = p.clearGoals;
    j["boardGoals"] = p.boardGoals;
    j["combo"] = p.combo;
    j["maxCombo"] = p.maxCombo;
    j["clearCombo"] = p.clearCombo;
    j["boardGoalCombo"] = p.boardGoalCombo;
    j["burnNetCount"] = p.burnNetCount;
    j["MP"] = p.MP();
    j["IsFire"] = p.IsFire();
    j["posIndex"] = p.posIndex;
    nlohmann::ordered_json bonuses = nlohmann::ordered_json::object();
    for (const auto& [type, n] : p.boardBonusDic) bonuses[BoardBonusTypeName(type)] = n;
    j["boardBonusDic"] = bonuses;
    j["boardBonusCount"] = p.BoardBonusCount();
    return j;
}

}  // namespace

int GamePlayer::AddReportSection(const std::string& name, std::function<const GamePlayer*()> who) {
    // The player is looked up anew each time the section is built, so the report follows a change
    // of player. The pointer must be null or valid whenever that happens.
    return StateReport::AddSection(name, [who = std::move(who)] {
        const GamePlayer* p = who ? who() : nullptr;
        return p ? RecordJson(*p) : nlohmann::ordered_json::object();
    });
}

}  // namespace swish

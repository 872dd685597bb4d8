// Base of the versus matches (the classic match and the championship rounds): the player and the
// computer opponent shoot at one hoop at the same time, each from its own side of the same spot,
// against a clock. Owns both competitors, the shared spot list, the per-frame match work (shooters,
// fire meters, board bonuses, the clock) and the standard versus scoring of a goal.
#pragma once

#include <memory>
#include <vector>

#include "core/PlayerProfile.h"
#include "shooting/GameController.h"
#include "shooting/GamePlayer.h"
#include "shooting/ShootPoint.h"

namespace swish {

class ShootAI;
class SwipeShooter;

class MultiModeController : public GameController {
public:
    static constexpr const char* k_PlayerTemplate = "Prefabs/Player";
    static constexpr const char* k_RivalTemplate = "Prefabs/Competitor";

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // One frame of the match while it runs: shooters, fire meters, board bonus and clock.
    virtual void UpdateGame();
    virtual void BoardBonusShow();
    // Every frame once the clock is at 0, until the match ends.
    virtual void TimeOut() {}
    virtual void PlayerMiss(GamePlayer& who) { (void)who; }
    virtual void OnGameOver() {}
    // The standard versus scoring; `_plusScore` holds what the goal earned.
    virtual void PlayerGoal(GoalType type, GamePlayer& who);

    void OnGameStart(bool isStart) { _isGameStart = isStart; }
    void OnGoal(GoalType type, ShootBase* shooter) override;
    void OnMiss(ShootBase* shooter) override;
    void OnShot(ShootBase* shooter) override;

    // A new round: clock, both records and both shooters at their first spot.
    virtual void InitData();
    // Places `who` at its spot of the shared list, growing the list one spot ahead of the walkers.
    void ResetShootPos(GamePlayer& who);

    int LeftTime() const { return _leftTime; }
    void SetLeftTime(int value);
    bool IsTimeOut() const { return _isTimeOut; }
    bool IsPlayerWin() const { return _isPlayerWin; }
    int GameTime() const { return _gameTime; }
    int plusScore() const { return _plusScore; }
    int timeAlerts() const { return _timeAlerts; }
    int overtimes() const { return _overtimes; }
    const std::vector<ShootPoint>& posList() const { return _posList; }
    int spotsPerCycle() const { return static_cast<int>(_shootPoints.size()); }

    GamePlayer* player() const { return _player.get(); }
    GamePlayer* rival() const { return _rival.get(); }
    SwipeShooter* playerShooter() const { return _playerShooter; }
    ShootAI* rivalShooter() const { return _rivalShooter; }
    // Either competitor's ball is still in the air.
    bool AnyBallInFlight() const;
    // Whose record a shooter is; nullptr for a shooter of neither.
    GamePlayer* RecordOf(ShootBase* shooter) const;

protected:
    // Gives each shooter its competitor and a ball; the human's weak balls are raised to a floor.
    void SetCompetitors(const PlayerProfile& human, const PlayerProfile& rival);
    // Keeps the opponent's ball from looking like the player's when both use the same ball.
    void DistinguishRivalBall();
    void RaisePlayerBallFloor();
    // The time-out rule of every versus match: a ball still in the air is waited for (it still
    // counts), a tie plays on for the extra time; true when the scores decide the match now.
    bool SettleTimeOut();

    std::unique_ptr<GamePlayer> _player;
    std::unique_ptr<GamePlayer> _rival;
    SwipeShooter* _playerShooter = nullptr;
    ShootAI* _rivalShooter = nullptr;
    int _gameTime = 45;
    int _leftTime = 0;
    bool _isTimeOut = false;
    bool _isPlayerWin = false;
    int _plusScore = 0;
    std::vector<ShootPoint> _shootPoints = std::vector<ShootPoint>(10);
    std::vector<ShootPoint> _posList;
    float _gameUT = 0.0f;
    int _timeAlerts = 0;
    int _overtimes = 0;

private:
    EventSubscription<bool> _gameStartSub;
};

}  // namespace swish

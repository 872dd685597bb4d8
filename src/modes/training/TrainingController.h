// The endless training match: no limit, no reward, no end. The player shoots from random spots
// and scores with the standard scoring, fire meter and board point bonuses included; the pause
// panel restarts or leaves. Stands in the training court scene; play starts as soon as the court
// is ready, without a countdown.
#pragma once

#include <memory>
#include <vector>

#include "shooting/BoardBonus.h"
#include "shooting/GameController.h"
#include "shooting/GamePlayer.h"

namespace swish {

class ShotArc;
class SwipeShooter;

class TrainingController : public GameController {
public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnGameStart(bool on);
    void ResetShootPoint();
    void OnShoot(ShootBase* shooter);
    void BallOnGoal(GoalType type, ShootBase* shooter);
    void BallGoal(GoalType type);
    void BallOnFail(ShootBase* shooter);
    void OnNetBurned();
    void Restart() override;

    GamePlayer* player() const { return _player.get(); }
    SwipeShooter* shooter() const { return _shooter; }
    // The last shot's drawn path and the last miss's judgement.
    ShotArc* arc() const { return _arc; }

    // The bonuses a training match draws from, by weight.
    static std::vector<BoardBonus> TrainingBonuses();

private:
    std::unique_ptr<GamePlayer> _player;
    SwipeShooter* _shooter = nullptr;
    ShotArc* _arc = nullptr;
    int _bonusesDrawn = 0;
    int _restarts = 0;
    std::vector<EventHandle> _handles;
    std::vector<int> _reportTokens;
};

}  // namespace swish

// The endless training match: no limit, no reward, no end. The player shoots from random spots
// and scores with the standard scoring, fire meter and board point bonuses included; the pause
// panel restarts or leaves. Stands in the training court scene; play starts as soon as the court
// is ready, without a countdown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "modes/training/SwipeCalibration.h"
#include "shooting/BoardBonus.h"
#include "shooting/GameController.h"
#include "shooting/GamePlayer.h"

namespace swish {

class ShotArc;
class SwipeShooter;

// Where the swipe calibration stands: not running, taking its ten shots, or showing its proposal.
enum class CalibrationState { Off, Shooting, Proposing };

class TrainingController : public GameController {
public:
    // The calibration's spot: straight in front of the ring at mid range, where the length of a
    // swipe is what decides the shot.
    static constexpr float k_CalibrationAngle = 0.0f;
    static constexpr float k_CalibrationDistance = 4.2f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnGameStart(bool on);
    void ResetShootPoint();
    void OnShot(ShootBase* shooter) override;
    void OnGoal(GoalType type, ShootBase* shooter) override;
    void BallGoal(GoalType type);
    void OnMiss(ShootBase* shooter) override;
    void OnNetBurned() override;
    void Restart() override;

    // The swipe calibration: ten shots from one spot, then a proposed sensitivity to use or keep.
    // Cancelling (or using or keeping the proposal) goes back to training from random spots; only
    // "use it" changes the stored setting.
    void StartCalibration();
    void UseCalibration();
    void KeepCalibration();
    void CancelCalibration();
    CalibrationState calibrationState() const { return _calibrationState; }
    const SwipeCalibration& calibration() const { return _calibration; }
    // How the last calibration ended: "used", "kept", "cancelled", or empty before any.
    const std::string& calibrationResult() const { return _calibrationResult; }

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
    void EndCalibration(const char* result);

    SwipeCalibration _calibration;
    CalibrationState _calibrationState = CalibrationState::Off;
    std::string _calibrationResult;
    bool _calibrationShotInFlight = false;  // the tenth shot, until it settles
    int _bonusesDrawn = 0;
    int _restarts = 0;
    EventSubscription<bool> _gameStartSub;
    std::vector<int> _reportTokens;
};

}  // namespace swish

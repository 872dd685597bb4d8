// Five of the six single-player variants: they differ only in their limit, where the ball goes
// after each shot, which hoop bonuses can show and what happens when the limit runs out.
//   arcade       balls, only misses use one; random spots; score and ball bonuses; relive offer
//   time attack  60 seconds; random spots; score and time bonuses; relive offer
//   not miss     balls, only misses use one; random spots; score bonuses only; relive offer
//   free throw   balls, only misses use one; one fixed spot; score and ball bonuses; relive offer
//   three point  the clock and five balls at each of five spots; result at once
#pragma once

#include <vector>

#include "modes/single/SingleModeController.h"

namespace swish {

// The shape the plain variants share: reset, set the limit, place the first ball, count down.
class PlainSingleController : public SingleModeController {
public:
    void Start() override;
    void StartGame() override;
    // The record, then the mission's end or the coins and the result screen.
    void GameOver() override;
    // The limit ran out: the relive offer (the result at once when there is no offer to show).
    void TimeOutDoSomething() override;

protected:
    // The hoop's chances in percent: points, a ball, seconds.
    virtual void HoopChances(int& score, int& ball, int& time) const = 0;
    virtual void SetLimit() = 0;
};

// Balls run out only on misses.
class BallLimitedController : public PlainSingleController {
public:
    void VariantGoal(GoalType type) override;
    void VariantMiss() override;

protected:
    void SetLimit() override;
};

class ArcadeController : public BallLimitedController {
public:
    ArcadeController() { _singleType = SingleType::ARCADE; }

protected:
    void HoopChances(int& s, int& b, int& t) const override { s = 75, b = 25, t = 0; }
};

class NotMissController : public BallLimitedController {
public:
    NotMissController() { _singleType = SingleType::NOT_MISS; }

protected:
    void HoopChances(int& s, int& b, int& t) const override { s = 100, b = 0, t = 0; }
};

class FreeThrowController : public BallLimitedController {
public:
    FreeThrowController() { _singleType = SingleType::FREE_THROW; }
    ShootPoint _fixPoint;

    void Awake() override;
    void PlaceNext() override { PlaceAt(_fixPoint); }

protected:
    void HoopChances(int& s, int& b, int& t) const override { s = 75, b = 25, t = 0; }
};

class TimeAttackController : public PlainSingleController {
public:
    TimeAttackController() { _singleType = SingleType::TIME_ATTACK; }

    bool IsTimeLimited() const override { return true; }
    void VariantGoal(GoalType type) override;
    void VariantMiss() override;

protected:
    void HoopChances(int& s, int& b, int& t) const override { s = 75, b = 0, t = 25; }
    void SetLimit() override { SetLeftTime(_gameTime); }
};

class ThreePointController : public PlainSingleController {
public:
    static constexpr int k_BallsPerSpot = 5;
    static constexpr int k_Spots = 5;

    ThreePointController() { _singleType = SingleType::THREE_POINT; }
    std::vector<ShootPoint> _shootPoints;

    void Awake() override;
    void StartGame() override;
    bool IsTimeLimited() const override { return true; }
    void VariantGoal(GoalType type) override;
    void VariantMiss() override;
    void BallShoot() override;
    void TimeOutDoSomething() override;
    void PlaceNext() override;

    int pointIndex() const { return _pointIndex; }
    int ballShoot() const { return _ballShoot; }
    bool ballClear() const { return _ballClear; }

protected:
    void HoopChances(int& s, int& b, int& t) const override { s = 75, b = 0, t = 25; }
    void SetLimit() override { SetLeftTime(_gameTime); }
    // After a goal or a miss: the end at the clock or the 25th ball, else the current spot.
    void AfterShot();

    int _pointIndex = 0;
    int _ballShoot = 0;
    bool _ballClear = false;
};

}  // namespace swish

// Base of the single-player family: short solo matches on a court with the hoop's bonus display,
// the fire meter and a coin reward, in six variants. The same controller plays a mission: every
// shot is judged against the mission's target and the match ends on its success or failure screen
// instead of the coin reward. Each variant sets its limit, where the ball goes after a shot, its
// hoop chances and what happens when the limit runs out.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modes/single/SingleTypes.h"
#include "shooting/GameController.h"
#include "shooting/GamePlayer.h"
#include "shooting/ShootPoint.h"

namespace swish {

class Animator;
class HoopCore;
class LevelProfile;
class LevelTargetPanel;
class PanelManager;
class PlusScoreText;
class SwipeShooter;
class Text;

// Tuning of the family (editor data): limits, spots, the relive offer and the challenge ladder.
struct SingleTuning {
    int gameTime = 60;
    int ballCount = 3;
    int extraTime = 15;  // seconds a relive gives a time-limited variant
    int extraBall = 1;   // balls a relive gives a ball-limited variant
    float stayTime = 5.0f;  // seconds the relive offer waits before it is refused
    int extraCost = 2;      // cash for a relive
    int levelBonus = 0;
    ShootPoint fixPoint{0.0f, 4.2f};
    std::vector<ShootPoint> shootPoints{{-60.0f, 6.75f}, {-30.0f, 6.75f}, {0.0f, 6.75f}, {30.0f, 6.75f}, {60.0f, 6.75f}};
    std::vector<int> challengeLevelScores{20, 45, 75, 110, 150};
    int challengeReliveCost = 2;
};

class SingleModeController : public GameController {
public:

    // assets/config/single.json; the defaults above until it is read.
    static void LoadConfig();
    static const SingleTuning& Tuning();
    static void SetTuning(const SingleTuning& tuning);

    // The in-match screens the controller opens (any may be missing in a bare court).
    PanelManager* _menuManager = nullptr;
    Animator* _mainMenu = nullptr;
    Animator* _extraMenu = nullptr;
    Animator* _gameOverMenu = nullptr;
    Animator* _missionDisplay = nullptr;
    Animator* _missionSucceed = nullptr;
    Animator* _missionFailed = nullptr;
    Animator* _pauseMenu = nullptr;
    LevelTargetPanel* _levelTargetPanel = nullptr;  // the journey level's title, when one is played
    Text* _countDownText = nullptr;
    Text* _timeText = nullptr;
    Text* _ballText = nullptr;
    PlusScoreText* _plusScoreText = nullptr;

    int _gameTime = 60;
    int _ballCount = 3;
    int _extraTime = 15;
    int _extraBall = 1;
    int _energyIncreaseAmp = 40;
    int _energyDecreaseAmp = 10;
    int levelBonus = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ResetHoopBonusCondition() override;
    // Resets the match; the variants then set their limits and call Play.
    void StartGame() override;
    // Restores the limit (extra balls or seconds) and resumes play.
    void Relive(bool isVideo) override;
    // Stores a new best; the variants add the reward or the mission's failure.
    void GameOver() override;

    virtual void VariantGoal(GoalType type);
    // The limit has run out: play stops and, a second later, the relive offer or the result.
    virtual void TimeOut();
    virtual int GetReward() const { return _rewardCond.GetReward(); }
    virtual void VariantMiss() {}
    virtual void TimeOutDoSomething() {}
    virtual void BallShoot() {}
    // Does the variant count down a clock (time attack, three-point, challenge)?
    virtual bool IsTimeLimited() const { return false; }
    // The match has run out and waits on its offer: a watched relive video brings it back.
    virtual bool CanRelive() const;
    // Where the ball goes for the next shot: a random spot unless the variant has its own.
    virtual void PlaceNext() { PlaceRandom(); }

    // Closes the open sub-panel; a mission shows its briefing first, otherwise the countdown.
    void Play();
    void PlayImmediate();
    // After the countdown: play runs.
    void GameStarted();
    // From the pause screen (1) or the mission failure (2): the same match again.
    virtual void Retry(int from);

    // The relive offer's cash choice: takes `cashCost` cash and relives. Short of cash nothing is
    // taken and the store opens on its cash page over the offer; a match that does not wait on an
    // offer takes nothing either. True when it relived.
    bool PayRelive(int cashCost);
    // The failed mission's skip: takes its skip cost in coins, marks its reward collected and pays
    // it (coins or cash; other rewards pay nothing here). Short of coins nothing happens.
    bool SkipMission();

    void OnShot(ShootBase* shooter) override;
    void OnGoal(GoalType type, ShootBase* shooter) override;
    void OnMiss(ShootBase* shooter) override;
    void HoopBonusShow(bool shown);
    void TaskChecking();
    void TaskFinished();
    void TaskFailed();

    // One frame of the fire-meter drain and of the hoop-bonus timer.
    void EnergyUpdate(float dt);
    void BonusUpdate(float dt);

    int LeftTime() const { return _leftTime; }
    void SetLeftTime(int value);
    int LeftBall() const { return _leftBall; }
    void SetLeftBall(int value);

    SingleType singleType() const { return _singleType; }
    GamePlayer* player() const { return _player.get(); }
    SwipeShooter* shooter() const { return _shooter; }
    const RewardCond& rewardCond() const { return _rewardCond; }
    bool isTimeOut() const { return _isTimeOut; }
    const TaskProfile* currentTask() const { return _currentTask; }
    bool isTaskMode() const { return _isTaskMode; }
    bool isTaskFinished() const { return _isTaskFinished; }
    int curHoopBonusCond() const { return _curHoopBonusCond; }
    bool countingDown() const { return _countingDown; }
    int countDownNumber() const { return _countDownNumber; }
    int coinsPaid() const { return _coinsPaid; }
    // The end of the last match as the report gives it: "win", "lose", "pass", "fail", or empty.
    const std::string& result() const { return _result; }
    bool newRecord() const { return _newRecord; }
    // The journey level this match plays, when one was current as it opened.
    const LevelProfile* journeyLevel() const { return _journeyLevel; }

    // The player's shooter for a match without a court's template (tests).
    void UseShooter(SwipeShooter* shooter);

protected:
    // A goal or a miss that ends the match (the limit used up, a mission decided) asks for the end
    // here; the frame update applies it, outside the physics step that found the goal.
    void RequestTimeOut() { _pendingTimeOut = true; }
    void ApplyPendingEnd();
    // Stops play: no shooting, no clock, the screens hear that play stopped.
    void StopPlay();
    void ShowPlusScore(GoalType type, int points);
    void PlaceRandom();
    void PlaceAt(const ShootPoint& pos);
    // The result of a plain match: the coins and the result screen.
    void PayAndShowResult();
    void OpenSubPanel(Animator* panel);
    void CloseSubPanel();
    // Raised once per ending for the report and the bot's run.
    void ReportResult(const std::string& result);
    void StartTimer();

    Routine CountDown();
    Routine GameTimer();
    Routine TimeOutRoutine();
    Routine FailAfter(float seconds);

    SingleType _singleType = SingleType::NONE;
    std::unique_ptr<GamePlayer> _player;
    SwipeShooter* _shooter = nullptr;
    HoopCore* _hoop = nullptr;
    int _leftTime = 0;
    int _leftBall = 0;
    int _curHoopBonusCond = 0;
    float _bonusUpdateTime = 0.0f;
    bool _bonusWillShow = false;
    float _energyUpdateTime = 0.0f;
    RewardCond _rewardCond;
    const LevelProfile* _journeyLevel = nullptr;
    bool _isTimeOut = false;
    const TaskProfile* _currentTask = nullptr;
    bool _isTaskMode = false;
    bool _isTaskFinished = false;
    bool _briefed = false;
    bool _countingDown = false;
    int _countDownNumber = 0;
    int _coinsPaid = 0;
    int _recordBefore = 0;
    bool _newRecord = false;
    std::string _result;
    RoutineId _timer = 0;
    bool _pendingTimeOut = false;
    MissionVerdict _pendingVerdict = MissionVerdict::Open;
    EventSubscription<bool> _hoopBonusSub;
    int _reportToken = 0;
    int _playerReportToken = 0;
};

}  // namespace swish

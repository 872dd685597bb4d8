// The arcade machine's run: stage after stage against the clock, the score carried over, a hoop
// that moves faster as the stages go by, one relive a run, and the end of the run with its
// prize. Its screens are driven through the arcade UI manager.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "arcade/ArcadePlayer.h"
#include "arcade/ArcadeStageData.h"
#include "platform/runtime/GameObject.h"
#include "shooting/BoardMovement.h"
#include "shooting/GameController.h"
#include "shooting/ShootTypes.h"

namespace swish {

class ArcadeShooter;

// Where a run stands, for the report.
enum class ArcadeResult { Playing, Passed, Relive, Over };

struct ArcadePrize {
    std::string type;  // "Coin" or "Cash"
    int amount = 0;
};

class ArcadeModeController : public GameController {
public:
    static constexpr int k_ReliveSeconds = 10;

    ArcadeShooter* shooter = nullptr;
    Transform* basket = nullptr;
    Transform* basketZone = nullptr;
    std::array<Basket, 3> basketMoves{};
    std::unique_ptr<ArcadePlayer> player;

    glm::vec3 _basketStartPos{0.0f};
    Basket _currentMove{};
    float _basketUpdateTime = 0.0f;
    float _gameUT = 0.0f;
    bool _isRelived = false;

    // The current arcade controller, or nullptr.
    static ArcadeModeController* Instance();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void NextStage();
    static ArcadeStageData GetData(int stage) { return ArcadeStageData::For(stage); }
    void TimeUp();
    void Relive(bool isVideo) override;

    int LeftTime() const { return _leftTime; }
    void SetLeftTime(int seconds);
    int Target() const { return _target; }
    void SetTarget(int target);

    void OnGameStart(bool isStart);
    void OnGamePause(bool isPause);
    void BallOnGoal(GoalType type, ArcadeShooter* from);
    void BallOnFail(ArcadeShooter* from);
    void OnShoot(ArcadeShooter* from);

    // The basket's local position `seconds` from now on the current stage's path.
    glm::vec3 BasketLocalAt(float seconds) const;

    // Bookkeeping the screens report back, for the run's report.
    void SetResult(ArcadeResult r) { _result = r; }
    ArcadeResult result() const { return _result; }
    void RecordPrize(const std::string& type, int amount) { _prizes.push_back({type, amount}); }
    // The relive offer's token choice: takes `tokens` and relives; short of tokens nothing is
    // taken and the no-more-money dialog opens over the offer. True when it relived.
    bool PayRelive(int tokens);
    // Pays the run's prize (coins and cash of the stage reached) and notes it for the report.
    void PayPrize(int coins, int cashes);
    // The double-prize video: the same prize once more, shown in the item-received dialog.
    void PayPrizeAgain(int coins, int cashes);
    const std::vector<ArcadePrize>& prizes() const { return _prizes; }
    int relives() const { return _relives; }

private:
    void ChooseBasketMove();

    int _leftTime = 0;
    int _target = 0;
    int _relives = 0;
    ArcadeResult _result = ArcadeResult::Playing;
    std::vector<ArcadePrize> _prizes;
    // Held while enabled: play and pause, and the arcade shooter's goals, misses and launches.
    EventSubscription<bool> _startSub;
    EventSubscription<bool> _pauseSub;
    EventSubscription<GoalType, ArcadeShooter*> _goalSub;
    EventSubscription<ArcadeShooter*> _failSub;
    EventSubscription<ArcadeShooter*> _shootSub;
    std::vector<int> _reportTokens;
};

}  // namespace swish

// The controller of a journey level match: the level's limit of time or balls, its shooting spots,
// board and basket movement, board bonuses, targets and stars, the relive offer when the limit runs
// out, the equipped ball's extra property at its moments, the in-match props, and the pass or
// failure with its rewards. Its screens are driven through LevelUIManager when one stands in the
// scene; without one (a test) the match plays the same.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "balls/Ball.h"
#include "journey/LevelProfile.h"
#include "shooting/GameController.h"
#include "shooting/GamePlayer.h"

namespace swish {

class ShootBase;
struct LevelReport;

enum class LevelResult { None, Pass, Fail };

class LevelModeController : public GameController {
public:
    // Analytics and report name of a level: "stage_12".
    static std::string StageName(int levelId) { return "stage_" + std::to_string(levelId); }
    // The current match's controller when it is a level match.
    static LevelModeController* Instance();

    // The level to play when nothing chose one (a test building the controller by hand).
    const LevelProfile* profileOverride = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartGame() override;
    void Restart() override;
    void Relive(bool isVideo) override;
    void GameOver() override;

    // Called by the prop buttons after they took one prop from the stock.
    void UseProp(PropType type);
    void PropCdEnd(PropType type);

    // The limit offer's choices. Paying takes the extra's cost and relives; short of the currency
    // it opens the no-more-money dialog and returns false. Declining ends the match.
    bool PayExtra();
    void DeclineExtra();
    // The extra offered now (time or balls), or nothing while no offer is open.
    const LevelExtra* OfferedExtra() const;
    bool ExtraOffered() const { return _extraOffer.has_value(); }
    // The offer would show the video choice: a video is ready and none was used this match.
    bool OffersVideo() const;

    // Score: setting it recomputes the stars, which never drop within a match.
    int Score() const { return _player ? _player->score : 0; }
    void SetScore(int score);
    int LeftTime() const { return _leftTime; }
    void SetLeftTime(int t);
    int LeftBall() const { return _leftBall; }
    void SetLeftBall(int n);
    int star() const { return _star; }
    GamePlayer* Player() const { return _player.get(); }
    ShootBase* shooter() const { return _shooter; }
    const LevelProfile* profile() const { return _profile; }
    const std::vector<LevelTarget>& targets() const { return _targets; }
    const std::vector<BoardBonus>& boardBonuses() const { return _boardBonuses; }
    const LevelRewards& rewards() const { return _rewards; }
    LevelResult result() const { return _result; }
    // Counts results, so a result screen can tell a new result from one it already granted.
    int resultSerial() const { return _resultSerial; }
    int relives() const { return _relives; }
    float boardUpdateTime() const { return _boardUpdateTime; }
    bool AllTargetsFinished() const;
    // Whether the next throw should bank off the board: while an unmet target needs bank shots,
    // or a board bonus shows while an unmet target wants a bonus. The display shows the bank-shot
    // hint then, and the computer hand banks; otherwise it throws straight at the ring.
    bool WantsBankShot() const;
    bool BotWantsBank() const { return WantsBankShot(); }

    bool IsGuide = false;
    int GuideId = 0;

    // Rewards granted for this result, a pass's or a failure's.
    const std::vector<LevelBonus>& granted() const { return _granted; }

    // Shooting-spot step: random spots let the shooter choose; a list steps on before each use, so
    // the first shot comes from the second spot.
    void ResetShootPoint();

protected:
    void OnShot(ShootBase* shooter) override;
    void OnGoal(GoalType type, ShootBase* shooter) override;
    void OnMiss(ShootBase* shooter) override;
    void OnFire(ShootBase* shooter, bool isFire) override;
    void OnNetBurned() override;

private:
    // A goal or a miss that ends the match (every target met, or the balls used up) asks for the
    // end here; the frame update applies it, outside the physics step that found the goal.
    enum class PendingEnd { None, Pass, OutOfLimit };
    void ApplyPendingEnd();
    void InitLevelData();
    void AdjustPower();
    void CheckTargets();
    void GameExtra();
    void BonusTime();
    void LevelSuccess();
    void LevelFail();
    void PayBonuses(const std::vector<LevelBonus>& bonuses);
    void ClockStep(float dt);
    bool InFlight() const;

    // The equipped ball's property value at its level, when the property is of `type`.
    std::optional<int> PropertyValue(BallExtraPropertyType type) const;
    void ApplyGameBeginProperties();
    void ApplyLevelStartProperties();
    void ApplyAfterPassProperties(bool firstPass);
    void ShowPropertyTip(const std::string& key, const std::string& arg = "");

    std::unique_ptr<GamePlayer> _player;
    ShootBase* _shooter = nullptr;
    const LevelProfile* _profile = nullptr;
    std::vector<LevelTarget> _targets;
    std::vector<BoardBonus> _boardBonuses;
    BallExtraProperty _ballExtraProperty;
    int _ballLevel = 1;
    LevelRewards _rewards;
    std::vector<LevelBonus> _granted;
    int _leftTime = 0;
    int _leftBall = 0;
    int _star = 0;
    float _gameUt = 0.0f;
    int _posIndex = 0;
    float _boardUpdateTime = 0.0f;
    std::optional<GameLimitType> _extraOffer;
    LevelResult _result = LevelResult::None;
    PendingEnd _pendingEnd = PendingEnd::None;
    int _resultSerial = 0;
    int _relives = 0;
    bool _ready = false;
    int _reportToken = -1;
    int _playerReportToken = -1;
};

}  // namespace swish

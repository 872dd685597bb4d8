// The scripted first match that teaches the swipe: a typed message, a finger showing the upward
// swipe, a first shot, then three goals to score, and a coin and cash reward. It scores like the
// single-player family (the hoop's bonus, the fire meter) from one fixed spot. Finishing or
// skipping it stores "New_Guide" = 0, so the next start opens the main menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/GameObject.h"
#include "shooting/GameController.h"
#include "shooting/GamePlayer.h"
#include "shooting/ShootPoint.h"

namespace swish {

class Button;
class HoopCore;
class PanelManager;
class PlusScoreText;
class SwipeShooter;
class Text;
class UiImage;

class NewGuideController : public GameController {
public:
    static inline const std::string k_NewGuide = "New_Guide";
    static constexpr int k_Goals = 3;
    static constexpr float k_TypeSeconds = 1.0f;

    // assets/config/tutorial.json: the reward and the spot.
    static void LoadConfig();
    // The tutorial has not been finished or skipped yet.
    static bool IsNewPlayer();

    PlusScoreText* _plusScoreText = nullptr;
    int _energyIncreaseAmp = 40;
    int _energyDecreaseAmp = 10;
    ShootPoint _fixPoint{0.0f, 3.5f};
    PanelManager* _panelManager = nullptr;
    GameObject* _mainMenu = nullptr;
    GameObject* _tipPanel = nullptr;
    GameObject* _rewardDialog = nullptr;
    Text* _guideText = nullptr;
    GameObject* _tipText = nullptr;
    Button* _tapLayer = nullptr;  // a tap anywhere advances while the tap tip shows
    GameObject* _finger = nullptr;
    GameObject* _ballPanel = nullptr;
    std::vector<Text*> _ballImages;
    Text* _coinText = nullptr;
    Text* _cashText = nullptr;
    int _coinBonus = 500;
    int _cashBonus = 5;
    Text* _scoreText = nullptr;
    GameObject* _skipButton = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void StartGame() override;
    void Step();
    void GuideLayerClick();
    void OnGoal(GoalType type, ShootBase* shooter) override;
    void OnMiss(ShootBase* shooter) override;
    void OnShot(ShootBase* shooter) override;
    void SkipButtonCallback();
    void HomeButtonCallback();
    // The reward dialog's control: on to the main menu.
    void ContinueButtonCallback();
    // One frame of the step-2 swipe: true when the drag went far enough up.
    bool SwipeStep(bool pressedNow, bool held, glm::vec2 pointer, float screenHeight);

    int step() const { return _step; }
    bool tapEnable() const { return _tapEnable; }
    int goalCount() const { return _goalCount; }
    bool finished() const { return _finished; }
    bool skipped() const { return _skipped; }
    bool paidReward() const { return _paid; }
    GamePlayer* player() const { return _player.get(); }
    SwipeShooter* shooter() const { return _shooter; }
    GameObject* confirmDialog() const { return _confirm.get(); }
    void UseShooter(SwipeShooter* shooter);

private:
    void Type(const std::string& message, bool tapWhenTyped);
    void SetTap(bool on);
    void ShowFinger(bool on);
    void ConfirmSkip();
    void BackToSpot();
    bool Shooting() const { return _step == 3 || _step == 5; }
    void Analytics(const std::string& value);

    std::unique_ptr<GamePlayer> _player;
    SwipeShooter* _shooter = nullptr;
    HoopCore* _hoop = nullptr;
    int _step = 0;
    bool _tapEnable = false;
    glm::vec2 _beginPos{0.0f};
    glm::vec3 _fingerPos{0.0f};
    int _goalCount = 0;
    bool _bonusWillShow = false;
    float _bonusUpdateTime = 0.0f;
    float _energyUpdateTime = 0.0f;
    int _hoopBonusWait = 4;
    bool _finished = false;
    bool _skipped = false;
    bool _paid = false;
    Weak<GameObject> _confirm;
    EventSubscription<bool> _hoopBonusSub;
    int _reportToken = 0;
    int _typing = 0;  // which message is being typed, so a stale tween does not open the tap
};

}  // namespace swish

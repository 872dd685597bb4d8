// The in-match display of a level: the score bar with its star marks, the stars, time or balls
// left, the fire meter, combo, goal points, status and ball-property tips, the targets and the
// prop buttons, and the power meter.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Event.h"
#include "journey/LevelProfile.h"
#include "platform/runtime/Behaviour.h"
#include "shooting/ShootTypes.h"

namespace swish {

class CanvasGroup;
class GameObject;
class GamePlayer;
class LevelPropItem;
class PlusScoreText;
class BankHint;
class PowerMeter;
class Text;
class Transform;
class UiImage;
class Button;

class LevelMainUIPanel : public Behaviour {
public:
    GameObject* bonusActiveTip = nullptr;
    GameObject* topUI = nullptr;
    PlusScoreText* goalScoreText = nullptr;
    GameObject* timeImage = nullptr;
    Text* timeText = nullptr;
    Text* extraTimeText = nullptr;
    GameObject* ballImage = nullptr;
    Text* ballText = nullptr;
    Text* extraBallText = nullptr;
    UiImage* scoreBar = nullptr;
    float scoreBarWidth = 330.0f;
    std::array<GameObject*, 3> stars{};      // marks along the bar
    std::array<GameObject*, 3> litStars{};  // the lit stars
    Text* scoreText = nullptr;
    Text* extraScoreText = nullptr;
    UiImage* mpBar = nullptr;
    GameObject* headFire = nullptr;
    Transform* targetPanel = nullptr;
    Transform* propPanel = nullptr;
    GameObject* statusTip = nullptr;
    Text* statusTipText = nullptr;
    GameObject* comboImage = nullptr;
    Text* comboText = nullptr;
    Text* extraPropertyTip = nullptr;
    Button* pauseButton = nullptr;
    PowerMeter* powerMeter = nullptr;
    BankHint* bankHint = nullptr;  // on while the level wants a bank shot

    // Builds the display under `parent`, filling it.
    static LevelMainUIPanel* Create(Transform* parent);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitWithProfile(const LevelProfile& profile, const std::vector<LevelTarget>& targets);
    void InitStars();
    void InitTargets(const std::vector<LevelTarget>& targets);
    void InitProps();
    void SetLevelLimit(GameLimitType type);
    void SetScore(int score, int star);
    void Restart();
    void UpdateMpBar(const GamePlayer& player);
    void PopGoalScore(GoalType type, int points);
    void SetTime(int t);
    void SetBallCount(int n);
    void RefreshTargetItems();
    void RefreshPropItems(float dt);
    void OnGameStart(bool on);
    void BonusActive();
    void OpenStar(int index);
    void ShowStatusTip(int index);
    void ShowCombo(int combo);
    void ShowExtraPropertyTip(const std::string& text);
    void ShowExtraScore(const std::string& text);
    void ShowExtraBall(const std::string& text);
    void ShowExtraTime(const std::string& text);

    int scoreMax() const { return _scoreMax; }
    float barPercent() const { return _barPercent; }
    float barTarget() const { return _barTarget; }
    const std::vector<LevelPropItem*>& propItems() const { return _propItems; }
    bool propGuide() const { return _propGuide; }
    // The x of star mark i along the score bar.
    float StarMarkX(int i) const;

private:
    void Flash(GameObject* go);
    const LevelProfile* _profile = nullptr;
    const std::vector<LevelTarget>* _targets = nullptr;
    int _star = 0;
    int _scoreMax = 1;
    float _barPercent = 0.0f;
    float _barTarget = 0.0f;
    std::vector<GameObject*> _targetItems;
    std::vector<LevelPropItem*> _propItems;
    bool _propGuide = false;
    bool _isShowBanner = false;
    glm::vec2 _topUiOriginPosition{0.0f};
    EventHandle _startHandle = 0;
};

}  // namespace swish

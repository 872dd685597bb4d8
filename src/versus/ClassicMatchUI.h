// The in-match display of a versus match: each side's picture, name, score and fire gauge, the
// clock, the 3-2-1 countdown, the floating points of each side, the bonus and overtime tips, the
// opponent's name plate over its ball, and the final score panel.
#pragma once

#include <array>

#include "platform/runtime/Behaviour.h"
#include "shooting/ShootTypes.h"

namespace swish {

class GameObject;
class PlusScoreText;
class ShootBase;
class Text;
class UiImage;

class MpBar : public Behaviour {
public:
    UiImage* bar = nullptr;
    void SetProgress(float p);
};

class ClassicPlayerUI : public Behaviour {
public:
    UiImage* headImage = nullptr;
    MpBar* mpBar = nullptr;
    UiImage* flagImage = nullptr;
    Text* nameLabel = nullptr;
    Text* scorelabel = nullptr;
    GameObject* fire = nullptr;
};

class ClassicModeMainUI : public Behaviour {
public:
    ClassicPlayerUI* playerUI = nullptr;
    ClassicPlayerUI* rivalUI = nullptr;
    GameObject* topUI = nullptr;
    Text* timeLabel = nullptr;
    Text* countDownText = nullptr;
    GameObject* bonusShowTip = nullptr;
    GameObject* overTimeTip = nullptr;
    std::array<PlusScoreText*, 2> goalScoreText{};  // by ShooterType: human, opponent
    // Follows the opponent's ball so the player always knows which ball is whose.
    GameObject* rivalPlate = nullptr;
    Text* rivalPlateName = nullptr;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void SetNames(const std::string& human, const std::string& rival);
    // Each side's picture is the ball it plays, as the court shows it ("Materials/Ball_4").
    void SetHead(ShooterType who, const std::string& ballLook);
    void SetCountDown(int n);
    // Red below 6 seconds; the number is always shown, so the colour is never the only sign.
    void SetTime(int seconds);
    void SetScore(ShooterType who, int score);
    void SetMP(ShooterType who, float mp, bool fire);
    void PopGoal(ShooterType who, GoalType type, int points);
    void ShowBonusTip();
    void ShowOverTimeTip();

private:
    glm::vec3 _topUiOriginPosition{0.0f};
    glm::vec3 _topUiFixedPosition{0.0f};
    bool _isShowBanner = false;
};

class ScorePanel : public Behaviour {
public:
    Text* title = nullptr;
    Text* playerScore = nullptr;
    Text* rivalScore = nullptr;
    void SetScore(int ps, int cs);
};

}  // namespace swish

// The achievements screen: the player's three headline figures and one row per achievement with
// its current rung's progress, its bonus and the collect control; collectable rows come first.
#pragma once

#include <functional>
#include <vector>

#include "core/Share.h"
#include "player/ScreenPanel.h"
#include "rewards/AchievementAssistant.h"

namespace swish {

class Button;
class GameMoneyLabel;
class GameObject;
class Text;
class Transform;
class UiImage;

class AchievementItem : public Behaviour {
public:
    AchievementProfile* profile = nullptr;
    Text* titleText = nullptr;
    UiImage* badge = nullptr;  // the kind's own badge
    Text* progressText = nullptr;
    UiImage* bar = nullptr;
    GameMoneyLabel* bonus = nullptr;
    Button* claimButton = nullptr;
    GameObject* completeLabel = nullptr;

    static AchievementItem* Create(Transform* parent, float width);
    void InitWithProfile(AchievementProfile* p);
    void GetBonus();
    void OnEnable() override;
};

class AchievementPanel : public ScreenPanel, public SharedInstance<AchievementPanel> {
public:
    // The figures the journey and the versus keep; the start-up wiring sets them.
    static inline std::function<int()> starCount;
    static inline std::function<int()> versusPlayed;

    Text* stageText = nullptr;
    Text* starsText = nullptr;
    Text* versusText = nullptr;
    Transform* listParent = nullptr;
    std::vector<AchievementItem*> items;

    static GameObject* Build(Transform* parent);
    static void Open(Transform* parent);
    // Collectable achievements to the top, in the keeper's order.
    void Resort();

    void Awake() override { RegisterShare(this); }
    void OnDestroy() override {
        ScreenPanel::OnDestroy();
        UnregisterShare(this);
    }
    void OnEnable() override;

private:
    // The journey's stage, its stars and the versus matches played, as they are now.
    void ShowFigures();
};

}  // namespace swish

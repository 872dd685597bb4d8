// The level-up presentation and its screens: the new level with its box button, the box's rewards,
// and the unlock of the new level (balls, the versus mode, the arcade machine, a larger energy cap).
#pragma once

#include <vector>

#include "core/Event.h"
#include "core/Share.h"
#include "player/GameItem.h"
#include "platform/runtime/Behaviour.h"
#include "rewards/LevelUpAssistant.h"

namespace swish {

class Button;
class GameObject;
class Text;
class Transform;

class LevelUpRewardPanel : public Behaviour {
public:
    Transform* rewardParent = nullptr;
    std::function<void()> onDone;

    void Init(const std::vector<GameItemData>& items);
    void Update() override;
    bool showOver() const { return _showOver; }
    // The tap that hands on once every item has shown.
    void Continue();

private:
    Routine ShowItems();
    std::vector<GameObject*> _itemList;
    bool _showOver = false;
};

class LevelUpBallUnlockedPanel : public Behaviour {
public:
    Transform* itemParent = nullptr;
    void Start() override;
    std::size_t shownBalls() const { return _itemList.size(); }

private:
    std::vector<GameObject*> _itemList;
};

class LevelUpEnergyPanel : public Behaviour {
public:
    Text* e1 = nullptr;
    Text* e2 = nullptr;
    void Start() override;
};

class LevelUpPanel : public Behaviour, public SharedInstance<LevelUpPanel> {
public:
    GameObject* mainPanel = nullptr;
    Text* lv1 = nullptr;
    Text* lv2 = nullptr;
    LevelUpRewardPanel* rewardPanel = nullptr;
    GameObject* energyPanel = nullptr;
    GameObject* unlockBallPanel = nullptr;
    GameObject* unlock1v1Panel = nullptr;
    GameObject* unlockArcadePanel = nullptr;
    Button* boxButton = nullptr;

    // The presentation on its own canvas, kept across scene changes, its display hidden.
    static LevelUpPanel* Create(int newLv);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init(int newLv);
    void StartAnim();
    void ShowBox();
    void OnBoxOpened(const std::vector<GameItemData>& items);
    void ShowNextPanel();
    void Close();
    // The unlock screens' go: the versus page, or the mini-games page with the arcade, each
    // through the scene manager's fade to the menu.
    void GoPvp();
    void GoMiniGame();

    LevelUpEventType eventType() const { return _eventType; }

private:
    LevelUpEventType _eventType = LevelUpEventType::NONE;
    bool _bannerIsTop = true;
    bool _boxShown = false;
    EventHandle _boxHandle = 0;
};

}  // namespace swish

// The screens that close a stretch of a level match: the limit offer (extra time or balls), the
// success screen with stars, score, targets and rewards, and the failure screen, which grants the
// consolation coins itself. Rewards are granted once per result however the screen is left.
#pragma once

#include <string>
#include <vector>

#include "journey/LevelProfile.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class Button;
class GameObject;
class Text;
class Transform;
class UiImage;

// One target on a result screen.
class LevelTargetBar : public Behaviour {
public:
    static constexpr float dt = 0.3f;
    Text* targetNameLabel = nullptr;
    Text* targetText = nullptr;
    Text* checkImage = nullptr;

    static LevelTargetBar* Create(Transform* parent, float y);
    void Init(const LevelTarget& target);
    void DoAction();
};

// One reward on a result screen.
class LevelOverBonus : public Behaviour {
public:
    // The labels and objects a caller can reach are raw pointers that start null, so nothing here
    // may be used before Create has returned.
    Text* itemImage = nullptr;
    Text* itemNumLabel = nullptr;
    GameObject* extraImage = nullptr;
    Text* extraText = nullptr;

    static LevelOverBonus* Create(Transform* parent);
    void InitItem(const LevelBonus& bonus);
    void ShowExtra(int value);
    const LevelBonus& GetBonus() const { return _bonus; }

private:
    LevelBonus _bonus;
};

// The limit offer. LevelUIManager::Create makes one and ShowExtra reuses it for each offer, so
// what an earlier offer left in the fields stays until it is replaced.
class LevelExtraPanel : public Behaviour {
public:
    Text* title = nullptr;
    Text* extraImage = nullptr;
    Text* tipLabel = nullptr;
    Text* costLabel = nullptr;
    GameObject* videoPanel = nullptr;
    GameObject* costPanel = nullptr;
    Button* useButton = nullptr;
    Button* closeButton = nullptr;

    static LevelExtraPanel* Create(Transform* parent);
    // ShowExtra calls this after it has opened the panel, so code that runs on opening cannot
    // count on the new limit type yet.
    void Init(GameLimitType type);
    void UseBtnCallback();
    void CloseBtnCallback();

private:
    // A raw pointer to const data: the panel neither owns the offer nor can change it through this
    // pointer.
    const LevelExtra* _extra = nullptr;
    bool _video = false;
};

// The success screen, created once, kept inactive and opened again for each passed match.
class LevelSuccessPanel : public Behaviour {
public:
    GameObject* startEffect = nullptr;
    GameObject* dialog = nullptr;
    Transform* starParent = nullptr;
    Transform* targetBarParent = nullptr;
    Transform* bonusItemParent = nullptr;
    Text* scoreText = nullptr;
    GameObject* extraBonusTag = nullptr;
    Button* menuButton = nullptr;
    Button* nextButton = nullptr;
    Button* restartButton = nullptr;

    static LevelSuccessPanel* Create(Transform* parent);
    // LevelUIManager::ShowSuccess opens the panel before it calls Init, so on enabling, the fields
    // can still hold the previous result, or nothing at all the first time.
    void OnEnable() override;
    // LevelUIManager::HideAll deactivates the panel on a restart, so it can be disabled without
    // any of its buttons having been pressed.
    void OnDisable() override;
    void Init(int star, int score, const LevelProfile& profile, const LevelRewards& rewards);
    LevelOverBonus* CreateBonusItem(const LevelBonus& bonus, bool evenZero = false);
    Routine Show();
    Routine ShowBars();
    void MenuBtnCallback();
    void NextBtnCallback();
    void RestartBtnCallback();

    // These accessors hand out the live lists, not copies: a reference or iterator kept while a
    // list changes can end up dangling.
    const std::vector<GameObject*>& starObjects() const { return _stars; }
    const std::vector<LevelOverBonus*>& bonuses() const { return _bonuses; }
    bool shown() const { return _shown; }

private:
    void Clear();
    const LevelProfile* _profile = nullptr;
    std::vector<GameObject*> _stars;
    std::vector<LevelTargetBar*> _bars;
    std::vector<LevelOverBonus*> _bonuses;
    // Held by value, so the panel has its own rewards object after the caller's has gone out of
    // scope.
    LevelRewards _rewards;
    bool _shown = false;
    bool _leaving = false;
};

class LevelFailPanel : public Behaviour {
public:
    GameObject* tipText = nullptr;
    Transform* targetParent = nullptr;
    Text* scoreText = nullptr;
    Transform* bonusItemParent = nullptr;
    Button* menuButton = nullptr;
    Button* retryButton = nullptr;

    static LevelFailPanel* Create(Transform* parent);
    void OnDisable() override;
    // Takes no rewards, unlike the success panel's Init, and like it is called after the panel has
    // been opened.
    void Init(int star, int score, const LevelProfile& profile);
    LevelOverBonus* CreateBonusItem(const LevelBonus& bonus);
    Routine ShowBars();
    void MenuBtnCallback();
    void RetryBtnCallback();

    const std::vector<LevelOverBonus*>& bonuses() const { return _bonuses; }

private:
    void Clear();
    const LevelProfile* _pf = nullptr;
    std::vector<LevelTargetBar*> _bars;
    std::vector<LevelOverBonus*> _bonuses;
    bool _leaving = false;
};

}  // namespace swish

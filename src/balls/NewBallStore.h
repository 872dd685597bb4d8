// The ball store: three tabs of ball tiles (standard balls sold for coins, premium balls sold for
// cash, the balls owned) and, for the selected ball, its information panel with the turning ball,
// its level stars, power and accuracy bars with the next level's gain, its extra property, and
// the buy / level-up and equip buttons.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "balls/Ball.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "player/ScreenPanel.h"

namespace swish {

class Button;
class GameMoneyLabel;
class ScrollRect;
class Text;
class Toggle;
class Transform;
class UiImage;

// A bar with the value now and, lighter behind it, the value after the next upgrade; both glide
// to their targets.
class PropertyBar : public Behaviour {
public:
    UiImage* bar = nullptr;
    UiImage* lowerBar = nullptr;
    Text* label = nullptr;
    float damp = 10.0f;

    static PropertyBar* Create(Transform* parent, const std::string& caption, glm::vec4 colour, glm::vec2 anchor,
                               glm::vec2 pos, float width);
    void Init(const std::string& text, float p);
    void SetPercent(float p1, float p2);
    void SetText(const std::string& text);
    void Update() override;

    float target() const { return _p1; }
    float nextTarget() const { return _p2; }

private:
    float _p1 = 0.0f;
    float _p2 = 0.0f;
};

class NewBallStore;

class NewBallItem : public Behaviour {
public:
    const BallProfile* pf = nullptr;
    UiImage* background = nullptr;
    Transform* imageParent = nullptr;
    GameObject* selectedTag = nullptr;
    GameMoneyLabel* price = nullptr;
    GameObject* ownedPanel = nullptr;
    Text* ownedLabel = nullptr;
    GameObject* lockPanel = nullptr;
    Text* lockLabel = nullptr;

    static NewBallItem* Create(Transform* parent, NewBallStore* store, glm::vec2 size, glm::vec2 pos);
    void RefreshItem(const BallProfile& ball);
    void Refresh();
    void Selected(bool on);
};

class BallInfoPanel : public Behaviour {
public:
    UiImage* background = nullptr;
    Text* nameText = nullptr;
    Transform* displayBall = nullptr;  // turns while shown
    std::vector<Text*> stars;
    PropertyBar* powerBar = nullptr;
    PropertyBar* accuracyBar = nullptr;
    Text* extraText = nullptr;
    GameObject* lockPanel = nullptr;
    Text* lockLabel = nullptr;
    GameObject* unlockPanel = nullptr;
    GameMoneyLabel* cost = nullptr;
    Button* levelUpButton = nullptr;
    Text* levelUpLabel = nullptr;
    Button* equipButton = nullptr;
    Text* equipLabel = nullptr;
    Transform* effectParent = nullptr;

    static constexpr float k_TurnSpeed = 30.0f;  // degrees per second

    static BallInfoPanel* Create(Transform* parent, NewBallStore* store, glm::vec2 size, glm::vec2 pos);
    void Refresh(const BallProfile& ball);
    const BallProfile* ball() const { return _pf; }
    // The level-up celebration: a burst of stars and a pulse of the ball.
    void PlayLevelUpEffect();
    void Update() override;

private:
    const BallProfile* _pf = nullptr;
};

class NewBallStore : public ScreenPanel, public SharedInstance<NewBallStore> {
public:
    static inline const std::string k_Template = "Ball Store";

    BallInfoPanel* infoPanel = nullptr;
    ScrollRect* scrollView = nullptr;
    std::vector<Toggle*> ballToggles;  // standard, premium, owned
    std::vector<NewBallItem*> _itemList;
    int _index = 0;
    float _currentNorPos = 1.0f;

    static GameObject* Build(Transform* parent);
    // Registers the "Ball Store" template (once).
    static void RegisterTemplate();

    // a before b in the tile order: equipped first, unlocked before locked, then owned, price and
    // unlock level.
    static bool TileBefore(const BallProfile& a, const BallProfile& b);
    // The balls of tab `index` in tile order.
    static std::vector<const BallProfile*> TabBalls(int index);

    void RefreshList(const BallProfile* select);
    void ShowBall(const BallProfile& ball);
    void RefreshBallItem();
    void StandardCLick(bool on);
    void PremiumClick(bool on);
    void OwnedClick(bool on);
    void SelectBall(NewBallItem* item);
    void CloseStore();

    // The information panel's buttons.
    void BuyOrLevelUp();
    void EquipSelected();

    const BallProfile* selected() const { return _selected; }

    void Awake() override { RegisterShare(this); }
    void OnDestroy() override {
        ScreenPanel::OnDestroy();
        UnregisterShare(this);
    }
    void OnEnable() override;
    void Back() override { CloseStore(); }

private:
    void Tab(int index, bool on);
    // Moves the ball-upgrade guide on when it is at `atStep`.
    bool StepGuide(int atStep);
    Routine ScrollIntoView(Weak<NewBallItem> item);
    const BallProfile* _selected = nullptr;
};

// A ball's summary on other screens (its picture, name, power and accuracy); a click opens the
// ball store on it.
class BallBar : public Behaviour {
public:
    Transform* imageParent = nullptr;
    Text* nameText = nullptr;
    PropertyBar* powerBar = nullptr;
    PropertyBar* accuracyBar = nullptr;

    static BallBar* Create(Transform* parent, glm::vec2 anchor, glm::vec2 pos);
    void Init(const BallProfile& ball);
    const BallProfile* ball() const { return _ball; }

private:
    const BallProfile* _ball = nullptr;
};

// The level start screen's pair: the ball in use and the recommended one, each opening the store.
class BallRecommendBar : public Behaviour {
public:
    Button* currentImage = nullptr;
    Button* recommendImage = nullptr;

    static BallRecommendBar* Create(Transform* parent, glm::vec2 anchor, glm::vec2 pos);
    void Init(const BallProfile* current, const BallProfile* recommended);
    const BallProfile* current() const { return _current; }
    const BallProfile* recommended() const { return _recommended; }

private:
    const BallProfile* _current = nullptr;
    const BallProfile* _recommended = nullptr;
};

// Opens the ball store (made when first asked for) and shows `ball` in it when given.
void OpenBallStoreAt(const BallProfile* ball);

}  // namespace swish

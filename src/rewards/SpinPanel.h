// The lucky spin: eight reward cells around the start button, a highlight that steps over them
// (slowly while idle, fast while the wheel runs until it stops on the prize), the paid start, the
// video spins left today, and the player's tokens with a way to the token store.
#pragma once

#include <array>
#include <vector>

#include "core/Event.h"
#include "core/Share.h"
#include "player/ScreenPanel.h"
#include "rewards/SpinAssistant.h"
#include "rewards/SpinWheel.h"

namespace swish {

class Button;
class GameItemDisplay;
class GameMoneyLabel;
class GameObject;
class Text;
class UiImage;

class SpinRewardItem : public Behaviour {
public:
    GameItemDisplay* display = nullptr;
    void Init(const SpinReward& reward);
};

class SpinPanel : public ScreenPanel, public SharedInstance<SpinPanel> {
public:
    // The lucky-spin guide: the main page lifts "Mini games" at step 1, the mini-games page lifts
    // the spin at step 2, and this screen lifts its start at step 3, whose spin is free.
    static constexpr int k_GuideId = 5;
    static constexpr int k_GuideMiniGamesStep = 2;
    static constexpr int k_GuideStartStep = 3;

    std::array<SpinRewardItem*, SpinWheel::k_cellCount> items{};
    UiImage* rollTag = nullptr;
    GameObject* mask = nullptr;
    Button* startBtn = nullptr;
    GameMoneyLabel* costLabel = nullptr;
    Button* videoBtn = nullptr;
    Text* videoText = nullptr;
    Text* tokenText = nullptr;
    Button* addTokenBtn = nullptr;

    static GameObject* Build(Transform* parent);
    static void Open(Transform* parent);

    void StartBtnCallback();
    void VideoBtnCallback();
    void OnVideoCallback();
    void AddTokenBtnCallback();

    const SpinWheel& wheel() const { return _wheel; }
    // The cell won by the last finished spin, or -1.
    int lastWon() const { return _lastWon; }

    void Awake() override { RegisterShare(this); }
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Back() override;

private:
    // Lifts the start button for the spin guide once mini games are open.
    void ShowGuide();
    void Started();
    void RollOver();
    void PlaceTag();

    SpinWheel _wheel;
    int _lastWon = -1;
    EventHandle _videoHandle = 0;
    bool _listening = false;
};

}  // namespace swish

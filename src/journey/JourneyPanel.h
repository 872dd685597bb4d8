// The journey map of the level-select scene: every level and every chest as buttons on stacked
// pages of 15 along a winding path, the marker on the level to play next, the level start screen
// (targets, limit, the energy it costs, "Play"), the chest contents dialog, and the map bringing
// the next level forward by itself after a pass.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Event.h"
#include "core/Share.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UiScreen.h"

namespace swish {

class BallBar;
class BallRecommendBar;
class Button;
class LevelButton;
class LevelProfile;
class LevelStageRewardProfile;
struct LevelTarget;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
class UiImage;

enum class LevelStatus { LOCK = 0, UNLOCK = 1, PASSED = 2 };

// What one button of the map stands for.
struct JourneySlot {
    int buttonId = 0;
    bool isReward = false;
    int levelId = 0;   // for a level
    int rewardId = 0;  // for a chest
};

// The map's buttons for `levelCount` levels and chests standing after the given levels (chest id,
// level id), in button order: a chest after level L takes the button right after L's.
std::vector<JourneySlot> JourneyLayout(int levelCount, const std::vector<std::pair<int, int>>& chests);
// Buttons on each page of `perPage` for `buttons` buttons (the last page holds what is left).
std::vector<int> JourneyPageSizes(int buttons, int perPage = 15);

// One target row: its name, progress and a check once met.
class LevelTargetItem : public Behaviour {
public:
    Text* label = nullptr;
    Text* count = nullptr;
    GameObject* check = nullptr;

    static LevelTargetItem* Create(Transform* parent, glm::vec2 pos);
    void SetTarget(LevelTarget* target);
    void reset();
    void Refresh();
    void Check();

private:
    LevelTarget* _target = nullptr;
};

class LevelButton : public Behaviour {
public:
    Text* _levelText = nullptr;
    UiImage* _face = nullptr;
    Text* _icon = nullptr;
    Text* _stars = nullptr;
    UiImage* _chestArt = nullptr;  // the chest's picture, on a chest's button
    Button* button = nullptr;
    int _buttonId = 0;
    bool IsReward = false;
    int LevelId = 0;
    int RewardId = 0;
    LevelStatus status = LevelStatus::LOCK;
    std::function<void(int)> _clickListener;

    static LevelButton* Create(Transform* parent, glm::vec2 pos);
    void SetLevel(int buttonId);
    void AddClickListener(std::function<void(int)> callback) { _clickListener = std::move(callback); }
    void Click();
};

class LevelPage : public Behaviour {
public:
    std::vector<LevelButton*> _buttons;
    int _pageId = 0;

    static constexpr float k_Height = 840.0f;
    // The court ("S1" … "S5") the pages' ground shows: the current stage's.
    static inline std::string pathScene = "S1";
    // Where button `index` (0 … 14) of a page stands: a winding path from the bottom up.
    static glm::vec2 ButtonPosition(int index);
    static LevelPage* Create(Transform* content, int pageId);
    void Init(int pageId, int count);
};

// The level start screen over the map (or over a court, to play the level again): its number, the
// court's picture, the targets, the limit, the ball to play with and "Play" with its energy cost.
class LevelDisplayPanel : public UiScreen {
public:
    static constexpr int k_EnergyCost = 5;
    static constexpr float k_FlySeconds = 1.0f;
    static inline Event<> EventOnPlay;

    Text* titleText = nullptr;
    Transform* targetParent = nullptr;
    Text* limitText = nullptr;
    Text* shootModeText = nullptr;
    UiImage* sceneImage = nullptr;
    Text* courtText = nullptr;  // the court's theme under its picture
    Button* closeButton = nullptr;
    Button* playButton = nullptr;
    RectTransform* energyTag = nullptr;
    RectTransform* energyBg = nullptr;
    BallBar* currenBallBar = nullptr;  // the ball in use
    BallRecommendBar* ballbar = nullptr;  // the ball in use against the level's recommended one
    const LevelProfile* _profile = nullptr;
    std::function<void()> _closeListener;
    // Starts the chosen level (the scene wiring sets it; without, the level launcher plays it).
    static inline std::function<void(const LevelProfile&)> startLevel;
    // Inside a court: what playing starts instead of restarting the match (the first play of a
    // level entered straight into its court).
    std::function<void()> onStart;

    static LevelDisplayPanel* Create(Transform* parent);
    void InitWithProfile(const LevelProfile& profile);
    // Away from a court: the recommended ball against the current one when the level recommends
    // another, else the current ball alone. Inside a court neither shows (the match is on).
    void ShowRecommendBall();
    void Play();
    void StartGame();
    void CloseDialog();
    void AddCloseListener(std::function<void()> l) { _closeListener = std::move(l); }
    bool playing() const { return _playing; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _playing = false;
};

// The single-player mode's retry screen: one energy a try.
class LevelDetailPanel : public UiScreen {
public:
    Text* stageText = nullptr;
    Button* playButton = nullptr;
    Button* closeButton = nullptr;
    RectTransform* energyTag = nullptr;
    RectTransform* energyBg = nullptr;
    const LevelProfile* _profile = nullptr;
    std::function<void()> _closeListener;
    std::function<void()> onStart;  // inside a court: the controller's StartGame

    static LevelDetailPanel* Create(Transform* parent);
    void Init(const LevelProfile& profile);
    void Play();
    void StartGame();
    void CloseDialog();
    void AddCloseListener(std::function<void()> l) { _closeListener = std::move(l); }
    void OnDisable() override;

private:
    bool _playing = false;
};

// What a chest holds, for a chest whose level is not passed yet: the item dialog with the chest's
// title, showing without granting.
class StagedRewardsDialog {
public:
    static GameObject* Open(const LevelStageRewardProfile& chest);
};

class JourneyPanel : public UiScreen, public SharedInstance<JourneyPanel> {
public:
    static constexpr int pageLevelCount = 15;
    static constexpr float k_AutoShowDelay = 0.5f;

    Transform* pageContent = nullptr;
    GameObject* currentTag = nullptr;
    ScrollRect* scrollView = nullptr;
    GameObject* maskPanel = nullptr;
    Text* progressLabel = nullptr;
    bool WillPlay = false;
    Weak<GameObject> _levelPage;
    Weak<GameObject> _chestDialog;
    std::map<int, LevelButton*> _levelButtonList;

    // Builds the level-select scene.
    static JourneyPanel* Build();

    void LevelClickCallback(int id);
    void AddLevelButton(int id, LevelButton* button);
    int GetStagedRewardsCount(int buttonId) const;
    void ResetScrollOffset();
    void AutoShowNextStage();
    void ShowStage(int buttonId);
    void OnPlay() { WillPlay = true; }
    void ReturnStartScene();
    void ShopBtnCallback();
    void GoogleRankBtnCallback();
    LevelButton* FindLevelButton(int levelId) const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine PlaceMarker();
    Routine ShowLater(int buttonId);
    EventHandle _playHandle = 0;
    bool _dialogLastFrame = false;
};

}  // namespace swish

// The screens of a journey level match in the court: the in-match display, the countdown, the
// pause screen, the guided first play, the limit offer, the result screens and the start screen
// shown over the court for a replay. The level controller drives them through the shared instance.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Share.h"
#include "journey/LevelProfile.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "shooting/ShootTypes.h"

namespace swish {

class GameObject;
class GamePlayer;
class LevelExtraPanel;
class LevelFailPanel;
class LevelGuidePanel;
class LevelMainUIPanel;
class LevelPausePanel;
class LevelDisplayPanel;
class LevelSuccessPanel;
class PanelManager;
class Text;
class Transform;

class LevelUIManager : public Behaviour, public SharedInstance<LevelUIManager> {
public:
    LevelGuidePanel* guidePanel = nullptr;
    LevelMainUIPanel* mainPanel = nullptr;
    LevelExtraPanel* extraPanel = nullptr;
    LevelSuccessPanel* levelSucceedPanel = nullptr;
    LevelFailPanel* levelFailedPanel = nullptr;
    LevelPausePanel* pausePanel = nullptr;
    // Opens and closes the limit offer and the result screens with their animation; one at a time.
    PanelManager* panelMgr = nullptr;
    Text* countDownText = nullptr;
    // The first ready of the scene opens the start screen instead of counting down at once (a
    // level entered without the journey map's start screen, such as `--mode level`).
    bool startScreenOnArrival = false;

    // Builds the whole screen on its own canvas; returns the manager.
    static LevelUIManager* Create();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitWithProfile(const LevelProfile& profile, const std::vector<LevelTarget>& targets);
    void OnGameReady();
    Routine CountDown();
    void StartCountDown();
    bool countingDown() const { return _countingDown; }
    void StartGuide();
    void EndGuide();
    // Opens the start screen over the match; playing from it restarts, closing it reopens `from`.
    void RestartClick(GameObject* from);
    // The level's start screen over the court while it shows, else nullptr.
    LevelDisplayPanel* startScreen() const;
    void ShowPause();
    void ShowSuccess(int star, int score, const LevelRewards& rewards);
    void ShowFailed(int star, int score);
    void ShowExtra(GameLimitType type);
    void Relive();
    void Restart();
    // Closes one of the screens: with its animation when it is the panel manager's open one.
    void ClosePanel(GameObject* panel);

    void SetTime(int t);
    void SetBallCount(int n);
    void PopGoalScore(GoalType type, int points);
    void UpdateScore(int score, int star);
    void UpdateMp(const GamePlayer& player);
    void UpdateTargets();
    void UpdateProps(float dt);
    void BackboardBonusActive();
    void ShowCombo(int combo);
    void ShowExtraPropertyTip(const std::string& text);
    void UsePropTip(int index);
    void ShowExtraTime(const std::string& text);
    void ShowExtraBall(const std::string& text);
    void ShowExtraScore(const std::string& text);
    void NetRefresh() {}

    const LevelProfile* profile() const { return _profile; }

private:
    void HideAll();
    // Opens `panel` through the panel manager when it has the open animation, else shows it.
    void OpenAnimated(GameObject* panel);
    // A fresh start screen for the level (it goes away when closed or played): `onStart` runs
    // instead of the match's restart when set, `onClose` after it closes.
    LevelDisplayPanel* OpenStartScreen(std::function<void()> onStart, std::function<void()> onClose);
    Weak<GameObject> _startScreen;
    Transform* _screens = nullptr;  // the layer of the switched screens, under the dialogs
    const LevelProfile* _profile = nullptr;
    EventHandle _readyHandle = 0;
    bool _arrived = false;
    bool _countingDown = false;
    RoutineId _countDownId{};
};

}  // namespace swish

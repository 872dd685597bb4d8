// The screens of a classic match in the court scene: the in-match display, the waiting and
// overtime notes, the final score and, three seconds after it, the result screen. Starts play with
// a 3-2-1 countdown when the match reports ready.
#pragma once

#include "core/Event.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "shooting/ShootTypes.h"

namespace swish {

class ClassicModeMainUI;
class ClassicOverPanel;
class GameObject;
class GamePlayer;
class ScorePanel;

class ClassicUIManager : public Behaviour, public SharedInstance<ClassicUIManager> {
public:
    ClassicModeMainUI* mainPanel = nullptr;
    ClassicOverPanel* overPanel = nullptr;
    GameObject* pausePanel = nullptr;
    ScorePanel* scorePanel = nullptr;
    GameObject* wattingPanel = nullptr;
    GameObject* seriesPanel = nullptr;  // championship courts only

    // Builds the whole screen on its own canvas under `parent`; returns the manager.
    static ClassicUIManager* Create(Transform* parent = nullptr, bool championship = false);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateTime(int t);
    void UpdateScore(const GamePlayer& p);
    void UpdateMP(const GamePlayer& p);
    void PopGoalScore(const GamePlayer& p, GoalType type, int score);
    void BackboardBonusActive();
    void OpenWaitting();
    void CloseWaitting();
    void ShowOverTime();
    void ShowScore(int s1, int s2);
    void OpenResult();
    // The pause screen over the match: continue, or leave for the menus.
    void OpenPause();
    void ContinuBtnCallback();
    void MenuBtnCallback();
    // The championship's series result in place of the classic one.
    void OpenSeriesResult();

    bool countingDown() const { return _countingDown; }

private:
    Routine CountDown();
    Routine ResultLater();
    EventHandle _readyHandle = 0;
    bool _countingDown = false;
};

}  // namespace swish

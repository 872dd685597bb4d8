// The arcade machine's screens: the countdown before each stage, the stage-passed screen, the
// relive offer, the end of the run and the pause screen, one overlay at a time through the panel
// manager. The controller reaches them through the shared instance.
#pragma once

#include "core/Event.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"

namespace swish {

class ArcadeModeMainUI;
class ArcadeModeOverPanel;
class ArcadeModePassedPanel;
class ArcadeModePause;
class ArcadeModeRelivePanel;
class PanelManager;

class ArcadeModeUIManager : public Behaviour, public SharedInstance<ArcadeModeUIManager> {
public:
    static constexpr float k_TickSeconds = 1.0f;

    ArcadeModeMainUI* mainPanel = nullptr;
    PanelManager* panelMgr = nullptr;
    ArcadeModePassedPanel* passedPanel = nullptr;
    ArcadeModeOverPanel* overPanel = nullptr;
    ArcadeModeRelivePanel* relivePanel = nullptr;
    ArcadeModePause* pausePanel = nullptr;

    // Builds every screen on the scene's canvas (tagged "Canvas"); returns the manager.
    static ArcadeModeUIManager* Create();

    void Awake() override { RegisterShare(this); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { UnregisterShare(this); }
    // The back key opens the pause screen during a stage and closes it again.
    void Update() override;

    void SetTime(int seconds);
    void SetTarget(int target);
    void SetScore(int score);
    void ShowPassedPanel(int score, int stage);
    void ShowRelivePanel();
    void ShowOverPanel();
    void ShowPause();
    // Closes whichever screen is open over the machine.
    void CloseCurrent();

    void OnGameReady();
    bool countingDown() const { return _countingDown; }

private:
    Routine CountDown();
    void Open(GameObject* screen);

    EventHandle _readyHandle = 0;
    bool _countingDown = false;
};

}  // namespace swish

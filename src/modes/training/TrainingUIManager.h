// The training screen: the score, the fire meter with its fire mark, the goal pop-up, the bonus
// tip and the pause panel (continue, replay, menu, store). It starts play as soon as the court
// reports ready. The pause panel does not pause the match: play goes on behind it.
#pragma once

#include <string>

#include "core/Event.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "shooting/ShootBase.h"

namespace swish {

class BotTarget;
class Button;
class GamePlayer;
class SwipeCalibration;
class GameObject;
class PlusScoreText;
class SwipeHint;
class Text;
class UiImage;

class TrainingUIManager : public Behaviour, public SharedInstance<TrainingUIManager> {
public:
    GameObject* pausePanel = nullptr;
    PlusScoreText* goalScoreText = nullptr;
    GameObject* bonusActiveTip = nullptr;
    UiImage* mpBar = nullptr;
    GameObject* headFire = nullptr;
    Text* playerScoreLabel = nullptr;
    GameObject* missTip = nullptr;  // a miss's words ("Too far left"), floating up
    Text* missText = nullptr;

    Button* pauseButton = nullptr;
    Button* continueButton = nullptr;
    Button* replayButton = nullptr;
    Button* menuButton = nullptr;
    Button* storeButton = nullptr;  // hidden until there is a store to open
    SwipeHint* swipeHint = nullptr;  // "swipe up" over the ball until the session's first shot

    // The swipe calibration: the button that starts it, the strip that counts its shots (with
    // its cancel), and the proposal with "Use it" and "Keep …", made when it shows.
    Button* calibrateButton = nullptr;
    GameObject* calibrationStrip = nullptr;
    Text* calibrationCount = nullptr;
    Text* calibrationLast = nullptr;
    Button* calibrationCancelButton = nullptr;
    GameObject* calibrationProposal = nullptr;
    Button* useCalibrationButton = nullptr;
    Button* keepCalibrationButton = nullptr;

    // Builds the whole screen on its own canvas; returns the manager.
    static TrainingUIManager* Create();

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateMP(const GamePlayer& player);
    void BackboardBonusActive();
    void PopGoalScore(GoalType type, int score);
    void UpdateScore(int score);
    // Floats a miss's words up; empty hides them.
    void ShowMiss(const std::string& words);
    void Restart();

    void ShowCalibrationProgress(const SwipeCalibration& calibration);
    void ShowCalibrationProposal(const SwipeCalibration& calibration);
    void HideCalibration();
    void CalibrateBtnCallback();

    void OpenPause();
    void ContinuBtnCallback();
    void ReplayBtnCallback();
    void MenuBtnCallback();
    void OpenStore();

private:
    void CloseProposal();

    BotTarget* _calibrateTarget = nullptr;
    EventHandle _readyHandle = 0;
    EventHandle _pauseHandle = 0;
    EventHandle _placedHandle = 0;
};

}  // namespace swish

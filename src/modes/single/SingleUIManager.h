// Every screen of a single match on one canvas; hands the controllers their panels and texts.
#pragma once

#include "platform/runtime/Behaviour.h"
#include "session/GameGlobal.h"

namespace swish {

class Animator;
class ChallengeController;
class ChallengeUIManager;
class LevelTargetPanel;
class MissionDisplay;
class MissionFailed;
class MissionSucceed;
class PanelManager;
class PlusScoreText;
class SingleExtraUIManager;
class SingleGameOverUIManager;
class SingleMainMenu;
class SingleModeController;
class SinglePauseUIManager;
class Text;

class SingleUIManager : public Behaviour {
public:
    PanelManager* panels = nullptr;
    SingleMainMenu* header = nullptr;
    SinglePauseUIManager* pause = nullptr;
    SingleExtraUIManager* extra = nullptr;
    SingleGameOverUIManager* gameOver = nullptr;
    ChallengeUIManager* challenge = nullptr;
    MissionDisplay* missionDisplay = nullptr;
    MissionSucceed* missionSucceed = nullptr;
    MissionFailed* missionFailed = nullptr;

    static SingleUIManager* Create();
    // Gives a controller its screens.
    void Wire(SingleModeController& c);
    void Wire(ChallengeController& c);

    // Leaving a match: the start scene's page when it exists, otherwise a fresh match.
    static void GotoStartScene(MainMenuType page);

private:
    Animator* _headerAnim = nullptr;
    Animator* _pauseAnim = nullptr;
    Animator* _extraAnim = nullptr;
    Animator* _gameOverAnim = nullptr;
    Animator* _challengeAnim = nullptr;
    Animator* _missionDisplayAnim = nullptr;
    Animator* _missionSucceedAnim = nullptr;
    Animator* _missionFailedAnim = nullptr;
    Text* _countDown = nullptr;
    Text* _timeText = nullptr;
    Text* _ballText = nullptr;
    Text* _targetText = nullptr;
    PlusScoreText* _plus = nullptr;
    LevelTargetPanel* _levelTarget = nullptr;
};

}  // namespace swish

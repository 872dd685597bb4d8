// The stage-passed screen: the score so far, the stage just passed beside the next one (target,
// time, prize), and the continue control that starts the next stage.
#pragma once

#include "arcade/ArcadeStageData.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class Button;
class Text;

// One column of the screen: a stage's figures.
struct ArcadePassedUI {
    Text* stageText = nullptr;
    Text* targetText = nullptr;
    Text* timeText = nullptr;
    Text* coinLabel = nullptr;
    Text* cashLabel = nullptr;

    void SetInfo(const ArcadeStageData& data);
};

class ArcadeModePassedPanel : public Behaviour {
public:
    Text* scoreLabel = nullptr;
    ArcadePassedUI current;
    ArcadePassedUI next;
    Button* continueButton = nullptr;

    void InitPanel(int score, int stage);
    void ContinueButtonCallback();

private:
    bool _answered = false;
};

}  // namespace swish

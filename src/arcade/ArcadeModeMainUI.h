// What shows over the machine while a run goes on: the 3-2-1 before each stage, the stage being
// played and the pause button.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class Button;
class Text;
class Transform;

class ArcadeModeMainUI : public Behaviour {
public:
    Text* countDownText = nullptr;
    Text* stageText = nullptr;
    Button* pauseButton = nullptr;
    // The stage and pause controls, moved down below a banner advert at the top.
    Transform* topBar = nullptr;
    static constexpr float k_BannerHeight = 100.0f;

    void Update() override;

    void ShowCount(int n);
    void HideCount();
    void SetStage(int stage);
};

}  // namespace swish

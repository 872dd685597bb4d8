// The pause screen over the machine: music and sound switches, back to the menu, or carry on.
// While it shows the clock, the hoop and the hand stand still.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class Button;
class Text;

class ArcadeModePause : public Behaviour {
public:
    Button* bgmBtn = nullptr;
    Button* soundBtn = nullptr;
    Text* bgmState = nullptr;
    Text* soundState = nullptr;
    Button* menuBtn = nullptr;
    Button* continueBtn = nullptr;

    void OnEnable() override;

    void BgmBtnCallback();
    void SoundBtnCallback();
    void MenuBtnCallback();
    void ContinuBtnCallback();

private:
    void Refresh();
};

}  // namespace swish

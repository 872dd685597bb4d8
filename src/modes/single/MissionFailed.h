// A failed mission: play it again, go home, or pay its skip cost to count it as done.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class Button;
class Text;

class MissionFailed : public Behaviour {
public:
    Text* _descText = nullptr;
    Text* _skipText = nullptr;
    Button* _skipButton = nullptr;

    void OnEnable() override;
    void Home();
    void Retry();
    // Pays the skip cost: the mission counts as done and its coin or cash bonus is paid.
    void Skip();
};

}  // namespace swish

// The mission briefing: what the mission asks; Play starts the countdown.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class Text;

class MissionDisplay : public Behaviour {
public:
    Text* _titleText = nullptr;
    Text* _descText = nullptr;
    Text* _bonusText = nullptr;

    void OnEnable() override;
    void Play();
};

}  // namespace swish

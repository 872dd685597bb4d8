// A finished mission: on to the mission list for its bonus, or home to the journey map.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class Text;

class MissionSucceed : public Behaviour {
public:
    Text* _descText = nullptr;
    Text* _bonusText = nullptr;

    void OnEnable() override;
    // To the mission list, where the bonus is collected.
    void Next();
    // To the journey map.
    void GoMenu();
};

}  // namespace swish

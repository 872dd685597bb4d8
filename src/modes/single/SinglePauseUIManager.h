// The pause screen of a single match: this match's statistics, resume, home and replay.
#pragma once

#include <array>

#include "platform/runtime/Behaviour.h"

namespace swish {

class Text;

class SinglePauseUIManager : public Behaviour {
public:
    std::array<Text*, 8> _infoTexts{};

    void OnEnable() override;
    void Continue();
    void Home();
    void Replay();
};

}  // namespace swish

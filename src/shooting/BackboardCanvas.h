// The drawing surface on the board's face: the board bonus on show and the hit sparks.
#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"

namespace swish {

struct BoardBonus;

class BackboardCanvas : public Behaviour {
public:
    static constexpr float k_FadeSeconds = 0.2f;

    // The bonus image: the icon's name, shown or not, and its opacity while it fades in.
    struct BonusImage {
        std::string sprite;
        bool shown = false;
        float alpha = 0.0f;
    } bonusImage;

    void ShowBonus(const BoardBonus& bonus);
    void HideBonus();
    void Update() override;
};

}  // namespace swish

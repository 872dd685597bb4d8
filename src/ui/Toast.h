// A short notice ("Reach level 6 to play the arcade") that shows for a moment over whatever
// screen is up, in the middle of the free part of the screen, and fades away by itself. A new one
// replaces the one showing. Runs on real time, so a paused match shows it too.
#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"

namespace swish {

class GameObject;
class Text;
class CanvasGroup;

class Toast : public Behaviour {
public:
    static constexpr float k_Seconds = 2.0f;  // fully shown
    static constexpr float k_Fade = 0.25f;    // in and out

    // Shows `text` (the toast's canvas is made on first use and kept across scenes).
    static void Show(const std::string& text);
    // The text showing now, empty when none.
    static std::string Showing();

    void Update() override;

private:
    GameObject* _pill = nullptr;
    Text* _text = nullptr;
    CanvasGroup* _group = nullptr;
    float _age = -1.0f;  // seconds since shown; below 0 when hidden
};

}  // namespace swish

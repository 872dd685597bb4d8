// The swipe sensitivity: how much shot a pixel of swipe is worth, so that a player with a short
// or a long natural flick can tune the length the game asks for. It is a setting of the player's,
// kept with the others in the preference store; a run may play at a value of its own instead
// (`--sensitivity`, or 1.0 for the computer hand and scripted input, whose swipes must not change
// with what a player once chose). The swipe shooter applies it (SwipeShooter::DragFromSwipe).
#pragma once

#include <optional>
#include <string>

namespace swish {

class SwipeSensitivity {
public:
    static inline const std::string k_SwipeSensitivity = "Swipe_Sensitivity";
    static constexpr float k_Min = 0.6f;
    static constexpr float k_Max = 1.6f;
    static constexpr float k_Default = 1.0f;
    static constexpr float k_Step = 0.1f;

    // The nearest setting: within k_Min … k_Max, on the 0.1 grid; not a number gives the default.
    static float Clamp(float value);
    // Whether a value given from outside (the command line) is a setting at all.
    static bool InRange(float value);

    // What this run plays at: the run's own value when one is set, else the stored setting.
    static float Current();
    // The player's stored setting (the default when none, or when what is stored is not a number).
    static float Stored();
    // Stores the setting (clamped). A run playing at a value of its own plays at the new one too:
    // what the player just chose is what the next swipe gets.
    static void Store(float value);

    static void SetRunValue(std::optional<float> value);
    static std::optional<float> RunValue() { return s_run; }

    // "1.0×"
    static std::string Text(float value);

private:
    static inline std::optional<float> s_run;
};

}  // namespace swish

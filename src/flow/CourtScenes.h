// What stands in every court scene "S1" … "S5" besides the court: the game camera and the
// creator that builds the mode controller of the way to play chosen before the scene loaded.
#pragma once

namespace swish {

class CourtScenes {
public:
    // The controller templates each way to play registers under its own name.
    static constexpr const char* k_Classic = "Controllers/Classic";
    static constexpr const char* k_Tournament = "Controllers/Tournament";
    static constexpr const char* k_Single = "Controllers/Single";
    static constexpr const char* k_NewGuide = "Controllers/NewGuide";
    static constexpr const char* k_Level = "Controllers/Level";

    // Furnishes the court scenes from now on (once is enough).
    static void Register();
};

}  // namespace swish

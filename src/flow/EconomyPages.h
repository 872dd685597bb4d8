// The economy's screens by menu page name, for the main menu and for opening one directly: STORE
// (the main store), SPECIAL, CASH, COIN, TOKEN, ENERGY (the store's sections and the energy
// store), EQUIP (the ball store), SPIN, DAILY, MISSION (weekly tasks and missions), ACHIEVEMENT,
// REWARD_CENTER, SOCIAL. Also the "economy-demo" scene: the money header with a button for each.
#pragma once

#include <string>
#include <vector>

namespace swish {

class EconomyPages {
public:
    static constexpr const char* k_DemoScene = "economy-demo";

    // Opens the page's screen over the current scene; false for a name that is not one of them.
    static bool Open(const std::string& page);
    static const std::vector<std::string>& Names();

    // The player and reward services when the scene has none yet (a scene started on its own).
    static void EnsureServices();
    // The templates of the economy's screens that the dialog manager and the store make.
    static void RegisterTemplates();
    // Registers the demo scene; the page in `initialPage` opens as it starts.
    static void RegisterScenes();
    static inline std::string initialPage;
};

}  // namespace swish

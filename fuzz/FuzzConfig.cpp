// Configuration text from a damaged or hand-edited asset file: parsing and the loaders of the
// tuning and catalogue files must turn anything into values or a ConfigError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/assets/Config.h"
#include "player/PlayerConfig.h"
#include "progression/EnergyAssistant.h"
#include "session/GameManager.h"
#include "session/GameSceneProfile.h"
#include "shooting/CourtBuilder.h"

using namespace swish;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the loader, the rest is the file.
    const std::uint8_t which = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const ConfigFile file = ConfigFile::FromText("fuzz.json", text);
        const ConfigNode root = file.root();
        switch (which % 6) {
            case 0: CourtBuilder::LoadShooterConfig(root); break;
            case 1: CourtBuilder::LoadCourtConfig(root); break;
            case 2: EnergyAssistant::LoadConfig(root); break;
            case 3: GameManager::LoadConfig(root); break;
            case 4: GameSceneAssistant::LoadConfig(root); break;
            case 5: LoadItemsConfig(root); break;
        }
    } catch (const ConfigError&) {
    }
    return 0;
}

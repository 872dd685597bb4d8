/*
 * Keeps the number of versus matches in the player preferences and builds the list of backboard
 * bonuses with their weights.
 */
#include "versus/ClassicModeAssistant.h"

#include "core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shooting/BoardBonusSettings.h"

namespace swish {

int ClassicModeAssistant::VsTimes() const { return PlayerPrefs::GetInt(k_VsTimes, 0); }
void ClassicModeAssistant::SetVsTimes(int times) { PlayerPrefs::SetInt(k_VsTimes, times); }

// Rebuilds the member list on each call and returns a reference to it, so a later call changes
// what an earlier caller still holds.
const std::vector<BoardBonus>& ClassicModeAssistant::GetBonusList() {
    bonusList.clear();
    const std::pair<BoardBonusType, float> table[] = {
        {BoardBonusType::BONUS_2P, 0.5f}, {BoardBonusType::BONUS_4P, 0.3f}, {BoardBonusType::BONUS_6P, 0.2f}};
    for (const auto& [type, prob] : table) {
        const BoardBonusConfiguration* cfg = BoardBonusSettings::ByType(type);
        if (cfg == nullptr) {
            LogLine("ClassicModeAssistant: no board bonus kind ", BoardBonusTypeName(type), " is configured");
            // An unconfigured kind is dropped without rescaling the rest: without BONUS_4P the
            // weights add up to 0.7, not 1.
            continue;
        }
        bonusList.push_back({*cfg, prob});
    }
    return bonusList;
}

}  // namespace swish

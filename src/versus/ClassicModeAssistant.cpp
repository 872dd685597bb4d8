#include "versus/ClassicModeAssistant.h"

#include "core/Log.h"
#include "journey/LevelAssistant.h"
#include "platform/prefs/PlayerPrefs.h"

namespace swish {

int ClassicModeAssistant::VsTimes() const { return PlayerPrefs::GetInt(k_VsTimes, 0); }
void ClassicModeAssistant::SetVsTimes(int times) { PlayerPrefs::SetInt(k_VsTimes, times); }

const std::vector<BoardBonus>& ClassicModeAssistant::GetBonusList() {
    bonusList.clear();
    const std::pair<BoardBonusType, float> table[] = {
        {BoardBonusType::BONUS_2P, 0.5f}, {BoardBonusType::BONUS_4P, 0.3f}, {BoardBonusType::BONUS_6P, 0.2f}};
    for (const auto& [type, prob] : table) {
        const BoardBonusConfiguration* cfg =
            LevelAssistant::share ? LevelAssistant::share->GetBoardBonusConfigByType(type) : nullptr;
        if (cfg == nullptr) {
            LogLine("ClassicModeAssistant: no board bonus kind ", BoardBonusTypeName(type), " in the level lists");
            continue;
        }
        bonusList.push_back({*cfg, prob});
    }
    return bonusList;
}

}  // namespace swish

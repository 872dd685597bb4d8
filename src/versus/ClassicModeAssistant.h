// The classic versus mode's shared data: bonus timing, overtime, the board-bonus table and the
// rival found for the coming match (kept across the scene change).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "shooting/BoardBonus.h"
#include "core/PlayerProfile.h"

namespace swish {

class ClassicModeAssistant : public Behaviour, public SharedInstance<ClassicModeAssistant> {
public:
    static inline const std::string k_VsTimes = "1v1_times";

    int boardBonusDuration = 3;  // seconds before the next board bonus shows
    int extraTime = 10;          // overtime on a tie, seconds
    std::vector<BoardBonus> bonusList;
    std::optional<PlayerProfile> currentRival;
    // What the player paid to enter the coming match (0 for a free entry), for its result.
    int feePaid = 0;

    void Awake() override { RegisterShare(this); }
    void OnDestroy() override { UnregisterShare(this); }

    int VsTimes() const;
    void SetVsTimes(int times);

    // +2, +4 and +6 points with weights 0.5, 0.3 and 0.2, from the level keeper's bonus kinds.
    const std::vector<BoardBonus>& GetBonusList();
};

}  // namespace swish

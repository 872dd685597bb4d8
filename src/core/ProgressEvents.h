// Progress reports from services that sit below the task and achievement keepers (the bridge, the
// player record). They raise these events; the weekly-task and achievement services listen and
// apply them exactly as a direct UpdateTask / UpdateAchievement call. Game modes, which sit
// above those services, call them directly.
#pragma once

#include "core/Event.h"

namespace swish {

struct ProgressEvents {
    static inline Event<int, int> EventTaskProgress;         // weekly task id, amount
    static inline Event<int, int> EventAchievementProgress;  // achievement type, amount
};

}  // namespace swish

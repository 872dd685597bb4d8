// The player's level-ups: each one prepares its presentation at once and holds it until a result
// screen (a journey pass, a versus result) allows it; the presentation then shows the old and new
// level, a free treasure box, what it gave and the one unlock of the new level.
#pragma once

#include <vector>

#include "core/Event.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class LevelUpPanel;

enum class LevelUpEventType : int { NONE = 0, UNLOCK_BASKETBALL = 1, UNLOCK_1V1 = 2, UNLOCK_ARCADE = 3, INCREASE_ENERGY_MAX = 4 };

class LevelUpEventAssistant {
public:
    // What the player's current level unlocks; the first match wins (arcade, versus, energy cap,
    // balls).
    static LevelUpEventType GetCurrentEventType();
    static LevelUpEventType EventTypeAt(int lv);
};

class LevelUpAssistant : public Behaviour, public SharedInstance<LevelUpAssistant> {
public:
    // Raised when a held presentation starts showing, with the new level.
    static inline Event<int> EventLevelUpShown;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnLevelUp(int oldLv, int newLv);
    // A result screen allows the held presentations to show.
    void ShowLevelUp() { _showLevelUp = true; }
    bool Waiting() const { return _waiting; }
    int held() const;

private:
    Routine Hold(LevelUpPanel* panel);
    EventHandle _handle = 0;
    bool _showLevelUp = false;
    bool _waiting = false;
    std::vector<LevelUpPanel*> _panels;
};

}  // namespace swish

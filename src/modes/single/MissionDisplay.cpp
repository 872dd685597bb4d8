/*
 * Shows the current mission's title, task and bonus when enabled, and its Play button closes the
 * briefing and goes straight to the countdown. Without a mission the texts stay as they are.
 */
#include "modes/single/MissionDisplay.h"

#include "modes/single/SingleModeController.h"
#include "modes/single/SingleScreenText.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/PanelManager.h"

namespace swish {

using single_screen::Grouped;
using single_screen::T;

void MissionDisplay::OnEnable() {
    const SingleModeController* c = CurrentSingleController();
    const TaskProfile* m = c ? c->currentTask() : nullptr;
    if (!m) return;
    if (_titleText) _titleText->text = m->Title();
    if (_descText) _descText->text = m->Describe();
    if (_bonusText) {
        const char* unit = m->bonusType == TaskBonusType::Cash ? "CASH" : m->bonusType == TaskBonusType::Xp ? "XP" : "COINS";
        _bonusText->text = T("REWARD") + "  +" + Grouped(m->bonusCount) + " " + T(unit);
    }
}

void MissionDisplay::Play() {
    SingleModeController* c = CurrentSingleController();
    if (!c) return;
    if (c->_menuManager) c->_menuManager->CloseCurrentSubPanel();
    else gameObject()->SetActive(false);
    // The pause is lifted before the countdown begins, since the match's Update and clock both
    // stand still while paused.
    c->Resume();
    c->PlayImmediate();
}

}  // namespace swish

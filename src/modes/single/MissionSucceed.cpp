/*
 * Shows the finished mission and its bonus, then leads on to the mission list or the journey map.
 * Nothing is granted here: the bonus is display only, and both exits simply change scene.
 */
#include "modes/single/MissionSucceed.h"

#include "bridge/GameSDKManager.h"
#include "journey/LevelLauncher.h"
#include "modes/single/SingleModeController.h"
#include "modes/single/SingleScreenText.h"
#include "modes/single/SingleUIManager.h"
#include "platform/ui/Text.h"
#include "session/GameGlobal.h"

namespace swish {

using single_screen::Grouped;
using single_screen::T;

void MissionSucceed::OnEnable() {
    const SingleModeController* c = CurrentSingleController();
    const TaskProfile* m = c ? c->currentTask() : nullptr;
    if (_descText) _descText->text = m ? m->Describe() : "";
    // The bonus text is left alone when there is no mission, while the description is cleared.
    if (_bonusText && m) {
        const char* unit = m->bonusType == TaskBonusType::Cash ? "CASH" : m->bonusType == TaskBonusType::Xp ? "XP" : "COINS";
        _bonusText->text = "+" + Grouped(m->bonusCount) + " " + T(unit);
    }
    if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(1);
}

void MissionSucceed::Next() { SingleUIManager::GotoStartScene(MainMenuType::MISSION); }
// A finished mission's home is the journey map, where the next level waits.
void MissionSucceed::GoMenu() { LevelLauncher::GotoLevelScene(-1); }

}  // namespace swish

/*
 * Offers three ways on from a failed mission: home, a fresh try, or paying to skip it. OnEnable
 * reads the mission from the current controller, and the buttons act through that controller or
 * change scene.
 */
#include "modes/single/MissionFailed.h"

#include "bridge/GameSDKManager.h"
#include "modes/single/SingleModeController.h"
#include "modes/single/SingleScreenText.h"
#include "modes/single/SingleUIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/Money.h"
#include "player/UserData.h"
#include "session/GameGlobal.h"
#include "ui/PanelManager.h"
#include "ui/UiKit.h"

namespace swish {

using single_screen::Grouped;
using single_screen::T;

void MissionFailed::OnEnable() {
    const SingleModeController* c = CurrentSingleController();
    const TaskProfile* m = c ? c->currentTask() : nullptr;
    if (_descText) _descText->text = m ? m->Describe() : "";
    if (_skipText && m) _skipText->text = T("SKIP") + "  " + Grouped(m->skipCost);
    // This only sets whether the button responds; the coins are checked again when SkipMission
    // spends them.
    if (_skipButton && m) {
        const bool afford = UserData::share && UserData::share->CanAfford(GameMoney(MoneyType::Coin, m->skipCost));
        UiKit::SetInteractable(_skipButton, afford);
    }
    if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(2);
}

void MissionFailed::Home() { SingleUIManager::GotoStartScene(MainMenuType::MAIN); }

void MissionFailed::Retry() {
    SingleModeController* c = CurrentSingleController();
    if (!c) return;
    if (c->_menuManager) c->_menuManager->CloseCurrentSubPanel();
    c->Retry(2);
}

// A refused skip, for want of coins or because the bonus was already taken, leaves this screen
// open.
void MissionFailed::Skip() {
    SingleModeController* c = CurrentSingleController();
    if (!c || !c->SkipMission()) return;
    SingleUIManager::GotoStartScene(MainMenuType::MISSION);
}

}  // namespace swish

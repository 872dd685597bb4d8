/*
 * Runs the pause screen of a single match: opening it fills in the statistics, and its buttons
 * resume, leave or restart the match through PausePanel.
 */
#include "modes/single/SinglePauseUIManager.h"

#include "bridge/GameSDKManager.h"
#include "modes/single/SingleModeController.h"
#include "modes/single/SingleScreenText.h"
#include "modes/single/SingleUIManager.h"
#include "session/GameGlobal.h"
#include "shooting/PausePanel.h"

namespace swish {

using single_screen::FillStatistics;

void SinglePauseUIManager::OnEnable() {
    SingleModeController* c = CurrentSingleController();
    if (!c) return;
    FillStatistics(_infoTexts, *c);
    // The screen usually opens because of a pause, so a match that is paused already is not paused
    // again.
    if (!c->IsMatchPaused()) PausePanel::Pause();
    if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(0);
}

void SinglePauseUIManager::Continue() { PausePanel::Resume(); }

void SinglePauseUIManager::Home() {
    PausePanel::Quit(MainMenuType::MAIN, [] { SingleUIManager::GotoStartScene(MainMenuType::MAIN); });
}

void SinglePauseUIManager::Replay() {
    SingleModeController* c = CurrentSingleController();
    if (!c) return;
    PausePanel::Resume();
    c->Retry(1);
}

}  // namespace swish

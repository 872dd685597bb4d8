/*
 * Ties a mode's pause screen to the match's pause state while the panel is enabled. Pause and
 * Resume only ask the match to change; the screen follows in the event handler, which reads the
 * state back from the match.
 */
#include "shooting/PausePanel.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "session/GameSceneManager.h"
#include "shooting/GameController.h"

namespace swish {

void PausePanel::OnEnable() {
    GameController::AddPauseScreen();
    // The screen mirrors the match's pause, not the event's value: a settings panel raises the
    // event too, with no match stopped.
    _pauseHandle = GameController::EventGamePause.Add([this](bool) {
        const GameController* match = GameController::share;
        Show(match && match->IsMatchPaused());
    });
}

void PausePanel::OnDisable() {
    // The handler captures this panel, so it must not outlive the enabled state.
    GameController::EventGamePause.Remove(_pauseHandle);
    GameController::RemovePauseScreen();
}

void PausePanel::Show(bool shown) {
    // A given callback replaces SetActive entirely, and it runs on each event, even when the state
    // has not changed.
    if (show) {
        show(shown);
        return;
    }
    if (screen && screen->activeSelf() != shown) screen->SetActive(shown);
}

bool PausePanel::Pause() {
    GameController* match = GameController::share;
    if (!match || !match->IsGameStarted() || match->IsPause() || match->IsMatchPaused()) return false;
    match->PauseMatch();
    return true;
}

void PausePanel::Resume() {
    if (GameController* match = GameController::share) match->ResumeMatch();
}

void PausePanel::Quit(MainMenuType page, const std::function<void()>& withoutMenus) {
    // Stored before the branches, so the chosen page is set whichever way the match is left.
    GameGlobal::mainMenuType = page;
    if (GameSceneManager::share && Engine::HasScene(GameSceneManager::k_StartScene)) {
        GameSceneManager::share->GotoStartScene(page);
        return;
    }
    if (withoutMenus) {
        withoutMenus();
        return;
    }
    if (Engine* engine = Engine::current()) engine->LoadScene(engine->activeScene());
}

}  // namespace swish

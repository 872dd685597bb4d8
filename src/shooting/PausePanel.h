// The pause screen every mode shares. Put on a screen root that lives as long as the match, it is
// the match's pause screen while enabled: the back key pauses a match in play and resumes a paused
// one, the mode's own pause screen (`screen`, with its own buttons and texts) shows while the
// match is paused and hides when it resumes. The mode's buttons call Pause, Resume and Quit, so
// pausing, resuming and leaving for the menus work alike in every mode.
#pragma once

#include <functional>

#include "core/Event.h"
#include "platform/runtime/Behaviour.h"
#include "session/GameGlobal.h"

namespace swish {

class GameObject;

class PausePanel : public Behaviour {
public:
    // The mode's pause screen; shown and hidden with SetActive unless `show` is given.
    GameObject* screen = nullptr;
    // Shows (true) or hides (false) the mode's pause screen, for a mode that opens it through its
    // panel manager.
    std::function<void(bool)> show;

    void OnEnable() override;
    void OnDisable() override;

    // The pause button: pauses the current match when it is in play (not during a countdown, a
    // finished match or an offer that holds it); false when nothing was paused.
    static bool Pause();
    // Continue: the match carries on from where it stopped.
    static void Resume();
    // Leaves the match for the menu page `page` (the main page opens the page the match was
    // started from). The match stays still behind the scene change's fade (the controller gives
    // the time scale back when its scene goes). A run without the menus calls `withoutMenus`
    // instead (a fresh match of the same kind when none is given).
    static void Quit(MainMenuType page = MainMenuType::MAIN, const std::function<void()>& withoutMenus = {});

private:
    void Show(bool shown);
    EventHandle _pauseHandle = 0;
};

}  // namespace swish

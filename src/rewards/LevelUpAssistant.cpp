/*
 * Decides which unlock a level brings, and holds each level-up's panel back until showing is
 * allowed. OnLevelUp creates the panel and starts a Hold coroutine for it; ShowLevelUp sets the
 * flag that all running Hold coroutines wait on, so one call releases every held panel.
 */
#include "rewards/LevelUpAssistant.h"

#include <algorithm>

#include "audio/AudioAssistant.h"
#include "balls/Ball.h"
#include "platform/runtime/GameObject.h"
#include "player/UserData.h"
#include "progression/EnergyAssistant.h"
#include "rewards/LevelUpPanel.h"
#include "session/GameManager.h"

namespace swish {

LevelUpEventType LevelUpEventAssistant::EventTypeAt(int lv) {
    // A missing manager skips its own checks and the later ones still run. Only one type is
    // returned, so a level that unlocks both the arcade and a ball reports the arcade.
    const GameManager* gm = GameManager::share;
    if (gm && lv == gm->arcadeUnlockLv) return LevelUpEventType::UNLOCK_ARCADE;
    if (gm && lv == gm->pvpUnlockLv) return LevelUpEventType::UNLOCK_1V1;
    if (EnergyAssistant::share && EnergyAssistant::share->IsDilatationAtLv(lv)) return LevelUpEventType::INCREASE_ENERGY_MAX;
    if (!Ball::GetUnlockBallsByLv(lv).empty()) return LevelUpEventType::UNLOCK_BASKETBALL;
    return LevelUpEventType::NONE;
}

LevelUpEventType LevelUpEventAssistant::GetCurrentEventType() {
    return EventTypeAt(UserData::share ? UserData::share->Lv() : 1);
}

void LevelUpAssistant::Awake() { share = this; }
void LevelUpAssistant::OnDestroy() { UnregisterShare(this); }

void LevelUpAssistant::OnEnable() {
    _handle = UserData::EventLevelUp.Add([this](int oldLv, int newLv) { OnLevelUp(oldLv, newLv); });
}

void LevelUpAssistant::OnDisable() { UserData::EventLevelUp.Remove(_handle); }

void LevelUpAssistant::OnLevelUp(int, int newLv) {
    // The flag stays true after a release, so it is cleared here; otherwise this panel would show
    // without a new permission.
    _showLevelUp = false;
    _waiting = true;
    LevelUpPanel* panel = LevelUpPanel::Create(newLv);
    _panels.push_back(panel);
    StartCoroutine(Hold(panel));
}

int LevelUpAssistant::held() const { return _waiting ? static_cast<int>(_panels.size()) : 0; }

Routine LevelUpAssistant::Hold(LevelUpPanel* panel) {
    co_await WaitUntil([this] { return _showLevelUp; });
    _waiting = false;
    _panels.erase(std::remove(_panels.begin(), _panels.end(), panel), _panels.end());
    panel->StartAnim();
    // Carries the player's level at the moment of release, or 0 without user data.
    EventLevelUpShown.Raise(UserData::share ? UserData::share->Lv() : 0);
}

}  // namespace swish

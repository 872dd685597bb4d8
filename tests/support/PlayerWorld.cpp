/*
 * Builds and tears down one run of the player services over a preference file that outlives the
 * run. Opening goes store, catalogues, engine, services, then one frame; closing starts with the
 * engine and ends with the store. The frozen clock is left alone in between, so a reopened run
 * carries on at the same time with the same saved data.
 */
#include "support/PlayerWorld.h"

#include "session/GameManager.h"
#include "session/GameSceneProfile.h"
#include "flow/GameCatalogues.h"
#include "journey/LevelAssistant.h"
#include "platform/clock/Clock.h"
#include "platform/l10n/Localization.h"
#include "player/GameItemAssistant.h"
#include "player/UserData.h"
#include "progression/EnergyAssistant.h"
#include "versus/ClassicModeAssistant.h"
#include "versus/PlayerManager.h"
#include "flow/PlayerServices.h"

namespace swish::test {

PlayerWorld::PlayerWorld(std::time_t start) {
    Clock::Freeze(start != 0 ? start : Clock::MakeLocal(2026, 12, 20, 10, 0, 0));
    Localization::Load("en");
    Open();
}

PlayerWorld::~PlayerWorld() {
    Close();
    GameCatalogues::Clear();
    Clock::Set(nullptr);
}

void PlayerWorld::Open() {
    _store = std::make_unique<PrefStore>(_dir / "prefs.db");
    PlayerPrefs::Use(_store.get());
    // A new run loads the catalogues again: free balls are registered as owned on this store.
    GameCatalogues::Clear();
    GameCatalogues::LoadAll();
    _engine = std::make_unique<TestEngine>();
    _global = PlayerServices::Create();
    _engine->Step();
}

void PlayerWorld::Close() {
    // The engine goes before the flush, so what its objects save while being destroyed can still
    // reach the file.
    _engine.reset();
    _global = nullptr;
    if (_store) _store->Flush();
    PlayerPrefs::Use(nullptr);
    _store.reset();
}

void PlayerWorld::Reopen() {
    Close();
    Open();
}

void PlayerWorld::Wait(double seconds) {
    // The clock moves first, so the frame that follows already sees the new time.
    Clock::Advance(seconds);
    _engine->Step();
}

}  // namespace swish::test

// A game's long-lived player services on the real preference store in a temporary folder, with a
// frozen wall clock. Reopen() closes the game and starts it again on the same file, as a player
// closing and reopening the app would.
#pragma once

#include <ctime>
#include <memory>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace swish::test {

class PlayerWorld {
public:
    // Starts at Sunday 20 December 2026, 10:00 local time, unless told otherwise.
    explicit PlayerWorld(std::time_t start = 0);
    ~PlayerWorld();
    PlayerWorld(const PlayerWorld&) = delete;
    PlayerWorld& operator=(const PlayerWorld&) = delete;

    // Closes the game (services destroyed, store flushed and closed) and starts it again.
    void Reopen();
    void Step(int frames = 1) { _engine->Step(frames); }
    // Moves the wall clock on and runs one frame.
    void Wait(double seconds);

    TestEngine& engine() { return *_engine; }
    GameObject* global() { return _global; }
    const TempDir& dir() const { return _dir; }

private:
    void Open();
    void Close();

    TempDir _dir;
    std::unique_ptr<PrefStore> _store;
    std::unique_ptr<TestEngine> _engine;
    GameObject* _global = nullptr;
};

}  // namespace swish::test

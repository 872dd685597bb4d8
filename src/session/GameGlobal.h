// The process-wide selection (which way to play, which court, which menu page) and the date and
// time helpers that daily and weekly resets use.
#pragma once

#include <ctime>
#include <string>

#include "session/ControllerMode.h"

namespace swish {

class GameSceneProfile;

enum class MainMenuType : int {
    MAIN = 0,
    CLASSIC_SELECT = 1,
    CLASSIC_MATCH = 2,
    TOURNAMENT_SELECT = 3,
    TOURNAMENT_SEARCH = 4,
    TOURNAMENT_MATCH = 5,
    MINI_GAMES = 6,
    USER_PROFILE = 7,
    SPIN = 8,
    MISSION = 9,
    EQUIP = 10,
    STORE = 11,
    SINGLE_PLAYER = 12,  // the challenge modes' records, each with its play
};

class GameGlobal {
public:
    static inline MainMenuType mainMenuType = MainMenuType::MAIN;
    static inline ControllerMode playMode = ControllerMode::None;
    static inline const GameSceneProfile* sceneData = nullptr;

    static std::time_t GetToday();
    // The Monday of the week of `date` (weeks run Monday … Sunday); the time of day stays.
    static std::time_t GetMondayDate(std::time_t date);
    static std::time_t GetMondayDate();
    // The Sunday of the week of `date`; the time of day stays.
    static std::time_t GetSundayDate(std::time_t date);
    static std::time_t GetSundayDate();
    // Whole seconds from now until the stored moment; 0 when empty, unreadable or past.
    static int GetLeftTime(const std::string& timeEndStr);
    // The moment stored under `key`, or `def` when absent or unreadable.
    static std::time_t GetSaveDateTime(const std::string& key, std::time_t def);
    // "01h 02m 05s".
    static std::string SwitchSecondsToHmsTimeString(int seconds);
};

}  // namespace swish

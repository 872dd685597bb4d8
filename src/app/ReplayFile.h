// A recorded run on disk: what shaped it (seed, clock start, the catalogues, the way to play and
// its frame length) and every pointer and key event with its frame, so `--replay` reaches the
// same state. The file comes from outside: loading checks its size and every field, and says in
// one line what is wrong.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/input/InputRecording.h"
#include "platform/prefs/PlayerPrefs.h"

namespace swish {

struct ReplayFile {
    // 2: the recording carries the save it started from.
    static constexpr int k_Version = 2;
    static constexpr std::size_t k_MaxSaveEntries = 100000;
    static constexpr std::size_t k_MaxSaveText = 4u << 20;
    // A long windowed session moves the mouse every frame: an hour is a few megabytes.
    static constexpr std::uintmax_t k_MaxBytes = 64u << 20;
    static constexpr long k_MaxFrames = 60L * 60 * 60 * 24;  // a day at 60 frames a second

    int version = k_Version;
    std::string catalogue;  // Assets::CatalogueVersion() of the recorded run
    std::uint64_t seed = 0;
    std::time_t clockStart = 0;
    std::string scene;  // --scene, or empty
    std::string mode;   // --mode, or empty
    std::map<std::string, std::string> args;  // the way to play's --level, --court, ...
    double fixedDt = 0.0;   // --fixed-dt, 0 when frames took their real time (kept in input.frameDts)
    std::optional<float> bot;  // who played: informative only, a replay never runs the bot
    // The swipe sensitivity the run started at, which its replay plays at whatever the player has
    // stored; absent in files from before the setting existed, which read their swipes at 1.0.
    std::optional<float> sensitivity;
    bool watchLastGoal = false;  // whether result screens offered the last goal's replay
    // Every value of the save as the run found it, which its replay plays against (in memory: a
    // replay never touches the player's own save). Absent in files from before, whose replays play
    // against a copy of the save as it is when they are played.
    std::optional<std::map<std::string, PrefValue>> save;
    InputRecording input;

    // Writes the file whole or not at all (a temporary beside it, then renamed).
    bool Save(const std::filesystem::path& file, std::string& error) const;
    // Nothing, with `error`, for an unreadable, oversized, damaged or newer-format file.
    static std::optional<ReplayFile> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<ReplayFile> Parse(const std::string& text, std::string& error);
};

}  // namespace swish

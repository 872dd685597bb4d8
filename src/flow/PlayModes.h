// The ways to play that a run can start directly by name (`--mode NAME`), without the menus.
// Each way to play adds itself in PlayModes.cpp; the program and the menus start them from here.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace swish {

// What the command line asks of the way to play; a mode reads only the fields it knows.
struct PlayRequest {
    std::map<std::string, std::string> args;  // --level N, --court S1, --single TYPE, --mission ID, ...
    std::optional<float> bot;                 // --bot SKILL

    // The value given for `name`, or `fallback`.
    std::string Arg(const std::string& name, const std::string& fallback = "") const {
        const auto it = args.find(name);
        return it == args.end() ? fallback : it->second;
    }
};

class PlayModes {
public:
    // Sets the selection up for the way to play and returns the scene to load, or false with a
    // message (an unknown level, a court that does not exist, ...).
    using Starter = std::function<bool(const PlayRequest&, std::string& scene, std::string& error)>;

    // Adds every way to play of the game (once; later calls do nothing).
    static void RegisterAll();
    static void Register(const std::string& name, Starter starter);
    // The scene to load for `name`, or nullopt with `error` set.
    static std::optional<std::string> Start(const std::string& name, const PlayRequest& request, std::string& error);
    static std::vector<std::string> Names();

private:
    static std::map<std::string, Starter>& Table();
};

}  // namespace swish

// The game's state as JSON, written by `--report FILE` at the end of a run. Each subsystem adds a
// section under the name of its record ("player", "training", ...); sections are read when the
// report is written, so they always show the latest state.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace swish {

class StateReport {
public:
    using Section = std::function<nlohmann::ordered_json()>;

    // Adds or replaces a section; returns a token for RemoveSection.
    static int AddSection(const std::string& name, Section section);
    static void RemoveSection(int token);
    // Every current section, in the order they were added.
    static nlohmann::ordered_json Collect();
};

}  // namespace swish

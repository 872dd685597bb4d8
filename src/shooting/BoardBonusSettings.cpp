/*
 * Keeps one shared list of bonus kinds, replaced whole by Configure and searched in order by
 * ByType.
 */
#include "shooting/BoardBonusSettings.h"

namespace swish {

namespace {
std::vector<BoardBonusConfiguration>& Configs() {
    static std::vector<BoardBonusConfiguration> configs;
    return configs;
}
}  // namespace

void BoardBonusSettings::Configure(std::vector<BoardBonusConfiguration> configs) { Configs() = std::move(configs); }

const std::vector<BoardBonusConfiguration>& BoardBonusSettings::All() { return Configs(); }

const BoardBonusConfiguration* BoardBonusSettings::ByType(BoardBonusType type) {
    // The returned pointer leads into the shared list, so it must not be kept across a Configure.
    for (const auto& c : Configs())
        if (c.type == type) return &c;
    return nullptr;
}

}  // namespace swish

// Loads every configuration catalogue of the player's world from assets/config, in the order in
// which they refer to each other: items, balls, goods, energy, courts, unlock levels, the level
// lists, then the levels and chests (which name balls, bonus kinds, spot sets and movements).
// A broken file throws ConfigError naming the file, the JSON path and what was expected.
#pragma once

#include <map>
#include <string>

namespace swish {

class GameCatalogues {
public:
    // Loads once per run; later calls do nothing (the catalogues keep their first registration).
    static void LoadAll();
    // Empties every catalogue, so a test can load another set.
    static void Clear();
    // Entries per catalogue: "levels", "chests", "balls", "courts", "goods", "energy", ….
    static std::map<std::string, int> Counts();
    static bool loaded();
};

}  // namespace swish

// Player-visible texts and pictures by key ("Text/Guide/1/1", "Sprite/Coin"), from
// assets/l10n/<language>.json and every assets/l10n/<language>/*.json beside it (one table per
// subsystem, so that each keeps its own). A missing key shows the key itself and is logged once.
#pragma once

#include <string>

namespace swish {

class Localization {
public:
    // Loads the language's tables, replacing what was loaded (throws ConfigError when a table is
    // broken, or when two tables give the same key).
    static void Load(const std::string& language = "en");
    static std::string Text(const std::string& key);
    // A picture's name for "Sprite/..." keys; the key itself when absent.
    static std::string Picture(const std::string& key);
    static bool Has(const std::string& key);
    static void Clear();
};

}  // namespace swish

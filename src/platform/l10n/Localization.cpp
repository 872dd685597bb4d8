/*
 * Builds a table of texts by key for one language from JSON files and answers lookups from it.
 * Load merges the main file, then the sorted files of the language's folder, into a local table,
 * and at the end moves it over the shared one that the lookups read.
 */
#include "platform/l10n/Localization.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

#include "core/Log.h"
#include "platform/assets/Config.h"

namespace swish {

namespace {

struct Table {
    std::unordered_map<std::string, std::string> texts;
    std::unordered_map<std::string, std::string> origin;  // key -> the file that gave it
    std::set<std::string> reported;                       // missing keys already logged
};

// Created on first use, so a lookup before Load finds an empty table and gets its key back.
Table& Current() {
    static Table table;
    return table;
}

void Merge(Table& table, const std::string& relative) {
    const ConfigFile file(relative);
    const ConfigNode root = file.root();
    if (!root.IsObject()) root.Fail("expected an object of texts by key");
    for (const std::string& key : root.Keys()) {
        const ConfigNode entry = root[key];
        const std::string text = entry.String();
        // emplace leaves an existing entry alone, so for a duplicate `it` points at the earlier
        // file, which the message names.
        auto [it, added] = table.origin.emplace(key, relative);
        if (!added) entry.Fail("expected each key once, but it is given already in " + it->second);
        table.texts.emplace(key, text);
    }
}

const std::string* Find(const std::string& key) {
    Table& table = Current();
    auto it = table.texts.find(key);
    if (it != table.texts.end()) return &it->second;
    // insert yields true only for a new key, so a text asked for every frame logs one line until
    // Load or Clear replaces the table.
    if (table.reported.insert(key).second) LogLine("Localization: no text for \"", key, "\"");
    return nullptr;
}

}  // namespace

void Localization::Load(const std::string& language) {
    Table table;
    Merge(table, "l10n/" + language + ".json");
    std::vector<std::string> parts;
    std::error_code ec;
    const std::filesystem::path folder = Assets::Path("l10n/" + language);
    // The folder is optional: with an error code passed, a missing one gives false and does not
    // throw.
    if (std::filesystem::is_directory(folder, ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                parts.push_back("l10n/" + language + "/" + entry.path().filename().string());
    }
    // A fixed order, so that a duplicate is always blamed on the same file.
    std::sort(parts.begin(), parts.end());
    for (const auto& part : parts) Merge(table, part);
    // Reached only when no merge has thrown, so a broken file leaves the previous texts in place.
    Current() = std::move(table);
}

std::string Localization::Text(const std::string& key) {
    const std::string* text = Find(key);
    return text ? *text : key;
}

std::string Localization::Picture(const std::string& key) {
    const std::string* name = Find(key);
    return name ? *name : key;
}

// Bypasses Find, so asking about a missing key logs nothing.
bool Localization::Has(const std::string& key) { return Current().texts.count(key) != 0; }

void Localization::Clear() { Current() = Table(); }

}  // namespace swish

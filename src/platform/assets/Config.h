// Finding the asset folder and loading JSON configuration with errors that say exactly what is
// wrong: the file, the JSON path and what was expected. A broken configuration stops start-up.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace swish {

// Thrown when a configuration file is missing, is not JSON, or a field is absent or of the wrong
// kind. what() reads "assets/config/balls.json: /balls/3/price/type: expected one of Coin, Cash, Token".
class ConfigError : public std::runtime_error {
public:
    ConfigError(const std::string& file, const std::string& jsonPath, const std::string& expected);
    const std::string file, jsonPath, expected;
};

class Assets {
public:
    // The asset folder: --assets DIR, else $SWISH_ASSETS, else next to the executable
    // (../share/swish/assets for an installed game, or the source tree's assets/ for a build).
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Path(const std::string& relative);  // Root() / relative
    // What the game's catalogues are, as 16 hex digits: a hash over every configuration file of
    // config/ (their names and bytes, in name order). Two asset folders with the same version play
    // alike; a recording refuses to play on another. Throws ConfigError when the folder is unreadable.
    static std::string CatalogueVersion();
};

// A JSON value together with where it came from, so that every read can name its place. The
// JSON library stays behind this class: callers read values, never the library's types.
class ConfigNode {
public:
    const std::string& file() const { return _file; }
    const std::string& path() const { return _path; }  // JSON pointer, "" for the root

    bool Has(const std::string& key) const;
    ConfigNode operator[](const std::string& key) const;  // throws when absent
    ConfigNode operator[](std::size_t index) const;       // throws when out of range
    std::size_t size() const;                              // array or object size
    bool IsArray() const;
    bool IsObject() const;

    int Int() const;
    // A whole number from `min` to `max`, for numbers that size or count something (a level's
    // balls, its seconds): a value outside fails like a mistyped one.
    int Int(int min, int max) const;
    float Float() const;
    bool Bool() const;
    std::string String() const;
    // Reads with a default when the key is absent (but still throws when present and mistyped).
    int Int(const std::string& key, int def) const;
    float Float(const std::string& key, float def) const;
    bool Bool(const std::string& key, bool def) const;
    std::string String(const std::string& key, const std::string& def) const;
    // An array's items, each with its own path.
    std::vector<ConfigNode> Items() const;
    // An object's keys, in the order the file gives them.
    std::vector<std::string> Keys() const;
    // One of `names` (for enums written as text); its index in `names`.
    int OneOf(const std::vector<std::string>& names) const;

    [[noreturn]] void Fail(const std::string& expected) const;

private:
    friend class ConfigFile;
    // Points into the JSON document its ConfigFile keeps alive.
    ConfigNode(const void* value, std::string file, std::string path);

    const void* _value;
    std::string _file, _path;
};

// A loaded configuration file; keeps the JSON alive for the nodes read from it. Its size and shape
// are bounded before anything is read from it (k_MaxBytes, k_MaxDepth, k_MaxItems), so a damaged
// or hostile file stops start-up with its name instead of filling memory or time.
class ConfigFile {
public:
    static constexpr std::size_t k_MaxBytes = 1u << 20;  // the largest shipped file is about 42 KB
    static constexpr std::size_t k_MaxDepth = 32;         // nesting of lists and objects
    static constexpr std::size_t k_MaxItems = 4096;       // items of one list or keys of one object

    // Loads Assets::Path(relative); throws ConfigError when missing or not JSON.
    explicit ConfigFile(const std::string& relative);
    static ConfigFile FromText(const std::string& name, const std::string& text);
    ConfigNode root() const { return ConfigNode(_json.get(), _name, ""); }

private:
    ConfigFile() = default;
    std::shared_ptr<const void> _json;  // the parsed document
    std::string _name;
};

}  // namespace swish

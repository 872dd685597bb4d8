/*
 * Finds the assets folder, reads JSON configuration from it and hands out typed values, with
 * errors that name the file and the place in it. ConfigFile reads the bytes, and FromText parses
 * them while checking size, depth, item counts and repeated keys. A ConfigNode is then a pointer
 * into that parsed tree plus its path, and its getters throw ConfigError instead of converting a
 * wrong type. Nodes own no JSON, so a ConfigFile sharing the tree must outlive them.
 */
#include "platform/assets/Config.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_set>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace swish {

namespace {

std::string Message(const std::string& file, const std::string& jsonPath, const std::string& expected) {
    // Gives "a.json: /x/0: expected a number"; an empty path drops the middle part.
    std::string m = file;
    if (!jsonPath.empty()) m += ": " + jsonPath;
    return m + ": " + expected;
}

// Long offending text (a line of megabytes) is cut in messages: the start is enough to find it.
std::string Shortened(const std::string& text) {
    constexpr std::size_t kMax = 80;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

// Object keys inside a JSON pointer escape '~' and '/' ("Text/Coin" becomes "Text~1Coin").
std::string PointerToken(const std::string& key) {
    std::string out;
    // One pass over the source characters, so a '~' just written is not escaped again: "a~/b"
    // becomes "a~0~1b".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

const char* KindName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::boolean: return "true or false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        case nlohmann::json::value_t::number_float: return "a number with a fraction";
        default: return "something else";
    }
}

std::filesystem::path ExecutableDirectory() {
    std::error_code ec;
    // On Linux this link names the running program. Where it can't be read, the empty result makes
    // FindRoot skip the places beside the program.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path FindRoot() {
    // The environment wins and is taken as it stands, with no check that the folder exists; a
    // variable set to nothing counts as unset. The later candidates must be real folders, and the
    // first found is used.
    if (const char* env = std::getenv("SWISH_ASSETS"); env && *env) return env;
    std::error_code ec;
    const std::filesystem::path exeDir = ExecutableDirectory();
    if (!exeDir.empty()) {
        // An installed game: bin/swish next to share/swish/assets.
        const std::filesystem::path installed = exeDir / ".." / "share" / "swish" / "assets";
        if (std::filesystem::is_directory(installed, ec)) return std::filesystem::weakly_canonical(installed, ec);
        // A copied build: an assets folder beside the program.
        if (std::filesystem::is_directory(exeDir / "assets", ec)) return exeDir / "assets";
    }
#ifdef SWISH_SOURCE_ASSETS
    // A build tree: the source tree the program was built from.
    if (std::filesystem::is_directory(SWISH_SOURCE_ASSETS, ec)) return SWISH_SOURCE_ASSETS;
#endif
    // The last resort is returned unchecked, so a missing folder shows up only when a file in it
    // is opened.
    return std::filesystem::current_path(ec) / "assets";
}

std::filesystem::path& RootSlot() {
    // A static inside the function is built on first use, so other static initialisers may call it
    // too.
    static std::filesystem::path root;
    return root;
}

}  // namespace

ConfigError::ConfigError(const std::string& file, const std::string& jsonPath, const std::string& expected)
    : std::runtime_error(Message(file, jsonPath, expected)), file(file), jsonPath(jsonPath), expected(expected) {}

const std::filesystem::path& Assets::Root() {
    std::filesystem::path& root = RootSlot();
    // The search runs once and its result is kept, so later changes to the environment or the
    // working directory have no effect. SetRoot with an empty path makes the next call search
    // again.
    if (root.empty()) root = FindRoot();
    return root;
}

void Assets::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

std::filesystem::path Assets::Path(const std::string& relative) { return Root() / relative; }

std::string Assets::CatalogueVersion() {
    const std::filesystem::path dir = Path("config");
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // Takes only the .json files directly in the folder. A failure to open or step through it ends
    // the loop and throws below, so a partial list is never hashed.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) throw ConfigError(dir.string(), "", "a readable configuration folder");
    // Directory order is unspecified; without the sort the same files could give different
    // versions.
    std::sort(files.begin(), files.end());
    // FNV-1a over each name and its bytes, a zero byte after each so "ab"+"c" differs from "a"+"bc".
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const auto mix = [&hash](const char* data, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
            // sign-extended and flip the upper bits of the hash.
            hash ^= static_cast<unsigned char>(data[i]);
            hash *= 0x100000001b3ULL;
        }
        const char zero = 0;
        // XOR with zero changes nothing; the multiplication after it is what marks the end of a
        // piece.
        hash ^= static_cast<unsigned char>(zero);
        hash *= 0x100000001b3ULL;
    };
    for (const std::filesystem::path& file : files) {
        // Only the bare name is hashed, so the same files under another root give the same
        // version.
        const std::string name = file.filename().string();
        mix(name.data(), name.size());
        std::ifstream in(file, std::ios::binary);
        if (!in) throw ConfigError(file.string(), "", "expected a readable file");
        std::ostringstream text;
        text << in.rdbuf();
        const std::string bytes = text.str();
        mix(bytes.data(), bytes.size());
    }
    // Sixteen digits and the terminating zero. Leading zeros are kept, so the length is fixed:
    // 0xab ends a string of fourteen zeros.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

namespace {
const nlohmann::json& Json(const void* value) { return *static_cast<const nlohmann::json*>(value); }
}  // namespace

ConfigNode::ConfigNode(const void* value, std::string file, std::string path)
    : _value(value), _file(std::move(file)), _path(std::move(path)) {}

bool ConfigNode::IsArray() const { return Json(_value).is_array(); }
bool ConfigNode::IsObject() const { return Json(_value).is_object(); }

// The names come in the JSON library's sorted order, not in the order of the file.
std::vector<std::string> ConfigNode::Keys() const {
    if (!Json(_value).is_object()) Fail(std::string("expected an object, found ") + KindName(Json(_value)));
    std::vector<std::string> keys;
    for (const auto& [key, value] : Json(_value).items()) keys.push_back(key);
    return keys;
}

// Always throws, which is why getters such as Int may end with it and return nothing after.
void ConfigNode::Fail(const std::string& expected) const { throw ConfigError(_file, _path, expected); }

// Anything but an object has no keys, so this answers false where operator[] would throw. A key
// whose value is null counts as present.
bool ConfigNode::Has(const std::string& key) const { return Json(_value).is_object() && Json(_value).contains(key); }

ConfigNode ConfigNode::operator[](const std::string& key) const {
    if (!Json(_value).is_object()) Fail(std::string("expected an object, found ") + KindName(Json(_value)));
    const std::string childPath = _path + "/" + PointerToken(key);
    // Uses find because the library's own operator[] on a const object requires the key to exist.
    // The error carries the child's path, so it names the missing field and not its parent.
    auto it = Json(_value).find(key);
    if (it == Json(_value).end()) throw ConfigError(_file, childPath, "expected a value, found nothing (missing field)");
    return ConfigNode(&*it, _file, childPath);
}

ConfigNode ConfigNode::operator[](std::size_t index) const {
    if (!Json(_value).is_array()) Fail(std::string("expected a list, found ") + KindName(Json(_value)));
    const std::string childPath = _path + "/" + std::to_string(index);
    // The library doesn't check the index of a const list, so it is checked here; index 3 of a
    // three-item list fails.
    if (index >= Json(_value).size())
        throw ConfigError(_file, childPath,
                          "expected an item, found nothing (the list has " + std::to_string(Json(_value).size()) + ")");
    return ConfigNode(&Json(_value)[index], _file, childPath);
}

std::size_t ConfigNode::size() const {
    // Checked first because the library reports size 1 for a plain value and 0 for null.
    if (!Json(_value).is_array() && !Json(_value).is_object())
        Fail(std::string("expected a list or an object, found ") + KindName(Json(_value)));
    return Json(_value).size();
}

int ConfigNode::Int() const {
    // The parser stores non-negative whole numbers as unsigned, and is_number_integer is true for
    // those too, so this case comes first. Read as signed 64 bits, 18446744073709551615 would turn
    // into -1 and pass the range check. 2147483648 is refused here.
    if (Json(_value).is_number_unsigned()) {
        if (Json(_value).get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            Fail("expected a whole number that fits 32 bits, found " + Shortened(Json(_value).dump()));
        return static_cast<int>(Json(_value).get<std::uint64_t>());
    }
    if (Json(_value).is_number_integer()) {
        const std::int64_t v = Json(_value).get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            Fail("expected a whole number that fits 32 bits, found " + Shortened(Json(_value).dump()));
        return static_cast<int>(v);
    }
    // Numbers written with a fraction or exponent end here, even 3.0.
    Fail(std::string("expected a whole number, found ") + KindName(Json(_value)));
}

int ConfigNode::Int(int min, int max) const {
    const int value = Int();
    if (value < min || value > max)
        Fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", found " +
             std::to_string(value));
    return value;
}

float ConfigNode::Float() const {
    if (!Json(_value).is_number()) Fail(std::string("expected a number, found ") + KindName(Json(_value)));
    const float value = Json(_value).get<float>();
    // Whole numbers are accepted as well. A value such as 1e39 fits a double but becomes infinity
    // as a float, and is refused.
    if (!std::isfinite(value)) Fail("expected a number that fits a float, found " + Shortened(Json(_value).dump()));
    return value;
}

bool ConfigNode::Bool() const {
    if (!Json(_value).is_boolean()) Fail(std::string("expected true or false, found ") + KindName(Json(_value)));
    return Json(_value).get<bool>();
}

std::string ConfigNode::String() const {
    if (!Json(_value).is_string()) Fail(std::string("expected a text, found ") + KindName(Json(_value)));
    return Json(_value).get<std::string>();
}

// The default stands in for a missing key only: with {"n": "3"}, Int("n", 5) throws instead of
// giving 5. On a node that is no object, each of these four returns its default.
int ConfigNode::Int(const std::string& key, int def) const { return Has(key) ? (*this)[key].Int() : def; }
float ConfigNode::Float(const std::string& key, float def) const { return Has(key) ? (*this)[key].Float() : def; }
bool ConfigNode::Bool(const std::string& key, bool def) const { return Has(key) ? (*this)[key].Bool() : def; }
std::string ConfigNode::String(const std::string& key, const std::string& def) const {
    return Has(key) ? (*this)[key].String() : def;
}

std::vector<ConfigNode> ConfigNode::Items() const {
    if (!Json(_value).is_array()) Fail(std::string("expected a list, found ") + KindName(Json(_value)));
    std::vector<ConfigNode> items;
    items.reserve(Json(_value).size());
    for (std::size_t i = 0; i < Json(_value).size(); ++i)
        items.push_back(ConfigNode(&Json(_value)[i], _file, _path + "/" + std::to_string(i)));
    return items;
}

int ConfigNode::OneOf(const std::vector<std::string>& names) const {
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
    if (!Json(_value).is_string()) Fail("expected one of " + list + ", found " + KindName(Json(_value)));
    const std::string& text = Json(_value).get_ref<const std::string&>();
    // The result is the position in `names`, so their order fixes the meaning of the number. The
    // match is exact, including case.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<int>(i);
    Fail("expected one of " + list + ", found \"" + Shortened(text) + "\"");
}

namespace {

// Parser positions are bytes; people look for lines and columns.
std::string Where(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

ConfigFile ConfigFile::FromText(const std::string& name, const std::string& text) {
    ConfigFile file;
    file._name = name;
    // A key given twice in one object would silently lose one of its values: the parser reports
    // it. Each open container keeps its path (for the message), and an object the keys seen so far.
    struct Open {
        bool isArray = false;
        std::string path;
        std::unordered_set<std::string> keys;
        std::size_t count = 0;  // items of a list so far
    };
    if (text.size() > k_MaxBytes)
        throw ConfigError(name, "", "expected a file of at most " + std::to_string(k_MaxBytes) + " bytes, found a larger one");
    // The containers around the parser's current position, outermost first.
    std::vector<Open> open;
    std::string lastKey;
    // Called when an item is complete; for a container that means after its pop, so back() is the
    // list holding it. The count is therefore also the index of the next item.
    const auto countItem = [&] {
        if (!open.empty() && open.back().isArray && ++open.back().count > k_MaxItems)
            throw ConfigError(name, open.back().path, "expected at most " + std::to_string(k_MaxItems) + " items in a list");
    };
    const auto watchKeys = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
        case E::object_start:
        case E::array_start: {
            std::string path;
            // The outermost container has the empty path. In [5, {"a": [1]}] the object opens
            // after one counted item and gets "/1", and the inner list gets "/1/a".
            if (!open.empty())
                path = open.back().path + "/" + (open.back().isArray ? std::to_string(open.back().count) : PointerToken(lastKey));
            // Tested before the push, so exactly k_MaxDepth levels are allowed.
            if (open.size() >= k_MaxDepth)
                throw ConfigError(name, path, "expected lists and objects nested at most " + std::to_string(k_MaxDepth) + " deep");
            open.push_back({event == E::array_start, path, {}, 0});
            break;
        }
        case E::object_end:
        case E::array_end:
            if (!open.empty()) open.pop_back();
            countItem();
            break;
        case E::value:
            countItem();
            break;
        case E::key: {
            lastKey = parsed.get<std::string>();
            if (open.empty()) break;
            auto& keys = open.back().keys;
            // Keys are kept per open object, so the same name may appear in two different objects.
            if (!keys.insert(lastKey).second)
                throw ConfigError(name, open.back().path + "/" + PointerToken(lastKey),
                                  "expected each key once in an object, found \"" + Shortened(lastKey) + "\" twice");
            if (keys.size() > k_MaxItems)
                throw ConfigError(name, open.back().path, "expected at most " + std::to_string(k_MaxItems) + " keys in an object");
            break;
        }
        }
        // Returning false would make the parser drop the value from the tree.
        return true;
    };
    // A ConfigError thrown by the callback is not one of the library's exceptions, so it passes
    // both handlers with its own path intact. parse_error derives from exception and must be
    // caught first.
    try {
        // Comments are allowed: configuration is edited by hand and deserves notes.
        file._json = std::make_shared<nlohmann::json>(nlohmann::json::parse(text, watchKeys, true, true));
    } catch (const nlohmann::json::parse_error& e) {
        std::string reason = e.what();
        // Drop the library's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
        if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
        throw ConfigError(name, "", "expected JSON, " + Shortened(reason) + " (" + Where(text, e.byte) + ")");
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e400") is the only other way parsing can fail.
        std::string reason = e.what();
        if (auto close = reason.find("] "); close != std::string::npos) reason = reason.substr(close + 2);
        throw ConfigError(name, "", "expected numbers a double can hold, " + Shortened(reason));
    }
    return file;
}

ConfigFile::ConfigFile(const std::string& relative) {
    const std::string name = Assets::Path(relative).string();
    std::ifstream in(name, std::ios::binary);
    std::error_code ec;
    // On Linux a stream can open a directory and fail only when reading, hence the second test. An
    // empty file passes here and is refused by FromText as not being JSON.
    if (!in || std::filesystem::is_directory(name, ec)) throw ConfigError(name, "", "expected a readable file, found none");
    // Read no further than one byte past the limit: FromText refuses what is longer.
    std::string text(k_MaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer leaves the stream in a failed state, which is expected;
    // gcount tells how much arrived, and the padding is cut off so the parser never sees it.
    text.resize(static_cast<std::size_t>(in.gcount()));
    *this = FromText(name, text);
}

}  // namespace swish

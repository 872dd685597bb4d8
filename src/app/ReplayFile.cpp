/*
 * Turns a recorded run into one JSON object on disk and back. Save builds the object field by
 * field, writes it beside the target and renames it into place. Load bounds the file and hands its
 * text to Parse, which checks each field before storing it. The first problem found is kept in one
 * shared reader and turns the later field lookups into no-ops, so Parse can run straight down and
 * decide at the end. Names, ranges and null handling must stay matched between the writing and the
 * reading half.
 */
#include "app/ReplayFile.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "core/RegularFile.h"
#include "platform/clock/Clock.h"

namespace swish {

namespace {

// Written by Save and required by Parse, so changing it makes existing recordings unreadable.
constexpr const char* kFormat = "swish replay";
// In bytes, for the plain text fields, the play settings' values and the save's keys. The save's
// text values have their own, larger bound.
constexpr std::size_t kMaxText = 256;
// Pointer positions are design pixels; a window drag may leave the picture, never by this much.
constexpr double kMaxCoordinate = 1.0e5;

// A menu key is "key:" and its name ("key:Tab", "key:Shift+Tab").
constexpr std::string_view kKeyPrefix = "key:";

// The inverse of KindOf: a kind added here needs its name there too, or a recording saved with it
// will not load.
std::string KindName(const RecordedInput& e) {
    switch (e.kind) {
        case InputEvent::Kind::Down: return "down";
        case InputEvent::Kind::Move: return "move";
        case InputEvent::Kind::Up: return "up";
        case InputEvent::Kind::Back: return "back";
        case InputEvent::Kind::Key: return std::string(kKeyPrefix) + NavKeyName(e.key);
    }
    return "move";
}

// The kind of a recorded event, and its key for a key.
std::optional<std::pair<InputEvent::Kind, NavKey>> KindOf(const std::string& name) {
    // Only the Key kind looks at the second half of the pair; for the pointer kinds and back, Tab
    // merely fills it.
    if (name == "down") return std::pair{InputEvent::Kind::Down, NavKey::Tab};
    if (name == "move") return std::pair{InputEvent::Kind::Move, NavKey::Tab};
    if (name == "up") return std::pair{InputEvent::Kind::Up, NavKey::Tab};
    if (name == "back") return std::pair{InputEvent::Kind::Back, NavKey::Tab};
    // "key:Shift+Tab" is looked up as "Shift+Tab". A name NavKeyFromName does not know falls
    // through to the empty result, which Parse reports as an unknown kind.
    if (name.starts_with(kKeyPrefix))
        if (const auto key = NavKeyFromName(std::string_view(name).substr(kKeyPrefix.size())))
            return std::pair{InputEvent::Kind::Key, *key};
    return std::nullopt;
}

// The play settings a recording may carry. Save writes its args without asking here, so a new
// setting must be added to this list before recordings that use it can be loaded.
bool IsPlayArg(const std::string& key) {
    return key == "level" || key == "court" || key == "single" || key == "mission" || key == "page";
}

// Reads one checked field; the first failure names its place and stops the load.
class Reader {
public:
    // Keeps a reference, not a copy: the parsed root must outlive the reader and the pointers
    // Field returns.
    explicit Reader(const nlohmann::json& root) : _root(root) {}
    std::string error;

    // Returns nothing once an error is set, which is what lets Parse go on without testing after
    // each field. An optional field that is null counts as absent; a required one that is null is
    // returned, and fails the caller's type check instead.
    const nlohmann::json* Field(const char* key, bool required = true) {
        if (!error.empty()) return nullptr;
        const auto it = _root.find(key);
        if (it == _root.end() || (it->is_null() && !required)) {
            if (required) error = std::string("no \"") + key + "\"";
            return nullptr;
        }
        return &*it;
    }
    // Keeps the first message and ignores later ones. The constant false lets a caller fail and
    // return in one statement.
    bool Fail(const std::string& what) {
        if (error.empty()) error = what;
        return false;
    }
    // Leaves `out` untouched on failure. The type is tested before get_ref, which throws on a
    // value that is not a string.
    bool Text(const char* key, std::string& out) {
        const nlohmann::json* j = Field(key);
        if (!j) return false;
        if (!j->is_string() || j->get_ref<const std::string&>().size() > kMaxText)
            return Fail(std::string("\"") + key + "\" is not a short text");
        out = j->get<std::string>();
        return true;
    }

private:
    const nlohmann::json& _root;
};

// Both ends of the range are allowed. `out` is written even when the number is out of range, so
// the result counts only if this returns true.
bool Finite(const nlohmann::json& j, double lo, double hi, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return std::isfinite(out) && out >= lo && out <= hi;
}

}  // namespace

bool ReplayFile::Save(const std::filesystem::path& file, std::string& error) const {
    // The ordered variant keeps the fields in the order they are set here, so the short ones come
    // before the long lists.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["format"] = kFormat;
    j["version"] = version;
    j["catalogue"] = catalogue;
    j["seed"] = seed;
    j["clockStart"] = static_cast<std::int64_t>(clockStart);
    j["clock"] = DateText::Format(clockStart);  // for people reading the file; clockStart decides
    j["scene"] = scene;
    j["mode"] = mode;
    // Created even when there are no settings, because Parse requires "args" to be an object.
    j["args"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : args) j["args"][k] = v;
    // Null stands for "no fixed length": Parse treats it as absent and leaves fixedDt at 0, which
    // then makes "frameDts" necessary.
    j["fixedDt"] = fixedDt > 0.0 ? nlohmann::ordered_json(fixedDt) : nlohmann::ordered_json(nullptr);
    j["bot"] = bot ? nlohmann::ordered_json(static_cast<double>(*bot)) : nlohmann::ordered_json(nullptr);
    // Rounded to one decimal so that the widened float reads cleanly: 1.1f is about 1.10000002 as
    // a double, times 10 rounds to 11, and 1.1 is written.
    j["sensitivity"] = sensitivity ? nlohmann::ordered_json(std::round(static_cast<double>(*sensitivity) * 10.0) / 10.0)
                                   : nlohmann::ordered_json(nullptr);
    j["watchLastGoal"] = watchLastGoal;
    j["frames"] = input.frames;
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const RecordedInput& e : input.events) {
        nlohmann::ordered_json item = {e.frame, KindName(e), static_cast<double>(e.position.x),
                                       static_cast<double>(e.position.y)};
        // The mark is a fifth element present only when needed; Parse takes the list's length as
        // the flag.
        if (e.betweenFrames) item.push_back("between");
        events.push_back(std::move(item));
    }
    j["events"] = std::move(events);
    if (save) {
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        for (const auto& [key, value] : *save) {
            // Each value carries a type letter, since a JSON number alone does not say whether it
            // was an int or a float.
            if (const int* i = std::get_if<int>(&value)) entries.push_back({key, "i", *i});
            else if (const float* f = std::get_if<float>(&value)) {
                // JSON has no infinity; no setting of the game is one.
                if (std::isfinite(*f)) entries.push_back({key, "f", static_cast<double>(*f)});
            }
            else entries.push_back({key, "s", std::get<std::string>(value)});
        }
        j["save"] = std::move(entries);
    }
    if (!input.frameDts.empty()) {
        nlohmann::ordered_json dts = nlohmann::ordered_json::array();
        for (float dt : input.frameDts) dts.push_back(static_cast<double>(dt));
        j["frameDts"] = std::move(dts);
    }

    // A recording replaces only a plain file of its own: never a link (which would become a file),
    // a device or a FIFO someone named.
    if (!IsRegularFileOrAbsent(file)) {
        error = file.string() + " is not a regular file; it is left alone";
        return false;
    }
    // In the same directory as the target, so the rename stays within one file system: "run.json"
    // is first written as "run.json.part".
    const std::filesystem::path temporary = file.string() + ".part";
    {
        if (!IsRegularFileOrAbsent(temporary) || !WriteRegularFile(temporary, j.dump() + "\n")) {
            error = "cannot write " + temporary.string();
            std::error_code ec;
            // Removes what a failed write left behind, but not something of another type that
            // already held that name.
            if (IsRegularFileOrAbsent(temporary)) std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // The message is built before the cleanup, which reuses `ec` and would overwrite the
        // reason the rename failed.
        error = "cannot write " + file.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<ReplayFile> ReplayFile::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // status follows links, so a link to a recording can be loaded, although Save refuses to write
    // over one.
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        error = "no replay file at " + file.string();
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > k_MaxBytes) {
        error = file.string() + " is too large for a replay (more than " + std::to_string(k_MaxBytes >> 20) + " MiB)";
        return std::nullopt;
    }
    // Opened without waiting on whatever took the file's place meanwhile; its size bounded again.
    const std::filesystem::path real = std::filesystem::canonical(file, ec);
    // Reads the resolved path, or the path as given if resolving it failed.
    const std::optional<std::string> text = ReadRegularFile(ec ? file : real, k_MaxBytes, &error);
    if (!text) return std::nullopt;
    std::optional<ReplayFile> replay = Parse(*text, error);
    if (!replay) error = file.string() + ": " + error;
    return replay;
}

std::optional<ReplayFile> ReplayFile::Parse(const std::string& text, std::string& error) {
    // Repeated here because Parse can also be called with text that did not come through Load.
    if (text.size() > k_MaxBytes) {
        error = "too large for a replay";
        return std::nullopt;
    }
    // The false turns off exceptions: malformed text gives a discarded value, tested next. The
    // object test must come before value(), which throws on anything else.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || root.value("format", std::string()) != kFormat) {
        error = "not a replay file, or a damaged one";
        return std::nullopt;
    }
    ReplayFile r;
    Reader read(root);
    // Sets the caller's error and yields the empty result, so a check can fail and return at once:
    // a missing seed reads `damaged replay (no "seed")`.
    const auto damaged = [&](const std::string& what) {
        error = "damaged replay (" + what + ")";
        return std::nullopt;
    };

    if (const nlohmann::json* v = read.Field("version")) {
        // The version is judged first and returns directly, so a newer file is reported as newer
        // and not as damaged by some field whose form has changed.
        if (!v->is_number_integer() || v->get<long long>() < 1) return damaged("\"version\" is not a format version");
        if (v->get<long long>() > k_Version) {
            error = "made by a newer version of the game (replay format " + std::to_string(v->get<long long>()) +
                    ", this game reads up to " + std::to_string(k_Version) + ")";
            return std::nullopt;
        }
        // Keeps the file's own number, so a version 1 recording stays 1. The checks above bound it
        // to 1 through k_Version, so it fits an int.
        r.version = v->get<int>();
    }
    read.Text("catalogue", r.catalogue);
    if (const nlohmann::json* v = read.Field("seed")) {
        // The parser stores non-negative whole numbers as unsigned, so seeds in the upper half of
        // the 64-bit range pass the first test without going through a signed type.
        if (!v->is_number_unsigned() && !(v->is_number_integer() && v->get<long long>() >= 0))
            read.Fail("\"seed\" is not a whole number");
        else
            r.seed = v->get<std::uint64_t>();
    }
    if (const nlohmann::json* v = read.Field("clockStart")) {
        if (!v->is_number_integer()) read.Fail("\"clockStart\" is not a moment");
        else r.clockStart = static_cast<std::time_t>(v->get<std::int64_t>());
    }
    read.Text("scene", r.scene);
    read.Text("mode", r.mode);
    if (const nlohmann::json* v = read.Field("args")) {
        if (!v->is_object() || v->size() > 8) {
            read.Fail("\"args\" is not a list of play settings");
        } else {
            for (const auto& [k, value] : v->items()) {
                if (!IsPlayArg(k) || !value.is_string() || value.get_ref<const std::string&>().size() > kMaxText) {
                    // The name comes from the file, so it is cut to 32 bytes to keep the message
                    // short.
                    read.Fail("\"args\" holds an unknown or overlong setting \"" + k.substr(0, 32) + "\"");
                    break;
                }
                r.args[k] = value.get<std::string>();
            }
        }
    }
    if (const nlohmann::json* v = read.Field("fixedDt", false)) {
        double dt = 0.0;
        // Zero is refused because fixedDt uses it to mean "not fixed". A value stored after a
        // failure does no harm: the error discards the whole replay at the end.
        if (!Finite(*v, 1e-6, 1.0, dt)) read.Fail("\"fixedDt\" is not a frame length");
        r.fixedDt = dt;
    }
    if (const nlohmann::json* v = read.Field("bot", false)) {
        double skill = 0.0;
        if (!Finite(*v, 0.0, 1.0, skill)) read.Fail("\"bot\" is not a skill from 0 to 1");
        r.bot = static_cast<float>(skill);
    }
    if (const nlohmann::json* v = read.Field("sensitivity", false); v && !v->is_null()) {
        double x = 0.0;
        // The small margin lets the end values through despite floating-point rounding.
        if (!Finite(*v, 0.6 - 1e-4, 1.6 + 1e-4, x)) read.Fail("\"sensitivity\" is not a swipe sensitivity from 0.6 to 1.6");
        r.sensitivity = static_cast<float>(x);
    }
    if (const nlohmann::json* v = read.Field("watchLastGoal")) {
        if (!v->is_boolean()) read.Fail("\"watchLastGoal\" is not true or false");
        else r.watchLastGoal = v->get<bool>();
    }
    // Must be read before "events" and "frameDts", which are both checked against this count.
    if (const nlohmann::json* v = read.Field("frames")) {
        if (!v->is_number_integer() || v->get<long long>() < 0 || v->get<long long>() > k_MaxFrames)
            read.Fail("\"frames\" is not a frame count");
        else
            r.input.frames = v->get<long>();
    }
    if (const nlohmann::json* v = read.Field("events")) {
        if (!v->is_array()) read.Fail("\"events\" is not a list");
        long last = 0;
        for (std::size_t i = 0; read.error.empty() && v->is_array() && i < v->size(); ++i) {
            const nlohmann::json& e = (*v)[i];
            const std::string at = "events[" + std::to_string(i) + "]";
            if (!e.is_array() || e.size() < 4 || e.size() > 5 || !e[0].is_number_integer() || !e[1].is_string()) {
                read.Fail(at + " is not [frame, kind, x, y]");
                break;
            }
            RecordedInput in;
            in.frame = e[0].get<long>();
            // Frames may repeat but not go back. With 100 frames, 0, 5, 5, 99 is accepted; 5 then
            // 4, or a frame of 100, is not. The max lets a run of 0 frames still hold events at
            // frame 0.
            if (in.frame < last || in.frame >= std::max(1L, r.input.frames)) {
                read.Fail(at + " has a frame out of order or past the end");
                break;
            }
            last = in.frame;
            const auto kind = KindOf(e[1].get<std::string>());
            double x = 0.0, y = 0.0;
            if (!kind) {
                read.Fail(at + " has an unknown kind");
                break;
            }
            if (!Finite(e[2], -kMaxCoordinate, kMaxCoordinate, x) || !Finite(e[3], -kMaxCoordinate, kMaxCoordinate, y)) {
                read.Fail(at + " has a position off any screen");
                break;
            }
            if (e.size() == 5 && e[4] != "between") {
                read.Fail(at + " has an unknown mark");
                break;
            }
            in.kind = kind->first;
            in.key = kind->second;
            in.position = glm::vec2(static_cast<float>(x), static_cast<float>(y));
            in.betweenFrames = e.size() == 5;
            r.input.events.push_back(in);
        }
    }
    if (const nlohmann::json* v = read.Field("frameDts", false)) {
        // Checked whenever the list is present, even beside a "fixedDt": 100 frames need exactly
        // 100 lengths.
        if (!v->is_array() || v->size() != static_cast<std::size_t>(r.input.frames)) {
            read.Fail("\"frameDts\" does not hold one length per frame");
        } else {
            for (std::size_t i = 0; i < v->size(); ++i) {
                double dt = 0.0;
                // Unlike "fixedDt", a single frame may have length zero here.
                if (!Finite((*v)[i], 0.0, 10.0, dt)) {
                    read.Fail("frameDts[" + std::to_string(i) + "] is not a frame length");
                    break;
                }
                r.input.frameDts.push_back(static_cast<float>(dt));
            }
        }
    }
    if (const nlohmann::json* v = read.Field("save", false)) {
        if (!v->is_array() || v->size() > k_MaxSaveEntries) {
            read.Fail("\"save\" is not a list of saved values");
        } else {
            // Filled apart from the result and moved over only if every entry passed. A repeated
            // key keeps its last value. An empty list still gives a save with no values, which
            // differs from "save" being absent.
            std::map<std::string, PrefValue> values;
            for (std::size_t i = 0; i < v->size(); ++i) {
                const nlohmann::json& e = (*v)[i];
                const std::string at = "save[" + std::to_string(i) + "]";
                if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string() ||
                    e[0].get_ref<const std::string&>().size() > kMaxText) {
                    read.Fail(at + " is not [key, type, value]");
                    break;
                }
                const std::string& key = e[0].get_ref<const std::string&>();
                const std::string& type = e[1].get_ref<const std::string&>();
                // Compared as long long before narrowing, so 2147483648 is refused instead of
                // wrapping to a negative int.
                if (type == "i" && e[2].is_number_integer() && e[2].get<long long>() >= INT32_MIN &&
                    e[2].get<long long>() <= INT32_MAX) {
                    values[key] = static_cast<int>(e[2].get<long long>());
                } else if (type == "f" && e[2].is_number()) {
                    values[key] = static_cast<float>(e[2].get<double>());
                } else if (type == "s" && e[2].is_string() && e[2].get_ref<const std::string&>().size() <= k_MaxSaveText) {
                    values[key] = e[2].get<std::string>();
                } else {
                    read.Fail(at + " holds no value of its type");
                    break;
                }
            }
            if (read.error.empty()) r.save = std::move(values);
        }
    }
    // Every frame needs a length from one source or the other. A run of 0 frames passes with
    // neither, since the empty list already matches its count.
    if (read.error.empty() && r.fixedDt <= 0.0 && r.input.frameDts.size() != static_cast<std::size_t>(r.input.frames))
        read.Fail("neither \"fixedDt\" nor \"frameDts\"");
    // The fields above only note their failure, so this test must stay ahead of the return: `r`
    // may be half filled when an error is set.
    if (!read.error.empty()) return damaged(read.error);
    return r;
}

}  // namespace swish

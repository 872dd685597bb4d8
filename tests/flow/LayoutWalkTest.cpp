// Every page and screen of the game laid out at three window shapes (a 2 : 3 phone, a tall
// 9 : 19.5 phone and a 16 : 9 landscape window), headless with --canvas: nothing the player reads or
// presses may lie under the banner's strip or off the canvas, and every text must fit its box.
// A screen is reached the way a player reaches it: a menu page opened at start, a way to play
// after its countdown, its pause screen through the back key, its result screen played to the end
// by the computer hand.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/prefs/PlayerPrefs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

struct ScreenCase {
    std::string name;
    std::vector<std::string> args;
    std::string script;       // timed input, as --script reads it
    bool firstStart = false;  // a player who has never played (the tutorial comes first)
    // Controls pressed on the way, by name, each at its time in seconds: found where the
    // report puts them at that shape by a run up to that moment.
    std::vector<std::pair<std::string, double>> taps = {};
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

struct Shape {
    int w, h;
};
const Shape kShapes[] = {{640, 960}, {540, 1170}, {1280, 720}};

std::vector<std::string> Frames(double seconds) { return {"--frames", std::to_string(static_cast<long>(seconds / 0.02))}; }

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<ScreenCase> Cases() {
    std::vector<ScreenCase> cases;
    for (const char* page : {"MAIN", "MINI_GAMES", "USER_PROFILE", "MISSION", "EQUIP", "STORE", "SPIN", "CLASSIC_SELECT",
                             "TOURNAMENT_SELECT"})
        cases.push_back({std::string("menu ") + page, Join({"--scene", "StartScene", "--page", page}, Frames(3)), "", false});
    for (const char* page : {"STORE", "SPECIAL", "CASH", "COIN", "TOKEN", "ENERGY", "EQUIP", "DAILY", "SPIN", "MISSION",
                             "MISSION_LIST", "ACHIEVEMENT", "REWARD_CENTER", "FACEBOOK", "GOOGLE", "RATE", "ENERGY_PACKS",
                             "NO_MONEY", "CONFIRM", "GET_ITEM", "TREASURE_BOX"})
        cases.push_back({std::string("economy ") + page, Join({"--scene", "economy-demo", "--page", page}, Frames(3)), "", false});
    cases.push_back({"journey map", Join({"--scene", "LevelSelectScene"}, Frames(3)), "", false});
    cases.push_back({"first start", Frames(6), "", true});

    struct Mode {
        std::string name;
        std::vector<std::string> args;
        std::vector<std::pair<std::string, double>> taps = {};
    };
    // A level opens on its start screen: its Play starts the match.
    const std::vector<std::pair<std::string, double>> play = {{"Play", 1.5}};
    cases.push_back({"level start", {"--mode", "level", "--level", "1", "--frames", "75"}, "", false});
    const std::vector<Mode> modes = {
        {"level", {"--mode", "level", "--level", "1"}, play},
        {"versus", {"--mode", "versus"}},
        {"championship", {"--mode", "championship"}},
        {"arcade", {"--mode", "arcade"}},
        {"training", {"--mode", "training"}},
        {"tutorial", {"--mode", "tutorial"}},
        {"challenge", {"--mode", "single", "--single", "CHALLENGE"}},
        {"single arcade", {"--mode", "single", "--single", "ARCADE"}},
        {"time attack", {"--mode", "single", "--single", "TIME_ATTACK"}},
        {"not miss", {"--mode", "single", "--single", "NOT_MISS"}},
        {"free throw", {"--mode", "single", "--single", "FREE_THROW"}},
        {"three point", {"--mode", "single", "--single", "THREE_POINT"}},
    };
    for (const Mode& m : modes) {
        const double start = m.taps.empty() ? 0.0 : 2.0;
        cases.push_back({m.name + " HUD", Join(m.args, Frames(start + 6)), "", false, m.taps});
        cases.push_back({m.name + " pause", Join(m.args, Frames(start + 7)), std::to_string(start + 6) + " back\n", false, m.taps});
        // The computer hand presses a start screen's Play itself.
        if (m.name != "training") cases.push_back({m.name + " result", Join(m.args, {"--bot", "0.9"}), "", false});
    }
    cases.push_back({"level fail", {"--mode", "level", "--level", "1", "--bot", "0"}, "", false});
    return cases;
}

// Screens that still break the layout, each to come off this list as it is fixed. A screen listed
// here that passes at every shape fails the test, so the list only shrinks.
const std::set<std::string> kStillFailing = {
};

struct Problem {
    std::string what;
};

bool Overlaps(const nlohmann::json& a, const nlohmann::json& r) {
    const double x0 = std::max(a["x"].get<double>(), r["x"].get<double>());
    const double y0 = std::max(a["y"].get<double>(), r["y"].get<double>());
    const double x1 = std::min(a["x"].get<double>() + a["w"].get<double>(), r["x"].get<double>() + r["w"].get<double>());
    const double y1 = std::min(a["y"].get<double>() + a["h"].get<double>(), r["y"].get<double>() + r["h"].get<double>());
    return x1 - x0 > 1.0 && y1 - y0 > 1.0;
}

bool OffCanvas(const nlohmann::json& a, const nlohmann::json& canvas) {
    const double x = a["x"], y = a["y"], w = a["w"], h = a["h"];
    return x < -1.0 || y < -1.0 || x + w > canvas["w"].get<double>() + 1.0 || y + h > canvas["h"].get<double>() + 1.0;
}

std::string Where(const nlohmann::json& a) {
    std::ostringstream s;
    s << "(" << a["x"].get<double>() << ", " << a["y"].get<double>() << ", " << a["w"].get<double>() << " x "
      << a["h"].get<double>() << ")";
    return s.str();
}

// What is wrong with one laid-out screen.
std::vector<std::string> Check(const nlohmann::json& ui) {
    std::vector<std::string> out;
    const nlohmann::json& canvas = ui["canvas"];
    for (const auto& c : ui["controls"]) {
        const std::string name = "control \"" + c["name"].get<std::string>() + "\" " + Where(c);
        if (OffCanvas(c, canvas)) out.push_back(name + " is off the canvas");
        for (const auto& r : ui["reserved"])
            if (Overlaps(c, r)) out.push_back(name + " is under the banner's strip");
    }
    for (const auto& t : ui["texts"]) {
        const std::string name = "text \"" + t["text"].get<std::string>() + "\" " + Where(t);
        if (OffCanvas(t, canvas)) out.push_back(name + " is off the canvas");
        for (const auto& r : ui["reserved"])
            if (Overlaps(t, r)) out.push_back(name + " is under the banner's strip");
        if (!t["fits"].get<bool>()) out.push_back(name + " does not fit its box");
        const std::string shown = t["text"];
        if (shown.find("Text/") != std::string::npos || shown.find("</") != std::string::npos ||
            shown.find("<color") != std::string::npos)
            out.push_back(name + " shows markup or a text key");
    }
    return out;
}

class LayoutWalk : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LayoutWalk, NothingUnderTheStripOffTheCanvasOrCut) {
    const ScreenCase& sc = GetParam();
    std::vector<std::string> problems;
    for (const Shape& shape : kShapes) {
        test::TempDir dir;
        const std::filesystem::path data = dir / "data";
        std::string script = sc.script;
        const auto run = [&](std::optional<double> until) {
            std::vector<std::string> args = {"--headless", "--seed", "5", "--fixed-dt", "0.02", "--clock", "2026-12-24 10:00:00",
                                             "--data-dir", data.string(), "--report", (dir / "report.json").string(),
                                             "--canvas", std::to_string(shape.w) + "x" + std::to_string(shape.h)};
            if (!script.empty()) {
                std::ofstream(dir / "script.txt") << script;
                args.push_back("--script");
                args.push_back((dir / "script.txt").string());
            }
            args.insert(args.end(), sc.args.begin(), sc.args.end());
            if (until) {
                args.push_back("--frames");
                args.push_back(std::to_string(static_cast<long>(*until / 0.02)));
            }
            std::filesystem::remove_all(data);
            std::filesystem::create_directories(data);
            if (!sc.firstStart) {
                // Past the tutorial and the first guide, today's reward taken.
                PrefStore store(data / "prefs.db");
                store.SetInt("New_Guide", 0);
                store.SetInt("Guide_1", 1);
                store.SetInt("Event_1", 1);
                store.SetString("DR_NextTime", "2026-12-25 00:00:00");
                store.Flush();
            }
            const auto r = test::RunProgram(SWISH_BINARY_DIR "/swish", args, {{"XDG_DATA_HOME", (dir / "xdg").string()}});
            EXPECT_EQ(r.exitCode, 0) << r.err;
            std::ifstream in(dir / "report.json");
            return nlohmann::json::parse(in, nullptr, false);
        };
        for (const auto& [control, at] : sc.taps) {
            const nlohmann::json before = run(at);
            bool found = false;
            if (before.is_object() && before.contains("ui"))
                for (const auto& c : before["ui"]["controls"]) {
                    if (c["name"] != control) continue;
                    const double x = c["x"].get<double>() + c["w"].get<double>() / 2, y = c["y"].get<double>() + c["h"].get<double>() / 2;
                    std::ostringstream line;
                    line << at << " down " << x << " " << y << "\n" << at + 0.05 << " up " << x << " " << y << "\n";
                    script += line.str();
                    found = true;
                    break;
                }
            ASSERT_TRUE(found) << sc.name << ": no control \"" << control << "\" at " << shape.w << "x" << shape.h;
        }
        const nlohmann::json report = run(std::nullopt);
        ASSERT_TRUE(report.is_object() && report.contains("ui")) << sc.name;
        const nlohmann::json& ui = report["ui"];
        ASSERT_FALSE(ui["reserved"].empty());
        const std::string at = std::to_string(shape.w) + "x" + std::to_string(shape.h) + " (" + ui["screen"].get<std::string>() + "): ";
        for (const std::string& p : Check(ui)) problems.push_back(at + p);
    }
    std::ostringstream all;
    for (const std::string& p : problems) all << "\n  " << p;
    if (kStillFailing.count(sc.name)) {
        EXPECT_FALSE(problems.empty()) << sc.name << " lays out well now: take it off the list of screens still failing";
        if (!problems.empty()) std::cout << sc.name << " still fails:" << all.str() << "\n";
    } else {
        EXPECT_TRUE(problems.empty()) << sc.name << ":" << all.str();
    }
}

std::string CaseName(const ::testing::TestParamInfo<ScreenCase>& info) {
    std::string n;
    for (char c : info.param.name) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LayoutWalk, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace swish

namespace swish {
namespace {

// --canvas lays a run out as a window of that size is laid out (the layout grown to its shape,
// a landscape window used to its full width), and the strip sits at the bottom of a menu and the
// top of a match.
TEST(LayoutCanvas, AHeadlessRunTakesTheWindowsCanvasAndTheStripItsPlace) {
    struct Case {
        std::string canvas;
        std::vector<std::string> args;
        double w, h;
        bool top;
    };
    const Case cases[] = {
        {"640x960", {"--scene", "StartScene"}, 640, 960, false},
        {"540x1170", {"--scene", "StartScene"}, 640, 1386, false},
        {"1280x720", {"--scene", "StartScene"}, 1706, 960, false},
        {"540x1170", {"--mode", "training"}, 640, 1386, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.canvas);
        test::TempDir dir;
        std::vector<std::string> args = {"--headless", "--fixed-dt", "0.02", "--frames", "20", "--data-dir", (dir / "data").string(),
                                         "--report", (dir / "report.json").string(), "--canvas", c.canvas};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = test::RunProgram(SWISH_BINARY_DIR "/swish", args, {{"XDG_DATA_HOME", (dir / "xdg").string()}});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::ifstream in(dir / "report.json");
        const nlohmann::json ui = nlohmann::json::parse(in)["ui"];
        EXPECT_EQ(ui["canvas"]["w"].get<double>(), c.w);
        EXPECT_EQ(ui["canvas"]["h"].get<double>(), c.h);
        ASSERT_EQ(ui["reserved"].size(), 1u);
        const auto& strip = ui["reserved"][0];
        EXPECT_EQ(strip["w"].get<double>(), c.w);
        EXPECT_EQ(strip["h"].get<double>(), 100.0);
        EXPECT_EQ(strip["y"].get<double>(), c.top ? c.h - 100.0 : 0.0);
    }
}

}  // namespace
}  // namespace swish

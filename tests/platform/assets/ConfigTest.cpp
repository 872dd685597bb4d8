/*
 * Checks how JSON configuration is read: good values come out typed, and a bad one raises a
 * ConfigError holding the file, the JSON path and what was expected there. Text comes in either
 * through FromText, under a made-up file name, or from files in a temporary folder that serves as
 * the asset root for a while. That root is shared state, so a test that points it at its own
 * folder saves the old one and puts it back at the end. Each error check has the same form: do the
 * read, record a failure if it returns, then compare the fields of the caught error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets/Config.h"
#include "support/TempDir.h"

namespace swish {
namespace {

// The first entry is well formed and the other two hold one fault per field: a text for a number,
// a number for a boolean, 4294967296 (2 to the 32nd, one past the largest unsigned 32-bit value),
// a price without an amount, and 1e300, which a double holds but a float does not. The note inside
// also requires the parser to accept comments.
constexpr const char* kBalls = R"({
  // hand-edited tables may carry notes
  "balls": [
    {"name": "Rookie", "power": 20, "accuracy": 0.5, "price": {"type": "Coin", "amount": 0}},
    {"name": "Flame", "power": "80", "accuracy": 0.9, "price": {"type": "Gems", "amount": 500}, "locked": 1},
    {"name": "Big", "power": 4294967296, "accuracy": 1, "price": {"type": "Cash"}, "speed": 1e300}
  ],
  "Text/Odd~Key": 3
})";

// One read that must fail. The path is compared whole, the message only by fragment, so its other
// wording may change freely.
struct FailureCase {
    const char* name;
    // The generic lambdas in the table receive a const ConfigNode through this type, so they can
    // use const reads only.
    std::function<void(const ConfigNode&)> read;
    const char* path;
    const char* expected;  // a fragment of what was expected
};

TEST(ConfigTest, ReadsGoodValuesAndNamesThePlaceOfEveryBadOne) {
    const ConfigFile file = ConfigFile::FromText("config/balls.json", kBalls);
    const ConfigNode root = file.root();
    const ConfigNode rookie = root["balls"][0];
    EXPECT_EQ(rookie["name"].String(), "Rookie");
    EXPECT_EQ(rookie["power"].Int(), 20);
    EXPECT_FLOAT_EQ(rookie["accuracy"].Float(), 0.5f);
    // OneOf returns the position of the text in the given list, so "Coin" gives 0; reordering the
    // list changes the result.
    EXPECT_EQ(rookie["price"]["type"].OneOf({"Coin", "Cash", "Token"}), 0);
    // A default stands in for an absent field only. One that is present with the wrong type still
    // throws, as the "locked" case in the table shows.
    EXPECT_EQ(rookie.Int("missing", 7), 7);
    EXPECT_EQ(rookie.String("missing", "d"), "d");
    EXPECT_FALSE(rookie.Bool("locked", false));
    EXPECT_EQ(root["balls"].size(), 3u);
    EXPECT_FLOAT_EQ(root["balls"][2]["accuracy"].Float(), 1.0f);  // a whole number is a number too
    const auto items = root["balls"].Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].path(), "/balls/1");

    // Stepping past the end of a list, or into a list by name, throws at the brackets themselves,
    // with no value read. In paths a slash inside a key is written ~1 and a tilde ~0, so
    // "Text/Odd~Key" becomes /Text~1Odd~0Key.
    const std::vector<FailureCase> cases = {
        {"text where a number belongs", [](auto& r) { r["balls"][1]["power"].Int(); }, "/balls/1/power",
         "expected a whole number, found a text"},
        {"number too big for 32 bits", [](auto& r) { r["balls"][2]["power"].Int(); }, "/balls/2/power",
         "fits 32 bits"},
        {"number too big for a float", [](auto& r) { r["balls"][2]["speed"].Float(); }, "/balls/2/speed",
         "fits a float"},
        {"fraction where a whole number belongs", [](auto& r) { r["balls"][0]["accuracy"].Int(); },
         "/balls/0/accuracy", "expected a whole number"},
        {"unknown enum name", [](auto& r) { r["balls"][1]["price"]["type"].OneOf({"Coin", "Cash", "Token"}); },
         "/balls/1/price/type", "expected one of Coin, Cash, Token, found \"Gems\""},
        {"missing field", [](auto& r) { r["balls"][2]["price"]["amount"].Int(); }, "/balls/2/price/amount",
         "missing"},
        {"index past the end", [](auto& r) { r["balls"][3]; }, "/balls/3", "the list has 3"},
        {"present but mistyped despite a default", [](auto& r) { r["balls"][1].Bool("locked", false); },
         "/balls/1/locked", "expected true or false"},
        {"object read as a list", [](auto& r) { r["balls"][0].Items(); }, "/balls/0", "expected a list"},
        {"list read as an object", [](auto& r) { r["balls"]["name"]; }, "/balls", "expected an object"},
        {"escaped key", [](auto& r) { r["Text/Odd~Key"].String(); }, "/Text~1Odd~0Key", "expected a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read(root);
            // Reached only when the read did not throw. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.file, "config/balls.json");
            EXPECT_EQ(e.jsonPath, c.path);
            EXPECT_NE(e.expected.find(c.expected), std::string::npos) << e.expected;
            EXPECT_EQ(std::string(e.what()), "config/balls.json: " + std::string(c.path) + ": " + e.expected);
        }
    }
}

TEST(ConfigTest, FilesThatAreMissingOrNotJsonSayWhereAndWhy) {
    test::TempDir dir;
    // An output stream creates no folders and fails quietly, so the folder must exist before the
    // files are written.
    std::filesystem::create_directory(dir / "config");
    // The misspelt literal stands on the third line of the text, which is the line the error has
    // to name.
    std::ofstream(dir / "config" / "broken.json") << "{\n  \"a\": 1,\n  \"b\": tru\n}\n";
    std::ofstream(dir / "config" / "good.json") << "{\"a\": [1, 2]}";
    const std::filesystem::path oldRoot = Assets::Root();
    Assets::SetRoot(dir.path());
    EXPECT_EQ(Assets::Path("config/good.json"), dir / "config" / "good.json");
    EXPECT_EQ(ConfigFile("config/good.json").root()["a"][1].Int(), 2);
    try {
        ConfigFile("config/broken.json");
        ADD_FAILURE() << "no error";
    } catch (const ConfigError& e) {
        // A file loaded from disk is named by its full path under the root, while FromText reports
        // the name it was given.
        EXPECT_EQ(e.file, (dir / "config" / "broken.json").string());
        EXPECT_NE(e.expected.find("line 3"), std::string::npos) << e.what();
    }
    try {
        ConfigFile("config/absent.json");
        ADD_FAILURE() << "no error";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.file, (dir / "config" / "absent.json").string());
        EXPECT_NE(e.expected.find("readable file"), std::string::npos);
    }
    EXPECT_THROW(ConfigFile("config"), ConfigError);  // a folder is not a file
    // A failed EXPECT does not leave the test, so the root is restored after one too.
    Assets::SetRoot(oldRoot);
}

TEST(ConfigTest, TheAssetFolderComesFromTheEnvironmentInTests) {
    // The variable must be set by whoever starts the tests; the ASSERT stops here because a path
    // cannot be built from a null pointer.
    const char* env = std::getenv("SWISH_ASSETS");
    ASSERT_NE(env, nullptr);
    // An empty root drops any folder set earlier, and the next query answers with the
    // environment's folder.
    Assets::SetRoot({});
    EXPECT_EQ(Assets::Root(), std::filesystem::path(env));
    EXPECT_TRUE(std::filesystem::exists(Assets::Path("l10n/en.json")));
}

// Text that parses as JSON but cannot be read faithfully is refused with the file's name, the place
// and a short message, like every other field error.
TEST(ConfigTest, HugeNumbersAndRepeatedKeysAreFieldErrors) {
    struct Case {
        const char* text;
        const char* path;      // expected JSON path ("" for the whole file)
        const char* expected;  // part of the message
    };
    // 1e400 is beyond the largest double, about 1.8e308, and is reported against the whole file
    // with an empty path. A repeated key is reported at its own place, list index included: in the
    // last case the first item's single "k" is fine and the second item's gives /list/1/k.
    const Case cases[] = {
        {R"({"a": 1e400})", "", "double"},
        {R"({"a": [1, -1e400]})", "", "double"},
        {R"({"a": 1, "a": 2})", "/a", "twice"},
        {R"({"outer": {"x": 1, "y": 2, "x": 3}})", "/outer/x", "twice"},
        {R"({"list": [{"k": 1}, {"k": 2, "k": 3}]})", "/list/1/k", "twice"},
    };
    for (const Case& c : cases) {
        try {
            ConfigFile::FromText("sample.json", c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.file, "sample.json");
            EXPECT_EQ(e.jsonPath, c.path) << c.text;
            EXPECT_NE(e.expected.find(c.expected), std::string::npos) << e.what();
        }
    }
    // The same key in sibling objects is fine.
    EXPECT_NO_THROW(ConfigFile::FromText("sample.json", R"({"a": {"k": 1}, "b": {"k": 2}, "k": 3})"));
}

// A file too large, too deep or too wide is refused before it is read, with its name and the place
// the bound was passed; one just within every bound loads, and a ranged number names its range.
TEST(ConfigTest, FilesBeyondTheirBoundsAreRefusedWithTheirPlace) {
    // A depth of 3 gives [[[]]].
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The first item is written before the loop, hence the start at 1.
    const auto list = [](std::size_t items) {
        std::string text = "{\"cells\": [0";
        for (std::size_t i = 1; i < items; ++i) text += ",0";
        return text + "]}";
    };
    // The keys are numbered k0, k1 and so on, because repeated ones would be refused as duplicates
    // before the count could be tested.
    const auto object = [](std::size_t keys) {
        std::string text = "{";
        for (std::size_t i = 0; i < keys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
        return text + "}";
    };
    struct Case {
        std::string name, text, path, expected;
    };
    // Each text just passes one bound; the first is nine bytes over, the length of the JSON around
    // the filler. The outermost list has the empty path, so the 33rd level lies 32 steps down. The
    // messages spell the limits as numbers, so changing a constant means changing these texts too.
    const std::vector<Case> cases = {
        {"too big", "{\"a\": \"" + std::string(ConfigFile::k_MaxBytes, 'x') + "\"}", "", "at most 1048576 bytes"},
        {"too deep", nested(ConfigFile::k_MaxDepth + 1), "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0", "nested at most 32"},
        {"too many items", list(ConfigFile::k_MaxItems + 1), "/cells", "at most 4096 items"},
        {"too many keys", object(ConfigFile::k_MaxItems + 1), "", "at most 4096 keys"},
    };
    for (const Case& c : cases) {
        try {
            ConfigFile::FromText("sample.json", c.text);
            ADD_FAILURE() << "no error for " << c.name;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.file, "sample.json") << c.name;
            EXPECT_EQ(e.jsonPath, c.path) << c.name;
            EXPECT_NE(e.expected.find(c.expected), std::string::npos) << c.name << ": " << e.what();
        }
    }
    // The bounds are inclusive: exactly the maximum depth, items or keys still loads.
    EXPECT_NO_THROW(ConfigFile::FromText("sample.json", nested(ConfigFile::k_MaxDepth)));
    EXPECT_EQ(ConfigFile::FromText("sample.json", list(ConfigFile::k_MaxItems)).root()["cells"].size(), ConfigFile::k_MaxItems);
    EXPECT_NO_THROW(ConfigFile::FromText("sample.json", object(ConfigFile::k_MaxItems)));

    // 2000000000 fits a signed 32-bit integer, so "many" fails on the range alone and not on its
    // width; "few" fails at the lower end.
    const ConfigFile ranged = ConfigFile::FromText("sample.json", R"({"balls": 12, "many": 2000000000, "few": -1})");
    EXPECT_EQ(ranged.root()["balls"].Int(1, 999), 12);
    for (const char* key : {"many", "few"}) {
        try {
            ranged.root()[key].Int(1, 999);
            ADD_FAILURE() << "no error for " << key;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.jsonPath, std::string("/") + key);
            EXPECT_NE(e.expected.find("from 1 to 999"), std::string::npos) << e.what();
        }
    }

    // A file on disk larger than the bound is not read whole to find out.
    test::TempDir dir;
    std::filesystem::create_directory(dir / "config");
    // The temporary stream closes at the end of this statement, so the text is fully on disk
    // before it is loaded.
    std::ofstream(dir / "config" / "huge.json") << cases[0].text;
    const std::filesystem::path oldRoot = Assets::Root();
    Assets::SetRoot(dir.path());
    try {
        ConfigFile("config/huge.json");
        ADD_FAILURE() << "no error for a huge file";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.file, (dir / "config" / "huge.json").string());
        EXPECT_NE(e.expected.find("at most"), std::string::npos) << e.what();
    }
    Assets::SetRoot(oldRoot);
}

// The limit covers the whole message, with file name, path and the accepted names, though the
// offending word alone has 50000 letters.
TEST(ConfigTest, MessagesCutLongOffendingText) {
    const std::string longWord(50000, 'x');
    try {
        // The temporary ConfigFile lives until the end of this statement, so the whole chain of
        // reads has to stay in one expression.
        ConfigFile::FromText("sample.json", "{\"kind\": \"" + longWord + "\"}").root()["kind"].OneOf({"a", "b"});
        ADD_FAILURE() << "no error";
    } catch (const ConfigError& e) {
        EXPECT_LT(std::string(e.what()).size(), 400u);
    }
}

}  // namespace
}  // namespace swish

/*
 * Writes small language tables into a temporary asset folder and checks how the static
 * Localization store merges them, looks keys up and rejects broken ones. The fixture prepares the
 * files and redirects Assets, then each fixture test calls Load itself. Asset root and loaded
 * tables are process-wide, so the destructor restores the one and clears the other. The last test
 * skips the fixture and loads "en" with an empty root.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/Log.h"
#include "platform/assets/Config.h"
#include "platform/l10n/Localization.h"
#include "support/TempDir.h"

namespace swish {
namespace {

// An asset folder of its own, with the language's main table and per-subsystem tables.
class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() : _oldRoot(Assets::Root()) {
        std::filesystem::create_directories(dir / "l10n" / "en");
        // The trailing space in "Guest " is kept on purpose: the lookup must return it untrimmed.
        Write("l10n/en.json", R"({"Text/Universal/GUEST": "Guest ", "Sprite/Coin": "coin_icon"})");
        Write("l10n/en/journey.json", R"({"Text/Level/Title": "Level"})");
        Write("l10n/en/versus.json", R"({"Text/Versus/冠军": "冠军"})");
        // Not JSON, so loading would fail if every file in the folder were read as a table.
        Write("l10n/en/notes.txt", "not a table");
        Assets::SetRoot(dir.path());
    }
    ~LocalizationTest() override {
        Assets::SetRoot(_oldRoot);
        Localization::Clear();
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the next Load.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(dir / relative) << text; }

    test::TempDir dir;

private:
    std::filesystem::path _oldRoot;
};

TEST_F(LocalizationTest, MergesTheMainTableWithEverySubsystemTable) {
    Localization::Load("en");
    EXPECT_EQ(Localization::Text("Text/Universal/GUEST"), "Guest ");
    EXPECT_EQ(Localization::Text("Text/Level/Title"), "Level");
    EXPECT_EQ(Localization::Text("Text/Versus/冠军"), "冠军");
    EXPECT_EQ(Localization::Picture("Sprite/Coin"), "coin_icon");
    EXPECT_TRUE(Localization::Has("Text/Level/Title"));
    Localization::Clear();
    EXPECT_FALSE(Localization::Has("Text/Level/Title"));
}

TEST_F(LocalizationTest, AMissingKeyShowsItselfAndIsLoggedOnce) {
    Localization::Load("en");
    LogCapture log;
    EXPECT_EQ(Localization::Text("Text/Nowhere"), "Text/Nowhere");
    EXPECT_EQ(Localization::Text("Text/Nowhere"), "Text/Nowhere");
    EXPECT_EQ(Localization::Picture("Sprite/Nowhere"), "Sprite/Nowhere");
    EXPECT_FALSE(Localization::Has("Text/Nowhere"));
    // Four lookups give two lines: one for the repeated text key, one for the picture key, none
    // for Has.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("Text/Nowhere"), std::string::npos);
    // Loading again starts a new run of reports.
    Localization::Load("en");
    Localization::Text("Text/Nowhere");
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(LocalizationTest, BrokenTablesStopLoadingAndNameTheirPlace) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* fragment;  // of the error's message
    };
    const Case cases[] = {
        {"not JSON", "l10n/en/shop.json", "{\"a\": ", "l10n/en/shop.json: expected JSON"},
        {"not an object", "l10n/en/shop.json", "[\"a\"]", "expected an object of texts"},
        {"a number for a text", "l10n/en/shop.json", "{\"Text/Shop/Price\": 5}",
         "/Text~1Shop~1Price: expected a text, found a whole number"},
        {"a key given twice", "l10n/en/shop.json", "{\"Text/Level/Title\": \"Stage\"}",
         "given already in l10n/en/journey.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good load first gives each case known tables to fall back on.
        Localization::Load("en");
        Write(c.file, c.text);
        try {
            Localization::Load("en");
            ADD_FAILURE() << "no error";
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        // A failed load leaves the previous tables in place.
        EXPECT_EQ(Localization::Text("Text/Level/Title"), "Level");
        // Left behind, the broken file would make the next case's first Load throw outside the try
        // block.
        std::filesystem::remove(dir / c.file);
    }
    EXPECT_THROW(Localization::Load("fr"), ConfigError);
}

TEST(ShippedLocalizationTest, TheGamesOwnTablesLoad) {
    Assets::SetRoot({});
    EXPECT_NO_THROW(Localization::Load("en"));
    EXPECT_TRUE(Localization::Has("Text/Universal/GUEST"));
    Localization::Clear();
}

}  // namespace
}  // namespace swish

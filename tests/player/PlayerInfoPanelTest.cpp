// The player card: what is kept of a typed name, the name entry accepting a name and refusing an
// empty one (showing the stored name again), typing through the real entry, and the level and
// experience bar following the record every frame.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerInfoPanel.h"
#include "player/UserData.h"
#include "support/PlayerWorld.h"
#include "support/ScriptedPointer.h"

namespace swish {
namespace {

TEST(PlayerName, KeepsWhatCanBeShownWithinTheLengthAndRefusesNothingLeft) {
    // The direction override case splits its literal because the e of "evil" is a hex digit and
    // would otherwise be read as part of the \xae escape. Line breaks and tabs count as spaces,
    // and a run of spaces shrinks to one. The last long case types 17 three-byte characters and
    // keeps 16, which is 48 bytes.
    const struct {
        const char* typed;
        const char* kept;  // nullptr: refused
    } cases[] = {
        {"Ann", "Ann"},
        {"  Ann   Lee  ", "Ann Lee"},
        {"Bob\nSmith\t", "Bob Smith"},
        {"A\x1b[31mB", "A[31mB"},                       // the escape goes, the rest shows as typed
        {"x\x7f\xc2\x85y", "xy"},                       // DEL and a C1 control
        {"\xe2\x80\xae" "evil", "evil"},                 // a direction override
        {"Zo\xc3\xab \xc3\x9cnal", "Zo\xc3\xab \xc3\x9cnal"},
        {"ok\xc3", "ok"},                                // a cut-off character
        {"\xc0\xafslash", "slash"},                      // an over-long encoding
        {"\xed\xa0\x80sur", "sur"},                      // a lone surrogate
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
        {"abcdefghijklmno pq", "abcdefghijklmno"},       // cut at 16, the trailing space trimmed
        {"\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d"
         "\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d",
         "\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d"
         "\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d"},  // characters, not bytes
        {"", nullptr},
        {"     ", nullptr},
        {"\x01\x02\x7f\xe2\x80\x8b", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> kept = PlayerInfoPanel::CleanName(c.typed);
        // A null expectation has to be handled first, since building a std::string from a null
        // pointer is undefined.
        if (!c.kept)
            EXPECT_FALSE(kept) << c.typed;
        else
            EXPECT_EQ(kept, std::make_optional(std::string(c.kept))) << c.typed;
    }
}

// GoogleTest builds a new fixture object for each test, so every test gets its own world and its
// own card.
class PlayerCard : public ::testing::Test {
protected:
    test::PlayerWorld world;
    PlayerInfoPanel* card = nullptr;

    void SetUp() override {
        Canvas* canvas = Canvas::Create("Profile", 0);
        card = PlayerInfoPanel::Create(canvas->transform(), 560.0f, {0, -300});
        // Runs a frame before the test body, which reads the card's contents straight away.
        world.Step();
    }
    // Looks up the shared record on each call instead of keeping a pointer, so it follows the
    // record if the shared pointer changes.
    UserData& user() { return *UserData::share; }
};

TEST_F(PlayerCard, ANameBecomesThePlayersNameAndAnEmptyOneShowsTheStoredNameAgain) {
    const std::string guest = user().PlayerName();
    EXPECT_EQ(card->inputField->text(), guest) << "the entry shows the name when the card shows";

    // Calls the rename directly, without the keyboard. The outer spaces go and the tab becomes a
    // single space, and the record, the stored preference and the entry must all hold that same
    // cleaned text.
    EXPECT_TRUE(card->FixNameButtonCallback("  Mia\tRossi "));
    EXPECT_EQ(user().PlayerName(), "Mia Rossi");
    EXPECT_TRUE(user().NameSet());
    EXPECT_EQ(PlayerPrefs::GetString(UserData::k_UserName), "Mia Rossi");
    EXPECT_EQ(card->inputField->text(), "Mia Rossi");
    EXPECT_FALSE(card->nameStatus->gameObject()->activeSelf());

    for (const char* empty : {"", "   ", "\x01\x7f"}) {
        // Empties the entry first. It still holds "Mia Rossi" from the rename, so without this the
        // check that the name is shown again would pass even if the callback never wrote it back.
        card->inputField->SetText(empty);
        EXPECT_FALSE(card->FixNameButtonCallback(empty)) << empty;
        EXPECT_EQ(user().PlayerName(), "Mia Rossi") << empty;
        EXPECT_EQ(card->inputField->text(), "Mia Rossi") << "the entry shows the stored name again";
        EXPECT_TRUE(card->nameStatus->gameObject()->activeSelf()) << "and says why";
    }
    world.Step();
    world.Reopen();
    // Reads through the shared pointer again after reopening, so the name has to come from what
    // was saved.
    EXPECT_EQ(UserData::share->PlayerName(), "Mia Rossi");
}

TEST_F(PlayerCard, TypingInTheEntryAndPressingEnterRenamesThePlayer) {
    test::ScriptedPointer pointer(world.engine().engine);
    // Zero stands for "not found": if no control has the expected name, the assertion below stops
    // the test before it taps a meaningless point.
    glm::vec2 entry{0.0f};
    for (const UiControlInfo& c : UiSystem::Controls())
        if (c.gameObject->name == "NameEntry") entry = c.rect.center();
    ASSERT_NE(entry, glm::vec2(0.0f)) << "the entry can be tapped";
    pointer.Tap(entry);
    world.Step(3);
    // Clears the name already in the entry, so that the typed text does not end up after it.
    for (int i = 0; i < 20; ++i) TextEntry::FeedBackspace();
    // Once the bell is dropped, "Kai" plus a space plus "Tanaka-Lopez" is 3 + 1 + 12 = 16
    // characters, so the cut falls exactly before " the Third".
    TextEntry::FeedText("Kai\x07 Tanaka-Lopez the Third");
    world.Step();
    TextEntry::FeedSubmit();
    world.Step(2);
    EXPECT_EQ(user().PlayerName(), "Kai Tanaka-Lopez") << "at most 16 characters, no bell";

    pointer.Tap(entry);
    world.Step(3);
    // 20 is more than the 16 characters a name can have, so the entry is empty when it is
    // submitted. This takes the refusal through the real entry, and the stored name must survive
    // it.
    for (int i = 0; i < 20; ++i) TextEntry::FeedBackspace();
    world.Step();
    TextEntry::FeedSubmit();
    world.Step(2);
    EXPECT_EQ(user().PlayerName(), "Kai Tanaka-Lopez");
    EXPECT_EQ(card->inputField->text(), "Kai Tanaka-Lopez");
}

TEST_F(PlayerCard, TheLevelAndTheExperienceBarFollowTheRecordEachFrame) {
    const int need = user().GetCurrentLvExp();
    // With at least 4 needed, half is at least 2, so the integer division below cannot add zero
    // experience and leave the bar check with nothing to show.
    ASSERT_GT(need, 3);
    user().AddExp(need / 2);
    world.Step();
    EXPECT_EQ(card->lvText->text, "Level " + std::to_string(user().Lv()));
    // Divides by the amount read before the gain, which is right only while that gain has not
    // raised the level.
    EXPECT_NEAR(card->expBar->fillAmount, static_cast<float>(user().Exp()) / static_cast<float>(need), 1e-6f);
    EXPECT_EQ(card->expText->text, FormatN0(user().Exp()) + " / " + FormatN0(need));

    const int before = user().Lv();
    user().AddExp(need);  // past the next level
    world.Step();
    EXPECT_GT(user().Lv(), before);
    EXPECT_EQ(card->lvText->text, "Level " + std::to_string(user().Lv()));
    // The needed amount is read again here because it belongs to the current level, and the value
    // in need was taken before the level rose.
    EXPECT_NEAR(card->expBar->fillAmount,
                static_cast<float>(user().Exp()) / static_cast<float>(user().GetCurrentLvExp()), 1e-6f);
}

}  // namespace
}  // namespace swish

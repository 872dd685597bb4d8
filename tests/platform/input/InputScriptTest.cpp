// The timed input script: parsing, order, limits and the messages for bad lines.
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/input/Input.h"
#include "support/TempDir.h"

namespace swish {
namespace {

TEST(InputScript, EventsComeOutInTimeOrderKeepingTheWrittenOrderOfEqualTimes) {
    // Written back to front, as a generator might: a large script loads in one sort.
    std::ostringstream text;
    constexpr int kLines = 200000;
    // Counting down puts each line before those already written. Inserting them one by one at the
    // front would shift about 20 billion entries in all, while a sort handles them at once. The
    // last line of the loop has time 0, just ahead of the two added below.
    for (int i = kLines - 1; i >= 0; --i) text << i * 0.001 << " move " << (i % 640) << " 10\n";
    text << "0 down 1 1\n0 up 2 2\n";
    const auto script = InputScript::Parse(text.str());
    ASSERT_TRUE(script);
    const auto& events = script->events();
    ASSERT_EQ(events.size(), static_cast<std::size_t>(kLines + 2));
    // Equal neighbours are allowed, since three events share time 0.
    for (std::size_t i = 1; i < events.size(); ++i) ASSERT_LE(events[i - 1].time, events[i].time) << i;
    // The three events at time 0 keep their written order: the move first, then down, then up.
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Move);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Down);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::Up);
}

TEST(InputScript, BadLinesNameTheLineAndQuoteOnlyTheirStart) {
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"0.1 down 1 1\nsoon up 1 1\n", "line 2: expected a time"},
        {"0.1 jump 1 1\n", "unknown event"},
        {"0.1 down 1\n", "expected X Y"},
        {"0.1 back now\n", "unexpected"},
        {"0.1 " + std::string(InputScript::k_MaxLine, 'x') + "\n", "a line of at most"},
        {"0.1 " + std::string(200, 'y') + " 1 1\n", "unknown event"},
        {"0.1 key\n", "expected a key name"},
        {"0.1 key Enter\n", "unknown key \"Enter\""},
        {"0.1 key Tab Tab\n", "unexpected"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_LT(error.size(), 160u) << error;
    }
}

// Keys go in one a frame, in their written order, so each sees the screen the one before left;
// Escape is the back key, and pointer events keep coming beside them.
TEST(InputScript, KeysReachTheGameOneAFrameWithEscapeAsTheBackKey) {
    const auto script = InputScript::Parse("0 key Tab\n0 key Shift+Tab\n0 move 3 4\n0.5 key Escape\n0.5 key Space\n"
                                           "0.5 key Return\n0.5 key Up\n0.5 key Down\n0.5 key Left\n0.5 key Right\n");
    ASSERT_TRUE(script);
    InputScript s = *script;
    Input::Reset();
    std::vector<std::string> frames;
    for (double now = 0.0; !s.finished(); now += 0.1) {
        Input::BeginFrame();
        s.Deliver(now);
        std::string seen = Input::backKeyDown() ? "back" : "";
        for (NavKey k : Input::keysDown()) seen += (seen.empty() ? "" : " ") + std::string(NavKeyName(k));
        frames.push_back(seen);
    }
    const std::vector<std::string> expected = {"Tab", "Shift+Tab", "", "", "", "back Space", "Return", "Up", "Down",
                                               "Left", "Right"};
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(3, 4)) << "the move came in the second frame, beside its key";
    Input::Reset();
}

TEST(InputScript, LoadRefusesFoldersAndFilesTooLargeToBeAScript) {
    test::TempDir dir;
    std::string error;
    EXPECT_FALSE(InputScript::Load(dir.path().string(), &error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    {
        std::ofstream big(dir / "big.txt");
        const std::string line = "0.5 move 10 10\n";
        // Each line is valid by itself, so only the size can be the reason for refusal. The loop
        // stops once the total has passed the limit, and the enclosing block closes the stream so
        // that the full file is on disk before Load.
        for (std::size_t written = 0; written <= InputScript::k_MaxBytes; written += line.size()) big << line;
    }
    EXPECT_FALSE(InputScript::Load((dir / "big.txt").string(), &error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    // The temporary stream closes at the end of this statement, before the file is loaded. The
    // note and the blank line yield no events, and the press at 0.1 comes out ahead of the release
    // at 0.2 written above it.
    std::ofstream(dir / "ok.txt") << "0.2 up 5 5\n# a note\n\n0.1 down 5 5\n";
    const auto ok = InputScript::Load((dir / "ok.txt").string(), &error);
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->events().size(), 2u);
    EXPECT_EQ(ok->events()[0].kind, InputEvent::Kind::Down);
}

}  // namespace
}  // namespace swish

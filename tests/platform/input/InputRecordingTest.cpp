// The input recorder and its playback: what any source fed, frame by frame, comes back in the same
// frames and order, with what arrived between frames ahead of the frame's reset; the devices stay
// silent while a recording plays.
#include "platform/input/InputRecording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace swish {
namespace {

std::string Keys() {
    std::string keys;
    for (NavKey k : Input::keysDown()) keys += std::string(" ") + NavKeyName(k);
    return keys;
}

// What the game sees of the pointer and the keys at the end of a frame's input.
std::string Seen() {
    const glm::vec2 p = Input::mousePosition();
    return std::string(Input::GetMouseButtonDown() ? "D" : "-") + (Input::GetMouseButton() ? "H" : "-") +
           (Input::GetMouseButtonUp() ? "U" : "-") + (Input::backKeyDown() ? "B" : "-") + " " +
           std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + Keys();
}

TEST(InputRecording, PlaysBackWhatEachFrameSawWhateverFedIt) {
    Input::Reset();
    // Frame by frame: what the frame's sources feed after its reset, and what arrives before the
    // next frame (a paused window's events).
    struct Frame {
        std::vector<InputEvent> during, after;
    };
    using K = InputEvent::Kind;
    const std::vector<Frame> frames = {
        {{{0, K::Move, {5, 5}}}, {}},
        {{{0, K::Down, {10, 20}}, {0, K::Move, {12, 30}}, {0, K::Key, {}, NavKey::Tab}}, {}},
        {{}, {{0, K::Move, {40, 50}}}},  // moved while no frame ran
        {{{0, K::Up, {44, 60}}, {0, K::Back, {44, 60}}}, {{0, K::Down, {7, 7}}}},
        {{{0, K::Key, {}, NavKey::ShiftTab}, {0, K::Key, {}, NavKey::Return}}, {}},
        {{{0, K::Up, {8, 8}}, {0, K::Key, {}, NavKey::Pause}}, {}},
    };
    std::vector<std::string> recorded;
    InputRecording recording;
    {
        InputRecorder recorder;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            recorder.BeginFrame(0.016f + 0.001f * static_cast<float>(i), true);
            Input::BeginFrame();
            for (const InputEvent& e : frames[i].during) Input::FeedUnmuted(e);
            recorded.push_back(Seen());
            recorder.EndFrame();
            for (const InputEvent& e : frames[i].after) Input::FeedUnmuted(e);
        }
        recording = recorder.recording();
    }
    EXPECT_EQ(recording.frames, 6);
    ASSERT_EQ(recording.events.size(), 12u);
    EXPECT_TRUE(recording.events[4].betweenFrames);
    EXPECT_EQ(recording.events[4].frame, 3) << "it reaches the game in the next frame";
    EXPECT_EQ(recording.events[3].key, NavKey::Tab);
    EXPECT_EQ(recorded[4], "-H-- 7,7 Shift+Tab Return");
    EXPECT_EQ(recorded[5], "--U- 8,8 Pause");

    Input::Reset();
    std::vector<std::string> replayed;
    {
        InputPlayback playback(recording);
        for (long f = 0; f < recording.frames; ++f) {
            playback.BeforeFrame(f);
            Input::BeginFrame();
            Input::FeedPointerDown({600, 600});  // a device during playback: ignored
            playback.DeliverFrame(f);
            replayed.push_back(Seen());
            EXPECT_EQ(playback.FrameDt(f, 1.0f), recording.frameDts[static_cast<std::size_t>(f)]);
        }
        EXPECT_EQ(playback.FrameDt(recording.frames, 0.5f), 0.5f) << "past the recording: the fallback";
    }
    EXPECT_EQ(replayed, recorded);
    EXPECT_FALSE(Input::muted()) << "the devices speak again once the playback ends";
    Input::Reset();
}

}  // namespace
}  // namespace swish

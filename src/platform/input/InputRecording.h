// A run's input, frame by frame: every pointer, back and key event where it entered the game, and
// each frame's length when frames were not all alike. Recorded while a run plays, and fed back in
// the same frames to reach the same state.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/input/InputEvent.h"

namespace swish {

struct RecordedInput {
    long frame = 0;              // the frame it reached the game in, from 0
    bool betweenFrames = false;  // arrived while no frame ran (a paused window): before `frame`
    InputEvent::Kind kind = InputEvent::Kind::Down;
    glm::vec2 position{0.0f};
    NavKey key = NavKey::Tab;  // for Key
};

struct InputRecording {
    long frames = 0;                   // frames the run played
    std::vector<RecordedInput> events;  // in the order they arrived
    std::vector<float> frameDts;       // empty, or one real length per frame
};

// Listens to Input for as long as it lives. The program calls BeginFrame/EndFrame around each
// engine frame, so every event knows its frame.
class InputRecorder {
public:
    InputRecorder();
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // `dt` is the real length the frame is given; kept only when `keepDt`.
    void BeginFrame(float dt, bool keepDt);
    void EndFrame();
    const InputRecording& recording() const { return _recording; }

private:
    InputRecording _recording;
    bool _inFrame = false;
};

// Feeds a recording back, muting the devices meanwhile: events that came between frames go in
// before the frame, the others right after the frame's input is reset, where every source fed them.
class InputPlayback {
public:
    explicit InputPlayback(InputRecording recording);
    ~InputPlayback();
    InputPlayback(const InputPlayback&) = delete;
    InputPlayback& operator=(const InputPlayback&) = delete;

    void BeforeFrame(long frame);
    void DeliverFrame(long frame);
    // The recorded length of `frame`, or `fallback` when the recording kept none.
    float FrameDt(long frame, float fallback) const;
    long frames() const { return _recording.frames; }

private:
    void DeliverUpTo(long frame, bool betweenFrames);
    InputRecording _recording;
    std::size_t _next = 0;
};

}  // namespace swish

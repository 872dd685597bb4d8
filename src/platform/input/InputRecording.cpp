#include "platform/input/InputRecording.h"

#include <utility>

#include "platform/input/Input.h"

namespace swish {

InputRecorder::InputRecorder() {
    Input::SetFeedObserver([this](const InputEvent& e) {
        _recording.events.push_back(RecordedInput{_recording.frames, !_inFrame, e.kind, e.position, e.key});
    });
}

InputRecorder::~InputRecorder() { Input::SetFeedObserver(nullptr); }

void InputRecorder::BeginFrame(float dt, bool keepDt) {
    _inFrame = true;
    if (keepDt) _recording.frameDts.push_back(dt);
}

void InputRecorder::EndFrame() {
    _inFrame = false;
    ++_recording.frames;
}

InputPlayback::InputPlayback(InputRecording recording) : _recording(std::move(recording)) { Input::SetMuted(true); }

InputPlayback::~InputPlayback() { Input::SetMuted(false); }

void InputPlayback::BeforeFrame(long frame) { DeliverUpTo(frame, true); }

void InputPlayback::DeliverFrame(long frame) { DeliverUpTo(frame, false); }

void InputPlayback::DeliverUpTo(long frame, bool betweenFrames) {
    // Within a frame the events that came between frames are first in the recording, as they were
    // first to arrive. An overdue event (from a frame already gone) still goes in, in order.
    while (_next < _recording.events.size()) {
        const RecordedInput& e = _recording.events[_next];
        const bool due = betweenFrames ? (e.frame < frame || (e.frame == frame && e.betweenFrames)) : e.frame <= frame;
        if (!due) break;
        Input::FeedUnmuted(InputEvent{0.0, e.kind, e.position, e.key});
        ++_next;
    }
}

float InputPlayback::FrameDt(long frame, float fallback) const {
    if (frame < 0 || static_cast<std::size_t>(frame) >= _recording.frameDts.size()) return fallback;
    return _recording.frameDts[static_cast<std::size_t>(frame)];
}

}  // namespace swish

// Timed input for headless runs and tests. One event a line:
//   TIME down X Y | TIME move X Y | TIME up X Y | TIME back | TIME key NAME
// TIME is seconds of unscaled game time since start (so a paused match can still be clicked),
// X and Y pixels from the bottom-left. NAME is a menu key (Tab, Shift+Tab, Return, Space, Up,
// Down, Left, Right, Pause) or Escape, the back key. Blank lines and lines starting with # are
// ignored.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputEvent.h"

namespace swish {

class InputScript {
public:
    // A script is typed or generated for one run: anything larger is a mistake (a wrong file).
    static constexpr std::size_t k_MaxBytes = 16u << 20;
    static constexpr std::size_t k_MaxLine = 256;

    // Parses a whole script; on a bad line returns nothing and sets `error` to "line N: …".
    static std::optional<InputScript> Parse(const std::string& text, std::string* error = nullptr);
    static std::optional<InputScript> Load(const std::string& file, std::string* error = nullptr);

    void Add(const InputEvent& e);  // keeps events in time order
    // Feeds every event due by `now` into Input; call once per frame after Input::BeginFrame.
    // At most one press and one release reach the game per frame, so a later press waits a frame;
    // the same for keys, so each key sees the screen the one before it left.
    void Deliver(double now);
    bool finished() const { return _next >= _events.size(); }
    const std::vector<InputEvent>& events() const { return _events; }

private:
    std::vector<InputEvent> _events;
    std::size_t _next = 0;
};

}  // namespace swish

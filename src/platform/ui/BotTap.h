// The computer hand's tap on a marked control, shared by every bot: it thinks while a target shows,
// presses its point, and releases it on the next frame, like a finger; a target that goes away
// while it thinks starts the thinking over.
#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

namespace swish {

class BotTap {
public:
    enum class Step { Idle, Thinking, Pressed, Released };

    // One frame: `choose` names the point to tap now, if any.
    Step Feed(float dt, float thinkSeconds, const std::function<std::optional<glm::vec2>()>& choose);
    int taps() const { return _taps; }

private:
    bool _pressed = false;
    glm::vec2 _at{0.0f};
    float _waited = 0.0f;
    int _taps = 0;
};

}  // namespace swish

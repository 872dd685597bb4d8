/*
 * Turns a target that stays available into pointer input, pressing on one call and releasing on
 * the next.
 */
#include "platform/ui/BotTap.h"

#include "platform/input/Input.h"

namespace swish {

BotTap::Step BotTap::Feed(float dt, float thinkSeconds, const std::function<std::optional<glm::vec2>()>& choose) {
    // The release reuses the pressed point without asking `choose`, so a target that vanished
    // after the press still gets it.
    if (_pressed) {
        Input::FeedPointerUp(_at);
        _pressed = false;
        _waited = 0.0f;
        ++_taps;
        return Step::Released;
    }
    const std::optional<glm::vec2> at = choose();
    if (!at) {
        _waited = 0.0f;
        return Step::Idle;
    }
    _waited += dt;
    if (_waited < thinkSeconds) return Step::Thinking;
    _at = *at;
    Input::FeedPointerDown(_at);
    _pressed = true;
    return Step::Pressed;
}

}  // namespace swish

// One event of the primary pointer, the back key or a menu key, as a script, a recording or a
// device feeds it.
#pragma once

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace swish {

// The keys that move and press the menus' focus, from the keyboard or a gamepad (the back key is
// an event of its own). Pause is a gamepad's Start.
enum class NavKey { Tab, ShiftTab, Return, Space, Up, Down, Left, Right, Pause };

// The names scripts and recordings use: "Tab", "Shift+Tab", "Return", "Space", "Up", "Down",
// "Left", "Right", "Pause".
const char* NavKeyName(NavKey key);
std::optional<NavKey> NavKeyFromName(std::string_view name);

struct InputEvent {
    enum class Kind { Down, Move, Up, Back, Key };
    double time = 0.0;  // when a script delivers it; a recording counts frames instead
    Kind kind = Kind::Down;
    glm::vec2 position{0.0f};
    NavKey key = NavKey::Tab;  // for Key
};

}  // namespace swish

// Menus by keyboard and gamepad: a focus that Tab and Shift+Tab move through the controls a tap
// can reach now in reading order, and the arrows move by direction; Return or Space presses the
// focused control as a tap would. What a tap cannot reach (under a dialog, outside a guide's
// mask, clipped away) cannot be focused, so an open dialog or a lifted control takes the focus; it
// lands on the control the screen marks as its way forward for the computer hand, if any.
// The focus is the event system's selected control; it is shown as a ring around the control once
// a key has been used, and a pointer press hides it again. An arrow past the last entry a list
// shows scrolls the list on, so entries beyond its view come into reach.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/UiDrawList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace swish {

class FocusNavigator {
public:
    enum class Direction { Up, Down, Left, Right };

    // The ring: `gap` outside the control a thin light line, then the orange ring `width` thick,
    // the control's corner radius grown by as much, so it reads on orange controls as on dark.
    static inline glm::vec4 ringColor{0xF2 / 255.0f, 0x8C / 255.0f, 0x28 / 255.0f, 1.0f};
    static inline glm::vec4 ringInnerColor{1.0f, 1.0f, 1.0f, 1.0f};
    static inline float ringWidth = 4.0f;
    static inline float ringInnerWidth = 2.0f;
    static inline float ringGap = 3.0f;

    // The frame's keys; the UI's input hook calls it after the pointer's dispatch.
    static void Process();
    // The control with the shown focus, when the ring shows and the control can still be reached.
    static std::optional<UiControlInfo> Focused();
    static bool ringShown();
    // Adds the ring around the focused control to the frame's list, over everything else.
    static void AppendRing(UiDrawList& list);
    static void ResetState();

    // Indices of `rects` (design pixels, y up) in reading order: rows from the top, each row from
    // the left; rects whose tops lie within half the smaller height of each other share a row.
    static std::vector<std::size_t> ReadingOrder(const std::vector<UiRect>& rects);
    // The rect an arrow from `from` lands on: the nearest whose centre lies past the edge the arrow
    // leaves by, a gap along the arrow counting half as much as one across it; nothing when none
    // lies that way.
    static std::optional<std::size_t> Nearest(const std::vector<UiRect>& rects, std::size_t from, Direction direction);
};

}  // namespace swish

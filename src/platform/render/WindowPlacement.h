// Where the game's window goes on the desktop: the largest window of the game's shape that fits
// a display's usable area (the screen less its panels and docks), title bar and frame included,
// or the place and size it had last time when that still fits one of the displays. Rectangles are
// x, y, width, height in desktop pixels, origin top-left, as windowing systems count them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace swish {

// The frame a window manager puts around the drawn area: top (title bar), left, bottom, right.
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

struct WindowPlacement {
    using Borders = WindowBorders;

    // The largest `shape`-proportioned window whose frame fits inside `usable`, centred in it; its
    // client area (what the game draws) is returned. Never larger than the area, never below 1 px.
    static glm::ivec4 Fit(glm::ivec4 usable, glm::vec2 shape, Borders borders = {});
    // `saved` as it may be opened again: kept when its frame lies wholly in one of the `displays`;
    // else moved into the display it overlaps most, and shrunk to that display (keeping its shape)
    // when bigger; nothing when it overlaps none (a display that is gone) or is degenerate.
    static std::optional<glm::ivec4> Restore(glm::ivec4 saved, const std::vector<glm::ivec4>& displays,
                                             Borders borders = {});

    // The stored form, "x y w h"; anything else reads as nothing.
    static std::string Format(glm::ivec4 r);
    static std::optional<glm::ivec4> Parse(const std::string& text);
};

}  // namespace swish

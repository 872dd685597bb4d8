// The part of the screen a player reads and presses: the canvas less the banner's strip, which
// runs along the bottom in menus and along the top in matches whether or not a banner shows, so a
// screen never moves when one comes or goes.
#pragma once

#include <functional>

#include "platform/ui/RectTransform.h"

namespace swish {

struct SafeArea {
    static constexpr float k_StripHeight = 100.0f;

    // Whether the scene running now is a match (strip at the top); the start-up wiring sets it.
    static inline std::function<bool()> inMatch;
    static bool StripAtTop() { return inMatch && inMatch(); }
    // The strip on the canvas, design pixels, origin bottom-left.
    static UiRect Strip();
    // The canvas less the strip.
    static UiRect Free();
    // How far the free part stands in from the canvas's bottom and top.
    static float BottomInset() { return StripAtTop() ? 0.0f : k_StripHeight; }
    static float TopInset() { return StripAtTop() ? k_StripHeight : 0.0f; }
    // Stretches `rt` over its parent, which covers the canvas, leaving the strip out.
    static void Stretch(RectTransform* rt);
};

}  // namespace swish

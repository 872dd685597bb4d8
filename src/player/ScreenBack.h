// The back key for screens: one press closes one thing. A dialog on top (the dialog manager closes
// it) or a covering native placeholder (the host closes it) takes the press first, and of the
// screens only the first to ask in a frame gets it.
#pragma once

namespace swish {

class ScreenBack {
public:
    // True once per frame while the back key was pressed and nothing above the screens took it.
    static bool TakeBack();
    // Remembers, at the end of a frame, whether a dialog or a native placeholder covers the
    // screens; the next frame's press belongs to them. Screens call it from LateUpdate.
    static void Record();
    // A dialog or a native placeholder covers the screens now.
    static bool Covered();
    // Windows over the screens that are not dialogs (the prop store) take the back key themselves:
    // while one is open the screens below leave it alone.
    static inline int overlays = 0;
};

}  // namespace swish

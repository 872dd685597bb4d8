// The report's "ui" section: the scene's top-most screen, the dialogs showing and every control a
// tap can reach, in design pixels with the origin bottom-left, so that outside checks and tests
// can tap a control at the centre of its rect.
#pragma once

namespace swish {

class UiReport {
public:
    // Adds the section for the rest of the run (again: replaces it).
    static void Register();
};

}  // namespace swish

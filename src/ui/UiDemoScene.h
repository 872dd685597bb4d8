// The "ui-demo" scene: every widget, dialog and effect of the UI on one screen, for screenshots and
// as a worked example for whoever builds the game's screens. Start it with `swish --scene ui-demo`.
#pragma once

namespace swish {

void RegisterUiDemoScene();

}  // namespace swish

// Runs the game: sets up the engine and its services, registers the content, loops until quit or
// the frame limit, and writes the report.
#pragma once

#include <functional>
#include <string>

#include "app/Options.h"

namespace swish {

int RunGame(const Options& options);
// The same run with `beforeFrame` called ahead of every frame (with the frames played so far): a
// test in this process acts on the running game there, pushing the window library's events as a
// device would.
int RunGame(const Options& options, const std::function<void(long frame)>& beforeFrame);
// The scenes --scene knows and the ways to play --mode knows, as lines for --help.
std::string KnownScenesAndModes();

}  // namespace swish

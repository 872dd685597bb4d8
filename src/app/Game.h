// Runs the game: sets up the engine and its services, registers the content, loops until quit or
// the frame limit, and writes the report.
#pragma once

#include <string>

#include "app/Options.h"

namespace swish {

int RunGame(const Options& options);
// The scenes --scene knows and the ways to play --mode knows, as lines for --help.
std::string KnownScenesAndModes();

}  // namespace swish

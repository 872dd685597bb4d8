// Runs the game: sets up the engine and its services, registers the content, loops until quit or
// the frame limit, and writes the report.
#pragma once

#include "app/Options.h"

namespace swish {

int RunGame(const Options& options);

}  // namespace swish

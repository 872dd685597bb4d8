// Whether anything shows the frames the engine makes. A headless run has no window: pictures that
// exist only to be looked at (a texture repainted when a number on it changes) can wait until
// someone looks. Shown by default, for the tools and tests that read what would be drawn.
#pragma once

namespace swish {

void SetFramesShown(bool shown);
bool FramesShown();

}  // namespace swish

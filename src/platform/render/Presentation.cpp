/*
 * Keeps one process-wide flag, true until SetFramesShown changes it, without locking.
 */
#include "platform/render/Presentation.h"

namespace swish {

namespace {
bool s_framesShown = true;
}  // namespace

void SetFramesShown(bool shown) { s_framesShown = shown; }
bool FramesShown() { return s_framesShown; }

}  // namespace swish

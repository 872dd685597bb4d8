#include "player/ScreenBack.h"

#include "platform/input/Input.h"
#include "platform/native/DesktopHost.h"
#include "platform/native/Native.h"
#include "platform/runtime/Time.h"
#include "ui/PopDialogManager.h"

namespace swish {

namespace {
long g_recordedFrame = -1;
bool g_coveredAtRecord = false;
long g_takenFrame = -1;
}  // namespace

bool ScreenBack::Covered() {
    if (PopDialogManager::share && PopDialogManager::share->HasDialog()) return true;
    if (auto* host = dynamic_cast<DesktopHost*>(&Native::Host())) return host->covering();
    return false;
}

void ScreenBack::Record() {
    if (g_recordedFrame == Time::frameCount) return;
    g_recordedFrame = Time::frameCount;
    g_coveredAtRecord = Covered();
}

bool ScreenBack::TakeBack() {
    if (!Input::backKeyDown() || g_takenFrame == Time::frameCount) return false;
    // What covered the screens at the end of the last frame takes this press, even when it has
    // already closed itself earlier in this frame.
    const bool coveredBefore = g_recordedFrame == Time::frameCount - 1 && g_coveredAtRecord;
    if (coveredBefore || Covered()) return false;
    g_takenFrame = Time::frameCount;
    return true;
}

}  // namespace swish

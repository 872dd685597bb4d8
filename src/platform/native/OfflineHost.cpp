/*
 * Answers video and banner checks with "false" through the message queue and ignores other calls.
 */
#include "platform/native/OfflineHost.h"

namespace swish {

void OfflineHost::Call(const std::string& method, const NativeArgs&) {
    if (method == "checkHasVideo") Native::Post("OnMessageCheckVideo", "false");
    else if (method == "checkHasBanner") Native::Post("OnMessageCheckBanner", "false");
}

}  // namespace swish

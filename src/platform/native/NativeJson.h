// Host call arguments as JSON, for the desktop host's call log and the run report.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/native/Native.h"

namespace swish {

nlohmann::ordered_json NativeArgToJson(const NativeArg& arg);
nlohmann::ordered_json NativeArgsToJson(const NativeArgs& args);

}  // namespace swish

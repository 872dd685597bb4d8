// A --script file: any bytes give a script or a short message, never a crash or a huge message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input/InputScript.h"

using namespace swish;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = InputScript::Parse(text, &error);
    if (!script && error.size() > 400) std::abort();
    if (script)
        for (std::size_t i = 1; i < script->events().size(); ++i)
            if (script->events()[i - 1].time > script->events()[i].time) std::abort();
    return 0;
}

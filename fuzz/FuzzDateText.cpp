// Stored dates: any text reads as a moment or as absent, and a moment read back from its own text
// is the same moment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/clock/Clock.h"

using namespace swish;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto moment = DateText::Parse(text);
    if (!moment) return 0;
    const auto again = DateText::Parse(DateText::Format(*moment));
    if (!again) std::abort();
    // The repeated autumn hour has two readings; the text names the hour, which must survive.
    if (DateText::Format(*again) != DateText::Format(*moment)) std::abort();
    return 0;
}

// The statistics server's check-in answer: any body gives an account number in range or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridge/GameDataStatistics.h"

using namespace swish;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto account = GameDataStatistics::ReadCheckInAnswer(text, &why);
    if (account && *account <= 0) std::abort();
    if (!account && why.empty()) std::abort();
    return 0;
}

#include "platform/runtime/MemoryUse.h"

#include <fstream>
#include <sstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace swish {

MemoryUse MemoryUse::Now() {
    MemoryUse use;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string name;
        long kib = 0;
        if (!(fields >> name >> kib)) continue;
        if (name == "VmRSS:") use.residentKiB = kib;
        if (name == "VmHWM:") use.peakResidentKiB = kib;
    }
#if defined(__GLIBC__)
    // Small blocks from the arenas plus the large ones mapped on their own.
    const struct mallinfo2 info = mallinfo2();
    use.heapKiB = static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
    return use;
}

}  // namespace swish

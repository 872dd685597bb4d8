#include "platform/runtime/MemoryUse.h"

#include <fstream>
#include <sstream>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SWISH_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SWISH_ADDRESS_SANITIZER 1
#endif

#if defined(SWISH_ADDRESS_SANITIZER)
#include <cstddef>
// The sanitizer runtime's own count (not every compiler ships its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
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
#if defined(SWISH_ADDRESS_SANITIZER)
    // The sanitizer's allocator serves every block; the C library's own heap stays empty.
    use.heapKiB = static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__)
    // Small blocks from the arenas plus the large ones mapped on their own.
    const struct mallinfo2 info = mallinfo2();
    use.heapKiB = static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
    return use;
}

}  // namespace swish

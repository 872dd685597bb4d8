#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures and sound buffers of a few megabytes come and go with every court. By default the
    // allocator raises its threshold for handing such blocks straight back to the system after the
    // first one is freed, so the next court's pictures land in the heap and stay resident after
    // they are gone; a fixed threshold keeps them returnable.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    std::string error;
    auto options = swish::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "swish: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(swish::UsageText(), stdout);
        std::fputs(swish::KnownScenesAndModes().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(swish::VersionText(*options).c_str(), stdout);
        return 0;
    }
    return swish::RunGame(*options);
}

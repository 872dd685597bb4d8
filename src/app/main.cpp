#include <cstdio>

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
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

// A picture in memory (RGBA8, rows top to bottom). The renderer uploads it as a texture and
// uploads it again whenever `version` changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace swish {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
    std::uint64_t id = NextId();     // identity for the renderer's texture cache
    std::uint32_t version = 0;       // bump after changing pixels

    static std::uint64_t NextId() {
        static std::uint64_t next = 0;
        return ++next;
    }
};

}  // namespace swish

// A picture in memory (rows top to bottom): RGBA8, or a coverage mask of one byte per pixel that
// draws as white with that coverage as alpha (glyph pages: a quarter of the memory, here and in
// the driver). The renderer uploads it as a texture and uploads it again whenever `version`
// changes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace swish {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;                // 4: RGBA; 1: coverage only
    std::vector<std::uint8_t> rgba;  // width * height * channels
    std::uint64_t id = NextId();     // identity for the renderer's texture cache
    std::uint32_t version = 0;       // bump after changing pixels
    // Nothing reads or changes the pixels once the renderer has them (painted art): it empties
    // `rgba` after the upload, so the picture is kept once, by the driver.
    bool uploadOnly = false;
    // A picture that is only its size until someone wants its pixels (art made while no window
    // shows anything, which may never be drawn): EnsurePixels fills `rgba` through it, once.
    std::function<void(Image&)> painter;

    std::size_t ByteCount() const {
        return width > 0 && height > 0 ? static_cast<std::size_t>(width) * height * channels : 0;
    }
    // Whether the pixels are still to be made.
    bool pixelsPending() const;
    // Makes the pixels of a picture painted on demand (on whichever thread asks first; the
    // others wait for it). Nothing to do for any other picture.
    void EnsurePixels() const;

    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }
};

}  // namespace swish

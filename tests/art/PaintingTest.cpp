// Painting a picture from a function of the pixel, whatever its size: a big picture is painted in
// bands on several threads, and every pixel must still be the function's value at its own centre.
#include <gtest/gtest.h>

#include <cmath>

#include "art/Painting.h"

namespace swish {
namespace {

TEST(Painting, EveryPixelIsTheFunctionAtItsCentreAtAnySize) {
    // The colour encodes the pixel's own row and column, so a band painted in the wrong place or
    // twice, or a row left out, shows.
    const auto fn = [](float u, float v) { return glm::vec4(u, v, std::fmod(u * 7.0f + v * 13.0f, 1.0f), 1.0f); };
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1, 1}, Size{17, 3}, Size{256, 128}, Size{768, 1024}, Size{1000, 67}, Size{3, 2000}}) {
        const auto img = art::Paint(s.w, s.h, fn);
        ASSERT_EQ(img->width, s.w);
        ASSERT_EQ(img->height, s.h);
        ASSERT_EQ(img->rgba.size(), static_cast<std::size_t>(s.w) * s.h * 4);
        int wrong = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const glm::vec4 c = glm::clamp(fn((x + 0.5f) / s.w, (y + 0.5f) / s.h), 0.0f, 1.0f);
                const std::uint8_t* p = img->rgba.data() + (static_cast<std::size_t>(y) * s.w + x) * 4;
                for (int k = 0; k < 4; ++k)
                    if (p[k] != static_cast<std::uint8_t>(std::lround(c[k] * 255.0f))) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << s.w << " x " << s.h;
    }
}

}  // namespace
}  // namespace swish

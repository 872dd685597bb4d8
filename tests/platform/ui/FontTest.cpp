#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Font.h"

namespace swish {
namespace {

TEST(RasteriseGlyph, DrawsOneGlyphScaledToTheAskedHeight) {
    const auto small = RasteriseGlyph(FontStyle::Regular, 'H', 20.0f);
    const auto large = RasteriseGlyph(FontStyle::Regular, 'H', 80.0f);
    ASSERT_TRUE(small && large);
    ASSERT_GT(small->width, 0);
    ASSERT_EQ(small->coverage.size(), static_cast<std::size_t>(small->width) * small->height);
    EXPECT_EQ(*std::max_element(small->coverage.begin(), small->coverage.end()), 255) << "the stems are solid";
    EXPECT_NEAR(static_cast<float>(large->height) / small->height, 4.0f, 0.5f);
    // An H is symmetric: its left and right columns carry the same ink.
    int left = 0, right = 0;
    for (int y = 0; y < large->height; ++y) {
        left += large->coverage[static_cast<std::size_t>(y) * large->width + 1];
        right += large->coverage[static_cast<std::size_t>(y) * large->width + large->width - 2];
    }
    EXPECT_NEAR(left, right, left / 10 + 1);

    const auto space = RasteriseGlyph(FontStyle::Regular, ' ', 40.0f);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->width, 0);
    EXPECT_TRUE(space->coverage.empty());
    EXPECT_FALSE(RasteriseGlyph(FontStyle::Regular, 'H', 0.0f));
}

TEST(RasteriseGlyph, AFontThatCannotBeReadGivesNone) {
    FontAtlas::SetFontFile(FontStyle::Bold, "/nonexistent/font.ttf");
    EXPECT_FALSE(RasteriseGlyph(FontStyle::Bold, 'H', 40.0f));
    FontAtlas::SetFontFile(FontStyle::Bold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_TRUE(RasteriseGlyph(FontStyle::Bold, 'H', 40.0f));
}

}  // namespace
}  // namespace swish

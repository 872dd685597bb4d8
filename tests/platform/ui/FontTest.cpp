#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/Font.h"
#include "support/TempDir.h"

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

// What stands where a font should be is read only as a plain file of a font's size: a FIFO gives
// none without waiting for a writer, a folder none, a file beyond 64 MiB none without being read.
TEST(RasteriseGlyph, OnlyAPlainFileOfAFontsSizeIsRead) {
    test::TempDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo.ttf").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "folder.ttf");
    std::ofstream(dir / "huge.ttf").close();
    std::filesystem::resize_file(dir / "huge.ttf", (64u << 20) + 1);
    for (const char* name : {"fifo.ttf", "folder.ttf", "huge.ttf"}) {
        SCOPED_TRACE(name);
        FontAtlas::SetFontFile(FontStyle::Bold, (dir / name).string());
        EXPECT_FALSE(RasteriseGlyph(FontStyle::Bold, 'H', 40.0f));
    }
    FontAtlas::SetFontFile(FontStyle::Bold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_TRUE(RasteriseGlyph(FontStyle::Bold, 'H', 40.0f));
}

// Glyphs of every face and size go to shared one-byte coverage pages, each glyph's box holding
// exactly the coverage the face draws for it.
TEST(FontAtlas, GlyphsOfEverySizeShareCoveragePages) {
    const Glyph& small = FontAtlas::Get(FontStyle::Regular, 17).GetGlyph('H');
    const Glyph& large = FontAtlas::Get(FontStyle::Bold, 61).GetGlyph('H');
    ASSERT_TRUE(small.page && large.page);
    EXPECT_EQ(small.page, large.page) << "one page while there is room";
    const Image& page = *small.page;
    EXPECT_EQ(page.channels, 1);
    ASSERT_EQ(page.rgba.size(), static_cast<std::size_t>(page.width) * page.height);

    const glm::ivec2 at{static_cast<int>(std::lround(large.uv.x * page.width)), static_cast<int>(std::lround(large.uv.y * page.height))};
    const glm::ivec2 size{static_cast<int>(large.size.x), static_cast<int>(large.size.y)};
    EXPECT_EQ(static_cast<int>(std::lround((large.uv.z - large.uv.x) * page.width)), size.x);
    int ink = 0, solid = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const std::uint8_t c = page.rgba[static_cast<std::size_t>(at.y + y) * page.width + at.x + x];
            ink += c > 0;
            solid += c == 255;
        }
    EXPECT_GT(solid, size.y * 2) << "the two stems of the H";
    EXPECT_LT(ink, size.x * size.y) << "and the open space between them";
    // The row above and the column left of the box are padding, never another glyph's ink.
    for (int x = -1; x <= size.x; ++x) EXPECT_EQ(page.rgba[static_cast<std::size_t>(at.y - 1) * page.width + at.x + x], 0);
    for (int y = 0; y < size.y; ++y) EXPECT_EQ(page.rgba[static_cast<std::size_t>(at.y + y) * page.width + at.x - 1], 0);

    // Filling a page opens the next one; the glyphs on the first stay where they were.
    const std::size_t pages = FontAtlas::PageCount();
    for (std::uint32_t cp = 0x4E00; FontAtlas::PageCount() == pages && cp < 0x4E00 + 4000; ++cp)
        FontAtlas::Get(FontStyle::Regular, 90).GetGlyph(cp);
    EXPECT_EQ(FontAtlas::PageCount(), pages + 1);
    EXPECT_EQ(&FontAtlas::Get(FontStyle::Regular, 17).GetGlyph('H'), &small);
    EXPECT_EQ(FontAtlas::Get(FontStyle::Regular, 17).GetGlyph('H').page, small.page);
}

}  // namespace
}  // namespace swish

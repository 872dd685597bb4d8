// Pictures for the UI made in code: icons drawn from the icon font, rounded panels with clean
// edges, and the sprites the screens look up by name.
#include <gtest/gtest.h>

#include "art/UiArt.h"
#include "platform/ui/Sprite.h"

namespace swish {
namespace {

// Checks pictures built in code by sampling their bytes at chosen points. AlphaAt reads the fourth
// byte of a four-byte pixel and scales it to 0 … 1, so clear and solid compare exactly; y counts
// from the first row, and x and y must lie inside the picture. Sprites have to be registered
// before they are looked up by name.
float AlphaAt(const Image& img, int x, int y) { return img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3] / 255.0f; }

TEST(UiArtTest, IconsAreTheFontsGlyphsCentred) {
    const auto star = art::IconPicture(0xF005, 64);
    ASSERT_EQ(star->width, 64);
    ASSERT_EQ(star->height, 64);
    EXPECT_GT(AlphaAt(*star, 32, 32), 0.9f) << "the star's centre is filled";
    EXPECT_EQ(AlphaAt(*star, 0, 0), 0.0f) << "the corners are clear";
    const auto blank = art::IconPicture(0x20, 64);  // a space has no ink
    EXPECT_EQ(blank->width, 64);
    float ink = 0.0f;
    // Sums the whole picture, so one faint pixel anywhere fails it.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ink += AlphaAt(*blank, x, y);
    EXPECT_EQ(ink, 0.0f);
}

TEST(UiArtTest, RoundedPanelsHaveRoundCornersAndAnOutline) {
    // With a radius of 20 the corner's arc is centred at (20, 20), and pixel (1, 1) lies about 26
    // from there, so it is outside.
    const auto panel = art::RoundedPanelPicture(100, 60, 20.0f, {0, 0, 1, 1}, {1, 1, 1, 1}, 2.0f);
    EXPECT_EQ(AlphaAt(*panel, 1, 1), 0.0f) << "outside the rounded corner";
    EXPECT_EQ(AlphaAt(*panel, 50, 30), 1.0f);
    const std::uint8_t* centre = panel->rgba.data() + (30 * 100 + 50) * 4;
    EXPECT_EQ(centre[2], 255);
    EXPECT_EQ(centre[0], 0) << "filled with the fill";
    const std::uint8_t* edge = panel->rgba.data() + (30 * 100 + 0) * 4;
    EXPECT_GT(edge[0], 200) << "outlined";
}

TEST(UiArtTest, SpritesForBallsCourtsAndIconsAreRegistered) {
    art::RegisterArtSprites();
    for (const char* name : {"Sprite/Ball_1", "Sprite/Ball_20", "Court_S1", "Court_S5", "Icon/Coin", "Icon/Lock", "Panel/Rounded"}) {
        const Sprite s = Sprites::Find(name);
        ASSERT_TRUE(s) << name;
        EXPECT_GT(s.size.x, 0.0f) << name;
    }
    const Sprite ball = Sprites::Find("Sprite/Ball_1");
    EXPECT_EQ(AlphaAt(*ball.texture, 64, 64), 1.0f) << "the ball fills its centre";
    EXPECT_EQ(AlphaAt(*ball.texture, 2, 2), 0.0f) << "and is round";
}

}  // namespace
}  // namespace swish

// The treasure chest painted in code: a solid chest on a clear background, its lid and body
// meeting where the box screen puts them, and the opened chest lit from inside.
#include <gtest/gtest.h>

#include <cstdlib>

#include "art/ChestArt.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Sprite.h"

namespace swish {
namespace {

glm::vec4 At(const Image& img, int x, int y) {
    const std::uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Share of the picture's pixels that are fully covered.
float Solid(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += At(img, x, y).a > 0.99f;
    return static_cast<float>(n) / static_cast<float>(img.width * img.height);
}

bool Goldish(glm::vec4 c) { return c.r > 0.6f && c.g > 0.4f && c.b < 0.45f && c.r > c.b + 0.3f; }

TEST(ChestArt, EachPartIsASolidChestShapeOnAClearGround) {
    const struct {
        art::ChestPart part;
        int w, h;
        float minSolid;
    } parts[] = {{art::ChestPart::Body, 264, 144, 0.8f},
                 {art::ChestPart::Lid, 284, 84, 0.45f},
                 {art::ChestPart::Closed, 160, 140, 0.55f},
                 {art::ChestPart::Opened, 160, 150, 0.45f}};
    for (const auto& p : parts) {
        const auto img = art::ChestPicture(p.part, p.w, p.h);
        ASSERT_EQ(img->width, p.w);
        ASSERT_EQ(img->height, p.h);
        EXPECT_GT(Solid(*img), p.minSolid) << static_cast<int>(p.part);
        EXPECT_LT(At(*img, 0, 0).a, 0.05f) << "the corners stay clear " << static_cast<int>(p.part);
        EXPECT_LT(At(*img, p.w - 1, 0).a, 0.05f) << static_cast<int>(p.part);
        if (const char* dir = std::getenv("SWISH_ART_OUT"))
            WritePng(*img, std::string(dir) + "/chest_" + std::to_string(static_cast<int>(p.part)) + ".png");
    }
    // The body's gold: its rim at the bottom edge and the lock plate at the front.
    const auto body = art::ChestPicture(art::ChestPart::Body, 264, 144);
    EXPECT_TRUE(Goldish(At(*body, 132, 140))) << "the rim";
    EXPECT_TRUE(Goldish(At(*body, 132, 20))) << "the lock plate";
    const glm::vec4 wood = At(*body, 70, 80);
    EXPECT_FALSE(Goldish(wood)) << "the planks between the bands";
    EXPECT_GT(wood.r, wood.b + 0.2f) << "are brown";
}

TEST(ChestArt, TheOpenedChestGlowsWhereTheClosedOneHasItsLid) {
    const auto closed = art::ChestPicture(art::ChestPart::Closed, 160, 150);
    const auto opened = art::ChestPicture(art::ChestPart::Opened, 160, 150);
    // Just above the body's front edge: the closed chest shows its wooden lid, the opened one its
    // heap of gold and the light.
    const glm::vec4 lid = At(*closed, 60, 45), inside = At(*opened, 60, 60);
    EXPECT_GT(inside.r + inside.g, lid.r + lid.g + 0.4f);
}

TEST(ChestArt, SpritesAreRegisteredOnce) {
    art::RegisterChestSprites();
    for (const char* name : {"Chest/Body", "Chest/Lid", "Chest/Closed", "Chest/Opened", "Fx/Glow", "Fx/Sparkle"}) {
        const Sprite s = Sprites::Find(name);
        ASSERT_TRUE(s) << name;
        EXPECT_GT(s.size.x, 0.0f) << name;
    }
    const Sprite glow = Sprites::Find("Fx/Glow");
    EXPECT_GT(At(*glow.texture, 64, 64).a, 0.9f) << "bright at its heart";
    EXPECT_LT(At(*glow.texture, 2, 64).a, 0.05f) << "gone at its edge";
}

}  // namespace
}  // namespace swish

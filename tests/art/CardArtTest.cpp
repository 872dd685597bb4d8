// The menus' pictures painted in code: every card a full picture with rounded corners and its own
// subject, the item icons solid shapes on a clear ground in their currencies' colours, a badge
// for each kind of achievement unlike every other, and the journey page's path through its levels.
#include <gtest/gtest.h>

#include <set>

#include "art/CardArt.h"
#include "platform/ui/Sprite.h"

namespace swish {
namespace {

// Pixels lie row by row from the top, four bytes each, and come back scaled to 0..1. There is no
// bounds check, so callers keep x and y inside the picture.
glm::vec4 At(const Image& img, int x, int y) {
    const std::uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Has the pixels filled in before At indexes into them, and hands the picture back so the call can
// wrap a maker directly.
std::shared_ptr<Image> Painted(std::shared_ptr<Image> img) {
    img->EnsurePixels();
    return img;
}

// How far apart two pictures of one size are: the mean difference of their pixels.
float Difference(const Image& a, const Image& b) {
    // Runs over the size of `a`, so `b` must be at least as large. The sum is a double because
    // many small steps are added up.
    double sum = 0.0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const glm::vec4 d = glm::abs(At(a, x, y) - At(b, x, y));
            sum += d.r + d.g + d.b + d.a;
        }
    // Averages over the four channels too: opaque black against opaque white gives 0.75, not 1,
    // because their alphas agree.
    return static_cast<float>(sum / (a.width * a.height * 4.0));
}

TEST(CardArt, EveryCardIsAFullPictureWithRoundedCornersAndItsOwnSubject) {
    std::vector<std::shared_ptr<Image>> cards;
    std::set<std::string> names;
    // The cast relies on the kinds being numbered from 0 without gaps up to the count.
    for (int i = 0; i < art::k_CardKindCount; ++i) {
        const auto kind = static_cast<art::CardKind>(i);
        auto card = Painted(art::CardPicture(kind, 160, 100));
        ASSERT_EQ(card->width, 160);
        ASSERT_EQ(card->height, 100);
        ASSERT_EQ(card->rgba.size(), card->ByteCount());
        EXPECT_LT(At(*card, 0, 0).a, 0.05f) << "a corner is cut round: " << i;
        EXPECT_GT(At(*card, 80, 50).a, 0.99f) << i;
        // Two pixels below the middle of the top edge the card is already solid, so the rounding
        // is confined to the corners.
        EXPECT_GT(At(*card, 80, 2).a, 0.99f) << i;
        // Each card is held against those before it, which covers every pair once.
        for (const auto& other : cards) EXPECT_GT(Difference(*card, *other), 0.02f) << "card " << i << " is like an earlier one";
        cards.push_back(card);
        names.insert(art::CardSpriteName(kind));
    }
    // A set drops repeated names, so a full count means no two kinds share a sprite.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(art::k_CardKindCount));
    EXPECT_EQ(art::CardSpriteName(art::CardKind::TimeAttack), "Card/TIME_ATTACK");
}

TEST(CardArt, ItemIconsAreSolidShapesOnAClearGroundInTheirColours) {
    // Each colour test is a loose range, not an exact value, so shading within an icon is allowed.
    // The lambdas capture nothing and so fit a plain function pointer.
    const struct {
        art::ItemIconKind kind;
        const char* name;
        bool (*colour)(glm::vec4);
    } icons[] = {
        {art::ItemIconKind::Coin, "Item/Coin", [](glm::vec4 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.6f; }},
        {art::ItemIconKind::Gift, "Item/Gift", [](glm::vec4 c) { return c.r > 0.8f && c.b < 0.4f; }},
        {art::ItemIconKind::Energy, "Item/Energy", [](glm::vec4 c) { return c.g > 0.7f && c.g > c.r && c.b < 0.6f; }},
        {art::ItemIconKind::Chest, "Item/Chest", [](glm::vec4 c) { return c.r > c.b; }},
    };
    for (const auto& i : icons) {
        auto img = Painted(art::ItemIconPicture(i.kind, 96));
        ASSERT_EQ(img->rgba.size(), img->ByteCount()) << i.name;
        EXPECT_LT(At(*img, 1, 1).a, 0.05f) << i.name;
        EXPECT_LT(At(*img, 94, 1).a, 0.05f) << i.name;
        int solid = 0, coloured = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                const glm::vec4 c = At(*img, x, y);
                // Leaves out the soft edge pixels, whose partial cover says little about the shape
                // or its colour.
                if (c.a > 0.99f) {
                    ++solid;
                    coloured += i.colour(c);
                }
            }
        // At least a fifth of the 9216 pixels must be solid, so more than 1843, and over a third
        // of those in the icon's own colour; the rest may be outlines or highlights.
        EXPECT_GT(solid, 96 * 96 / 5) << i.name;
        EXPECT_GT(coloured, solid / 3) << i.name;
        EXPECT_EQ(art::ItemIconSpriteName(i.kind), i.name);
    }
}

// Badges are numbered rather than named by an enum. They are held to a wider difference than the
// cards, 0.04 against 0.02.
TEST(CardArt, EachKindOfAchievementHasABadgeUnlikeEveryOther) {
    std::vector<std::shared_ptr<Image>> badges;
    for (int t = 0; t < art::k_BadgeCount; ++t) {
        auto b = Painted(art::AchievementBadgePicture(t, 64));
        EXPECT_LT(At(*b, 0, 0).a, 0.05f) << t;
        EXPECT_GT(At(*b, 32, 32).a, 0.99f) << t;
        for (const auto& other : badges) EXPECT_GT(Difference(*b, *other), 0.04f) << "badges " << t << " and an earlier one";
        badges.push_back(b);
    }
    // A type the game does not know still gets a medal.
    EXPECT_GT(At(*Painted(art::AchievementBadgePicture(99, 64)), 32, 32).a, 0.99f);
}

TEST(CardArt, TheJourneyPageIsItsCourtWithARoadThroughEveryLevel) {
    // Five levels in two rows, in design pixels, with x measured from the page's middle and y
    // upwards from its bottom.
    const std::vector<glm::vec2> nodes = {{-150, 100}, {0, 120}, {150, 100}, {150, 300}, {0, 320}};
    auto page = Painted(art::JourneyPagePicture("S1", nodes, 640, 420, 0.5f));
    // The last argument scales the picture: 640 by 420 at 0.5 is 320 by 210.
    ASSERT_EQ(page->width, 320);
    ASSERT_EQ(page->height, 210);
    // Design pixels from the page's bottom centre to the picture's pixels.
    const auto pixel = [&](glm::vec2 p) { return At(*page, static_cast<int>((p.x + 320) * 0.5f), static_cast<int>((420 - p.y) * 0.5f)); };
    // The point (75, 110) lies halfway between the second and third levels and falls on pixel
    // (197, 155); (-60, 220) lies between the two rows, off the road.
    const glm::vec4 road = pixel({75, 110}), pad = pixel(nodes[1]), floor = pixel({-60, 220});
    // The three channels add up to at most 3, so 2.2 asks for a light colour and 1.8 for a clearly
    // darker one.
    EXPECT_GT(road.r + road.g + road.b, 2.2f) << "the road between two levels is light";
    EXPECT_GT(pad.r + pad.g + pad.b, 2.2f);
    EXPECT_LT(floor.r + floor.g + floor.b, 1.8f) << "away from the road, the court's floor";
    EXPECT_GT(floor.b, floor.r) << "the schoolyard's blue asphalt";
    // Another court, another page.
    EXPECT_GT(Difference(*page, *Painted(art::JourneyPagePicture("S5", nodes, 640, 420, 0.5f))), 0.05f);
}

TEST(CardArt, ThePicturesAreUiSprites) {
    // The names are looked up after this call, which enters them; the list takes samples from the
    // cards, the items and both ends of the badges.
    art::RegisterCardSprites();
    for (const char* name : {"Card/Journey", "Card/Arcade", "Card/NOT_MISS", "Item/Coin", "Item/Energy", "Badge/0", "Badge/9"})
        EXPECT_TRUE(Sprites::Has(name)) << name;
}

}  // namespace
}  // namespace swish

// Pictures kept between runs: a warm cache gives back the very pixels painted before without
// painting, and a file that is not exactly the picture asked for is never trusted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "art/Painting.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Presentation.h"
#include "platform/ui/Sprite.h"

namespace swish {
namespace {

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("swish-pictures-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        PictureCache::SetFolder(_dir / "pictures");
        PictureCache::ResetCounts();
    }
    void TearDown() override {
        PictureCache::SetFolder({});
        std::filesystem::remove_all(_dir);
    }

    // Paints through the cache, counting how often the painting function really ran.
    std::shared_ptr<Image> Paint(const std::string& key, int w, int h, float tone = 0.25f) {
        return art::PaintCached(key, w, h, [&, tone](float u, float v) {
            ++_painted;
            return glm::vec4(u, v, tone, 1.0f);
        });
    }

    std::filesystem::path _dir;
    long _painted = 0;
};

TEST_F(PictureCacheTest, AWarmCacheGivesBackThePaintedPixelsWithoutPainting) {
    const auto first = Paint("floor", 96, 64);
    EXPECT_EQ(_painted, 96 * 64);
    EXPECT_EQ(PictureCache::counts().stored, 1);

    _painted = 0;
    const auto second = Paint("floor", 96, 64);
    EXPECT_EQ(_painted, 0);
    EXPECT_EQ(PictureCache::counts().hits, 1);
    EXPECT_EQ(second->width, 96);
    EXPECT_EQ(second->height, 64);
    EXPECT_EQ(second->rgba, first->rgba);
    EXPECT_NE(second->id, first->id);  // a picture of its own for the renderer

    // Another size or another key is another picture, painted and kept beside the first.
    Paint("floor", 64, 96);
    EXPECT_EQ(_painted, 64 * 96);
    _painted = 0;
    Paint("board", 96, 64);
    EXPECT_EQ(_painted, 96 * 64);
    _painted = 0;
    Paint("floor", 96, 64);
    EXPECT_EQ(_painted, 0);
    // No temporary files are left behind by the writes.
    for (const auto& entry : std::filesystem::directory_iterator(_dir / "pictures"))
        EXPECT_EQ(entry.path().extension(), ".pic") << entry.path();
}

TEST_F(PictureCacheTest, ADamagedOrForeignFileIsIgnoredAndPaintedAfresh) {
    struct Damage {
        const char* name;
        std::function<void(const std::filesystem::path&)> apply;
    };
    auto rewrite = [](const std::filesystem::path& f, const std::function<void(std::string&)>& edit) {
        std::string bytes;
        {
            std::ifstream in(f, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        edit(bytes);
        std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
    };
    const Damage damages[] = {
        {"cut short", [&](const auto& f) { rewrite(f, [](std::string& b) { b.resize(b.size() / 2); }); }},
        {"empty", [&](const auto& f) { rewrite(f, [](std::string& b) { b.clear(); }); }},
        {"one pixel flipped", [&](const auto& f) { rewrite(f, [](std::string& b) { b[b.size() - 7] ^= 0x40; }); }},
        {"longer", [&](const auto& f) { rewrite(f, [](std::string& b) { b += "tail"; }); }},
        {"foreign bytes of the right size", [&](const auto& f) { rewrite(f, [](std::string& b) { b.assign(b.size(), 'x'); }); }},
        {"another key's file in its place", [&](const auto& f) {
             // Same size and a valid file, but painted for another key.
             const auto other = art::PaintCached("floxr", 32, 32, [](float, float) { return glm::vec4(1.0f); });
             (void)other;
             std::filesystem::copy_file(PictureCache::FileFor(art::CacheKey("art", art::k_ArtVersion, "floxr"), 32, 32), f,
                                        std::filesystem::copy_options::overwrite_existing);
         }},
    };
    for (const Damage& d : damages) {
        std::filesystem::remove_all(_dir / "pictures");
        const auto painted = Paint("floor", 32, 32);
        const auto file = PictureCache::FileFor(art::CacheKey("art", art::k_ArtVersion, "floor"), 32, 32);
        ASSERT_TRUE(std::filesystem::exists(file)) << d.name;
        d.apply(file);

        _painted = 0;
        PictureCache::ResetCounts();
        const auto again = Paint("floor", 32, 32);
        EXPECT_EQ(_painted, 32 * 32) << d.name << ": the damaged file was trusted";
        EXPECT_EQ(again->rgba, painted->rgba) << d.name;
        EXPECT_EQ(PictureCache::counts().hits, 0) << d.name;
        EXPECT_EQ(PictureCache::counts().rejected + PictureCache::counts().misses, 1) << d.name;

        // The fresh painting replaced the damaged file.
        _painted = 0;
        Paint("floor", 32, 32);
        EXPECT_EQ(_painted, 0) << d.name;
    }
}

TEST_F(PictureCacheTest, WithoutAFolderNothingIsKept) {
    PictureCache::SetFolder({});
    Paint("floor", 16, 16);
    _painted = 0;
    Paint("floor", 16, 16);
    EXPECT_EQ(_painted, 16 * 16);
    EXPECT_FALSE(std::filesystem::exists(_dir / "pictures"));
}

TEST_F(PictureCacheTest, AFolderThatCannotBeWrittenLeavesThePicturePainted) {
    std::filesystem::create_directories(_dir);
    std::ofstream(_dir / "pictures") << "a file where the folder should be";
    const auto img = Paint("floor", 16, 16);
    EXPECT_EQ(img->width, 16);
    EXPECT_EQ(img->rgba.size(), 16u * 16u * 4u);
    EXPECT_EQ(PictureCache::counts().stored, 0);
}

// Without a window a picture is only its size: nothing is painted, read or written until its
// pixels are wanted, and then they are the very pixels painted at once, from the cache when it
// holds them.
TEST_F(PictureCacheTest, WithoutFramesShownAPictureIsPaintedOnlyWhenItsPixelsAreWanted) {
    struct ShownAgain {
        ~ShownAgain() { SetFramesShown(true); }
    } shownAgain;
    const auto eager = Paint("card", 40, 24, 0.5f);
    ASSERT_EQ(_painted, 40 * 24);
    std::filesystem::remove_all(_dir / "pictures");
    PictureCache::ResetCounts();
    _painted = 0;

    SetFramesShown(false);
    const auto lazy = Paint("card", 40, 24, 0.5f);
    EXPECT_EQ(lazy->width, 40);
    EXPECT_EQ(lazy->height, 24);
    EXPECT_EQ(Sprite::Whole(lazy).size, glm::vec2(40, 24)) << "layout knows the size before any pixel exists";
    EXPECT_TRUE(lazy->pixelsPending());
    EXPECT_TRUE(lazy->rgba.empty());
    EXPECT_EQ(_painted, 0);
    EXPECT_EQ(PictureCache::counts().misses + PictureCache::counts().hits + PictureCache::counts().stored, 0)
        << "the cache is not even looked at";

    lazy->EnsurePixels();
    EXPECT_EQ(_painted, 40 * 24);
    EXPECT_FALSE(lazy->pixelsPending());
    EXPECT_EQ(lazy->rgba, eager->rgba);
    EXPECT_TRUE(lazy->uploadOnly);
    EXPECT_EQ(PictureCache::counts().stored, 1) << "painted on demand, kept like any other";
    lazy->EnsurePixels();
    EXPECT_EQ(_painted, 40 * 24) << "painted once";

    // The next start without a window reads the kept picture when it is wanted.
    _painted = 0;
    const auto again = Paint("card", 40, 24, 0.5f);
    again->EnsurePixels();
    EXPECT_EQ(_painted, 0);
    EXPECT_EQ(again->rgba, eager->rgba);
    EXPECT_EQ(PictureCache::counts().hits, 1);
}

TEST(PictureCacheKey, EveryValueAPictureIsPaintedFromChangesTheKey) {
    const std::string base = art::CacheKey("panel", 24.0f, glm::vec4(0.1f, 0.2f, 0.3f, 0.92f), 8);
    EXPECT_EQ(base, art::CacheKey("panel", 24.0f, glm::vec4(0.1f, 0.2f, 0.3f, 0.92f), 8));
    EXPECT_NE(base, art::CacheKey("panel", 24.5f, glm::vec4(0.1f, 0.2f, 0.3f, 0.92f), 8));
    EXPECT_NE(base, art::CacheKey("panel", 24.0f, glm::vec4(0.1f, 0.2f, 0.3f, 0.9200001f), 8));
    EXPECT_NE(base, art::CacheKey("panel", 24.0f, glm::vec4(0.1f, 0.2f, 0.3f, 0.92f), 9));
    EXPECT_NE(base, art::CacheKey("board", 24.0f, glm::vec4(0.1f, 0.2f, 0.3f, 0.92f), 8));
}

}  // namespace
}  // namespace swish

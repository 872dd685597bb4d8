/*
 * Checks the friends' ranking from three sides: ordering a list by score, turning a list index
 * into a medal and place number, and fetching pictures over HTTP. Sorting and placing are plain
 * calls; downloads are coroutines, so that test gives them an owner object, serves them from a
 * loopback server and steps the engine until they finish.
 */
#include "bridge/FacebookRanking.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <climits>

#include "core/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/runtime/GameObject.h"
#include "support/LocalHttpServer.h"
#include "support/StepUntil.h"

namespace swish {
namespace {

TEST(FacebookRankingTest, HigherScoresComeFirstEvenFarApart) {
    // INT_MAX and INT_MIN stand in one list because a comparison by subtraction would overflow, as
    // in INT_MIN - 10, and misplace Ed.
    std::vector<FacebookUserInfo> list = {
        {"1", "Ann", 10, ""}, {"2", "Bo", INT_MAX, ""}, {"3", "Cy", -5, ""}, {"4", "Di", 300, ""}, {"5", "Ed", INT_MIN, ""}};
    FacebookRanking::Sort(list);
    std::vector<std::string> order;
    for (const auto& f : list) order.push_back(f.name);
    EXPECT_EQ(order, (std::vector<std::string>{"Bo", "Di", "Ann", "Cy", "Ed"}));
}

TEST(FacebookRankingTest, TheFirstThreePlacesHaveMedalsAndEveryPlaceItsNumber) {
    struct Case {
        int index, medal;
        const char* text;
    };
    // Medals stop after index 2 and -1 means none, while the text is the index plus one, so index
    // 10 gives "11".
    const Case cases[] = {{0, 0, "1"}, {1, 1, "2"}, {2, 2, "3"}, {3, -1, "4"}, {10, -1, "11"}};
    for (const auto& c : cases) {
        const RankingPlace p = FacebookRanking::Place(c.index);
        EXPECT_EQ(p.medal, c.medal) << c.index;
        EXPECT_EQ(p.rankingText, c.text);
    }
}

struct Owner : Behaviour {};

TEST(FacebookRankingTest, PicturesAreDownloadedAndFailuresKeepTheDefaultHead) {
    const unsigned char pixels[] = {10, 20, 30, 255};
    std::string png;
    // The encoder may deliver the PNG in pieces, so the callback appends.
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &png, 1, 1, 4, pixels, 4);
    test::LocalHttpServer http;
    http.server.Get("/ann.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    // This answer succeeds as a transfer but cannot be decoded, so it fails at a later point than
    // the missing file.
    http.server.Get("/page", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>", "text/html"); });
    http.Start();
    test::TestEngine t;
    Owner* owner = GameObject::Create("row")->AddComponent<Owner>();
    std::vector<RankingPicture> got;
    auto keep = [&](RankingPicture p) { got.push_back(std::move(p)); };
    LogCapture log;
    owner->StartCoroutine(FacebookRanking::DownloadPicture(http.Url("/ann.png"), keep));
    owner->StartCoroutine(FacebookRanking::DownloadPicture(http.Url("/missing.png"), keep));
    owner->StartCoroutine(FacebookRanking::DownloadPicture(http.Url("/page"), keep));
    ASSERT_TRUE(test::StepUntil(t, [&] { return WebRequests::InFlight() == 0; }));
    // Finished requests still need frames in which their coroutines resume and call keep.
    t.Step(2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].image->width, 1);
    EXPECT_EQ(got[0].image->rgba[1], 20);
    EXPECT_FLOAT_EQ(got[0].pivotX, 0.5f);
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.rfind("error :", 0) == 0 ? 1 : 0;
    EXPECT_EQ(errors, 2);
}

}  // namespace
}  // namespace swish

/*
 * Runs WebRequest against small servers on the local machine and checks form encoding, delivery,
 * kinds of failure, size limits and teardown. Get and Post return at once, and the request
 * finishes as frames are stepped, so tests use StepUntil to run the engine until isDone before
 * reading the result. Server handlers run on another thread and capture test locals by reference;
 * routes and the data they serve are therefore ready before Start.
 */
#include "platform/net/WebRequest.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <chrono>

#include "support/LocalHttpServer.h"
#include "support/StepUntil.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

using test::LocalHttpServer;
using test::StepUntil;
using test::TestEngine;

TEST(WebRequestTest, FormsAreUrlEncoded) {
    struct Case {
        WebRequest::Form form;
        std::string encoded;
    };
    // Encoding works on UTF-8 bytes, so ë becomes the two escapes %C3%AB. A space becomes %20, a
    // literal plus %2B, an empty value keeps its equals sign, and an empty form gives an empty
    // string.
    const Case cases[] = {
        {{{"content", R"({"enter":{"account":7}})"}}, "content=%7B%22enter%22%3A%7B%22account%22%3A7%7D%7D"},
        {{{"a", "x y&z=1"}, {"b", ""}}, "a=x%20y%26z%3D1&b="},
        {{{"name", "Zoë+"}}, "name=Zo%C3%AB%2B"},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WebRequest::EncodeForm(c.form), c.encoded);
}

TEST(WebRequestTest, APostReachesTheServerAndItsAnswerArrivesOnALaterFrame) {
    LocalHttpServer http;
    // Filled in by the handler on the server's thread and read only after the request is done,
    // when the handler has finished with them.
    std::string body, contentType;
    http.server.Post("/index.php", [&](const httplib::Request& req, httplib::Response& res) {
        body = req.body;
        contentType = req.get_header_value("Content-Type");
        res.set_content(R"({"ec":0})", "application/json");
    });
    http.Start();
    TestEngine t;
    int completions = 0;
    // The route above matches the path alone; everything after the question mark is query text.
    auto r = WebRequest::Post(http.Url("/index.php?/app/courtstar/v1"), {{"content", R"({"a":1})"}});
    r->OnComplete([&](WebRequest&) { ++completions; });
    EXPECT_FALSE(r->isDone());  // never inside the call
    ASSERT_TRUE(StepUntil(t, [&] { return r->isDone(); }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), R"({"ec":0})");
    EXPECT_EQ(body, "content=%7B%22a%22%3A1%7D");
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(WebRequests::InFlight(), 0u);
}

TEST(WebRequestTest, FailuresAreReportedByKind) {
    LocalHttpServer http;
    http.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    http.Start();
    struct Case {
        std::string url;
        WebError kind;
    };
    // The kinds follow how far a request gets: nobody listens, the server answers 404, or the URL
    // is refused. The file URL is well formed but still counts as a bad one.
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/", WebError::CouldNotConnect},
        {http.Url("/missing"), WebError::HttpStatus},
        {"file:///etc/passwd", WebError::BadUrl},
        {"not a url at all", WebError::BadUrl},
    };
    TestEngine t;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = WebRequest::Get(c.url);
        // Even a URL that can't be used is reported through isDone like other failures, so callers
        // need one path.
        ASSERT_TRUE(StepUntil(t, [&] { return r->isDone(); }));
        EXPECT_EQ(r->errorKind(), c.kind);
        EXPECT_NE(r->error(), "");
        // Lines of that file usually start with a user name such as "root:", so this shows that no
        // local file was read into the body.
        EXPECT_EQ(r->text().find("root:"), std::string::npos);
    }
}

// The frame loop keeps its pace while a server holds a request open: frames keep coming, none
// waits on the network, and the request ends at its own time limit.
TEST(WebRequestTest, AHangingServerNeverHoldsUpAFrame) {
    test::SilentPort silent;
    TestEngine t;
    // The second time is the limit for the whole request, 0.8 s.
    auto r = WebRequest::Post(silent.Url("/"), {{"content", "{}"}}, {0.5, 0.8});
    long frames = 0;
    double slowest = 0.0;
    // The condition steps the engine itself so that it can time the frame, and checks isDone first
    // so that no frame is timed after the end.
    ASSERT_TRUE(StepUntil(t, [&] {
        if (r->isDone()) return true;
        const auto start = std::chrono::steady_clock::now();
        t.Step();
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++frames;
        return false;
    }));
    EXPECT_EQ(r->errorKind(), WebError::TimedOut);
    EXPECT_GT(frames, 10);
    EXPECT_LT(slowest, 0.25);  // a blocking transfer would stall one frame for the whole 0.8 s
}

TEST(WebRequestTest, PicturesAreDecodedAndOtherBodiesAreNot) {
    // A 2 x 1 picture: red, then blue.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::string png;
    // The writer takes a plain C function pointer, so the lambda captures nothing and gets the
    // string through ctx. The last argument is the row stride: 2 pixels of 4 bytes make 8.
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &png, 2, 1, 4, pixels, 8);
    LocalHttpServer http;
    http.server.Get("/head.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    http.server.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    http.Start();
    TestEngine t;
    auto pic = WebRequest::Get(http.Url("/head.png"));
    auto text = WebRequest::Get(http.Url("/text"));
    ASSERT_TRUE(StepUntil(t, [&] { return pic->isDone() && text->isDone(); }));
    const auto image = pic->picture();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    // Comparing all eight bytes covers the order of channels and pixels as well as the alpha.
    EXPECT_EQ(std::vector<std::uint8_t>(image->rgba.begin(), image->rgba.end()),
              std::vector<std::uint8_t>(std::begin(pixels), std::end(pixels)));
    EXPECT_FALSE(text->picture().has_value());
}

// An answer larger than the request allows ends the transfer without keeping it, whether the
// server announces its length or streams without one; a picture whose header claims a huge size
// is not decoded.
TEST(WebRequestTest, BodiesBeyondTheirLimitAndHugePicturesAreRefused) {
    // The answers outlive the server, whose thread may still be writing when the client gives up.
    const std::string big(300000, 'x');
    std::string png;
    LocalHttpServer http;
    http.server.Get("/sized", [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "text/plain"); });
    http.server.Get("/stream", [&](const httplib::Request&, httplib::Response& res) {
        // No length is announced, so the client has to count what arrives. One chunk of 300000
        // bytes is already over the limit of 100000; the 8 MiB end only stops the stream if the
        // client keeps reading. A failed write returns false, which ends the provider.
        res.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
            if (offset >= 8u << 20) {
                sink.done();
                return true;
            }
            return sink.write(big.data(), big.size());
        });
    });
    http.server.Get("/small", [](const httplib::Request&, httplib::Response& res) { res.set_content("fits", "text/plain"); });
    // A PNG header claiming 100000 x 100000 pixels.
    const unsigned char pixel[] = {1, 2, 3, 255};
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &png, 1, 1, 4, pixel, 4);
    // The 8-byte signature, 4-byte chunk length and 4-byte chunk type put the width at byte 16 and
    // the height at 20. Both are big-endian: 00 01 86 A0 is 65536 + 34304 + 160 = 100000.
    for (int i : {16, 20}) {  // width and height fields of the IHDR chunk
        png[i] = 0; png[i + 1] = 1; png[i + 2] = static_cast<char>(0x86); png[i + 3] = static_cast<char>(0xA0);
    }
    http.server.Get("/huge.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    http.Start();
    TestEngine t;
    const WebRequestOptions limited{.maxBodyBytes = 100000};
    auto sized = WebRequest::Get(http.Url("/sized"), limited);
    auto stream = WebRequest::Get(http.Url("/stream"), limited);
    auto small = WebRequest::Get(http.Url("/small"), limited);
    // Needs no body limit, as the file itself is tiny; it is the decoded size that is huge.
    auto huge = WebRequest::Get(http.Url("/huge.png"));
    ASSERT_TRUE(StepUntil(t, [&] { return sized->isDone() && stream->isDone() && small->isDone() && huge->isDone(); }));
    for (auto* r : {&sized, &stream}) {
        EXPECT_EQ((*r)->errorKind(), WebError::TooLarge) << (*r)->url() << ": " << (*r)->error();
        EXPECT_TRUE((*r)->text().empty());
    }
    EXPECT_EQ(small->error(), "");
    EXPECT_EQ(small->text(), "fits");
    // The transfer succeeds, and the refusal shows only when the picture is asked for.
    EXPECT_EQ(huge->error(), "");
    EXPECT_FALSE(huge->picture().has_value());
    // Two characters are kept, followed by the length of the full body.
    EXPECT_EQ(small->textPrefix(2), "fi... (4 bytes)");
}

TEST(WebRequestTest, TearingDownTheEngineAbortsRequestsWithoutCallingBack) {
    test::SilentPort silent;
    bool called = false;
    // Declared outside the block so the request can be examined after its engine is gone.
    std::shared_ptr<WebRequest> r;
    {
        TestEngine t;
        r = WebRequest::Get(silent.Url("/"));
        r->OnComplete([&](WebRequest&) { called = true; });
        // A few frames put the request under way before the engine is destroyed.
        t.Step(3);
    }
    EXPECT_EQ(WebRequests::InFlight(), 0u);
    // An aborted request counts as done, so code that polls isDone doesn't wait forever, though
    // the callback stays silent.
    EXPECT_TRUE(r->isDone());
    EXPECT_FALSE(called);
    // The next engine polls its own requests.
    LocalHttpServer http;
    http.server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    http.Start();
    TestEngine t;
    auto next = WebRequest::Get(http.Url("/"));
    ASSERT_TRUE(StepUntil(t, [&] { return next->isDone(); }));
    EXPECT_EQ(next->text(), "ok");
}

}  // namespace
}  // namespace swish

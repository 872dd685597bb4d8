// Renders a dressed court through the real window and renderer (SDL's offscreen video driver, so
// no display is needed) and checks the picture: not blank, the ring where the shooter's camera
// should show it, +x on the right, the UI drawn on top inside its clip. Skipped only when this
// machine cannot create any OpenGL 3.3 context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "art/BallArt.h"
#include "art/CourtArt.h"
#include "art/CourtDemo.h"
#include "art/Painting.h"
#include <SDL2/SDL.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/Window.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

// Draws real frames into a hidden window and reads the framebuffer back, so the checks fall on
// pixels. The fixture opens the window, builds the renderer from it and attaches that to the test
// engine; a test then builds a scene or fills the UI draw list, steps the engine and samples the
// picture. At takes the same bottom-left coordinates that WorldToScreenPoint gives, which ties a
// world point to its pixel. The UI draw list outlives a test, so it is cleared before and after
// each one. The ball material and net cord tests use no window.
class CourtRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the window opens, because SDL picks its video driver when video
        // starts; the 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        std::string error;
        window = Window::Open(o, error);
        // The skip returns from SetUp with the renderer still null; TearDown runs all the same,
        // and resetting null pointers does nothing.
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error;
        renderer = std::make_unique<Renderer>(*window);
        renderer->Attach(t.engine);
        FrameUiDrawList().Clear();
    }
    void TearDown() override {
        // The renderer was built from the window, so it goes first, while the window still exists.
        renderer.reset();
        window.reset();
        FrameUiDrawList().Clear();
    }

    Image Frame() {
        t.Step(2);
        const glm::ivec2 size = window->drawableSize();
        return ReadFramebuffer(size.x, size.y);
    }
    // The pixel at design position p (origin bottom-left) of a 640 x 960 picture.
    static glm::ivec3 At(const Image& img, glm::vec2 p) {
        const int x = glm::clamp(static_cast<int>(p.x), 0, img.width - 1);
        // Picture rows count from the top, so y is turned over: y = 75 in a picture 960 high is
        // row 884. Points outside are clamped to the nearest edge pixel.
        const int y = glm::clamp(img.height - 1 - static_cast<int>(p.y), 0, img.height - 1);
        const std::uint8_t* c = img.rgba.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
        return {c[0], c[1], c[2]};
    }
    // Red must lead green and green must lead blue: (230, 120, 40) passes, while white fails on
    // red against green, and so does yellow (255, 230, 0).
    static bool Orange(glm::ivec3 c) { return c.r > 150 && c.r > c.g + 50 && c.g > c.b + 30; }
    // How many pixels within `radius` of design point p satisfy `test`.
    template <typename Test>
    static int CountNear(const Image& img, glm::vec2 p, int radius, Test test) {
        // The area is a square of side 2 * radius + 1, so radius 4 tests 81 points and radius 10
        // tests 441. At clamps, so near the border an edge pixel can count more than once.
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (test(At(img, p + glm::vec2(dx, dy)))) ++n;
        return n;
    }

    test::TestEngine t;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(CourtRenderTest, TheShooterSeesTheRingInTheUpperThirdAndTheBallInTheLowerThird) {
    art::BuildCourtDemo("S1");
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Image img = Frame();
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 960);

    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4 * 7)
        colours.insert(img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2]);
    EXPECT_GT(colours.size(), 500u) << "a court, not a blank frame";

    // The expected place comes from a default shape, not from the scene, so it holds only while
    // the demo's hoop keeps these measures.
    const art::HoopShape hoop;
    // The front of the ring, nearest the shooter.
    const glm::vec3 ringFront = camera->WorldToScreenPoint({0.0f, hoop.ringHeight, -hoop.ringInnerRadius - hoop.ringTubeRadius});
    EXPECT_GT(ringFront.y, 640.0f) << "ring in the upper third";
    EXPECT_NEAR(ringFront.x, 320.0f, 1.0f);
    EXPECT_GT(CountNear(img, ringFront, 4, Orange), 4) << "orange ring pixels at " << ringFront.x << "," << ringFront.y;
    // Orange in the upper third is the ring (and the ball in flight), centred.
    int orangeUpper = 0;
    for (int y = 641; y < 960; ++y)
        for (int x = 250; x < 390; ++x) orangeUpper += Orange(At(img, {static_cast<float>(x), static_cast<float>(y)}));
    EXPECT_GT(orangeUpper, 60);

    const glm::vec3 held = camera->WorldToScreenPoint(t.engine.Find("HeldBall")->transform()->position());
    EXPECT_LT(held.y, 320.0f) << "ball in the lower third";
    // 200 of 441 points asks for a solid patch of ball, not a few stray warm pixels.
    EXPECT_GT(CountNear(img, held, 10, Orange), 200) << "the held ball is drawn";
}

TEST_F(CourtRenderTest, PlusXIsOnTheRightOfTheShootersPicture) {
    Camera* camera = art::MakeShooterCamera(4.5f);
    auto marker = [&](const char* name, glm::vec3 at, glm::vec4 colour) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto mat = Material::Make(colour);
        // Without light and fog the marker's colour reaches the picture unchanged, which the exact
        // comparisons below need.
        mat->unlit = true;
        mat->fog = false;
        go->AddComponent<MeshRenderer>(Mesh::Box({0.5f, 0.5f, 0.5f}), mat);
    };
    marker("Right", {1.5f, 2.0f, 0.0f}, {0, 1, 0, 1});
    marker("Left", {-1.5f, 2.0f, 0.0f}, {1, 0, 1, 1});
    const Image img = Frame();
    const glm::vec3 right = camera->WorldToScreenPoint({1.5f, 2.0f, 0.0f});
    const glm::vec3 left = camera->WorldToScreenPoint({-1.5f, 2.0f, 0.0f});
    // The side is checked twice, in the camera's projection and in the drawn pixels, so a flip in
    // just one of them shows. The limits lie 80 pixels either side of the centre at 320.
    EXPECT_GT(right.x, 400.0f);
    EXPECT_LT(left.x, 240.0f);
    EXPECT_EQ(At(img, right), glm::ivec3(0, 255, 0));
    EXPECT_EQ(At(img, left), glm::ivec3(255, 0, 255));
}

TEST_F(CourtRenderTest, UiBatchesDrawOverTheSceneInDesignPixelsInsideTheirClip) {
    art::MakeShooterCamera(4.5f);
    UiBatch red;
    red.clip = {0.0f, 0.0f, 100.0f, 960.0f};  // cuts the square's right half
    const glm::vec4 c{1, 0, 0, 1};
    // Two triangles make the square from x = 50 to 150. The clip ends at 100, so x = 75 shows red
    // and x = 125 does not.
    red.vertices = {{{50, 50}, {0, 0}, c}, {{150, 50}, {0, 0}, c}, {{150, 150}, {0, 0}, c},
                    {{50, 50}, {0, 0}, c}, {{150, 150}, {0, 0}, c}, {{50, 150}, {0, 0}, c}};
    UiBatch half;  // a see-through white square
    const glm::vec4 w{1, 1, 1, 0.5f};
    half.vertices = {{{300, 800}, {0, 0}, w}, {{400, 800}, {0, 0}, w}, {{400, 900}, {0, 0}, w},
                     {{300, 800}, {0, 0}, w}, {{400, 900}, {0, 0}, w}, {{300, 900}, {0, 0}, w}};
    t.Step(1);
    // The same point is read before the white square covers it, since the blend is judged against
    // what lies behind.
    const glm::ivec3 skyBefore = At(ReadFramebuffer(640, 960), {350, 850});
    FrameUiDrawList().batches = {red, half};
    t.Step(1);
    const Image img = ReadFramebuffer(640, 960);
    EXPECT_TRUE(FrameUiDrawList().batches.empty()) << "the renderer clears the list it drew";
    EXPECT_EQ(At(img, {75, 75}), glm::ivec3(255, 0, 0)) << "drawn, origin bottom-left";
    EXPECT_NE(At(img, {125, 75}), glm::ivec3(255, 0, 0)) << "clipped";
    const glm::ivec3 blended = At(img, {350, 850});
    // Alpha 0.5 gives the mean of sky and white: a sky channel of 101 becomes (101 + 255) / 2 =
    // 178. The margin of 3 leaves room for rounding.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(blended[k], (skyBefore[k] + 255) / 2, 3) << "half see-through";
}

// A coverage mask (the glyph pages) draws exactly as a white RGBA picture carrying the same
// coverage in its alpha: tinted by the vertex colour, blended by the coverage.
TEST_F(CourtRenderTest, ACoverageMaskDrawsLikeAWhitePictureWithThatAlpha) {
    art::MakeShooterCamera(4.5f);
    auto mask = std::make_shared<Image>();
    auto white = std::make_shared<Image>();
    mask->width = white->width = 4;
    mask->height = white->height = 1;
    mask->channels = 1;
    for (std::uint8_t a : {0, 90, 180, 255}) {
        mask->rgba.push_back(a);
        white->rgba.insert(white->rgba.end(), {255, 255, 255, a});
    }
    const glm::vec4 tint{0.2f, 0.9f, 0.6f, 1.0f};
    // Four texels across 160 pixels give each one 40, so from x = 40 the coverage bands start at
    // 40, 80, 120 and 160.
    auto quad = [&](std::shared_ptr<const Image> img, float x) {
        UiBatch b;
        b.texture = std::move(img);
        b.vertices = {{{x, 100}, {0, 0}, tint},       {{x + 160, 100}, {1, 0}, tint}, {{x + 160, 140}, {1, 1}, tint},
                      {{x, 100}, {0, 0}, tint},       {{x + 160, 140}, {1, 1}, tint}, {{x, 140}, {0, 1}, tint}};
        return b;
    };
    t.Step(1);
    FrameUiDrawList().batches = {quad(mask, 40), quad(white, 340)};
    t.Step(1);
    const Image img = ReadFramebuffer(640, 960);
    const glm::ivec3 sky = At(img, {120, 300});
    // The two pictures stand 300 apart, hence x + 300. Points such as 80 and 115 fall between
    // texel centres, so both formats must agree there too; x = 190 is in the last, solid band.
    for (float x : {50.0f, 80.0f, 115.0f, 150.0f, 170.0f, 190.0f}) {
        EXPECT_EQ(At(img, {x, 120}), At(img, {x + 300, 120})) << "at " << x;
        EXPECT_NE(At(img, {x, 120}), glm::ivec3(255, 255, 255)) << "tinted, not white";
    }
    EXPECT_NE(At(img, {190, 120}), sky) << "solid coverage covers what is behind";
}

// A picture made only to be drawn is kept once, by the driver: its pixels go after the upload,
// and it goes on drawing, frame after frame, also once it is put on the court after the UI.
TEST_F(CourtRenderTest, UploadOnlyPicturesLetTheirPixelsGoAndStillDraw) {
    art::MakeShooterCamera(4.5f);
    auto picture = [](bool uploadOnly) {
        auto img = std::make_shared<Image>();
        img->width = img->height = 2;
        img->rgba.assign(2 * 2 * 4, 0);
        for (std::size_t i = 0; i < img->rgba.size(); i += 4) img->rgba[i + 1] = img->rgba[i + 3] = 255;  // green
        img->uploadOnly = uploadOnly;
        return img;
    };
    const auto art = picture(true), kept = picture(false);
    // A picture painted on demand is painted when it is first drawn, and only then.
    int paints = 0;
    auto later = std::make_shared<Image>();
    later->width = later->height = 2;
    later->uploadOnly = true;
    later->painter = [&](Image& out) {
        ++paints;
        out.rgba = picture(false)->rgba;
    };
    auto quad = [](std::shared_ptr<const Image> img, float x) {
        UiBatch b;
        b.texture = std::move(img);
        const glm::vec4 c{1, 1, 1, 1};
        b.vertices = {{{x, 100}, {0, 0}, c}, {{x + 80, 100}, {1, 0}, c}, {{x + 80, 180}, {1, 1}, c},
                      {{x, 100}, {0, 0}, c}, {{x + 80, 180}, {1, 1}, c}, {{x, 180}, {0, 1}, c}};
        return b;
    };
    // The second round is the real test: by then the upload-only pixels are gone, so the picture
    // can come only from the driver's copy. The list is refilled each time because drawing empties
    // it.
    for (int frame = 0; frame < 2; ++frame) {
        FrameUiDrawList().batches = {quad(art, 40), quad(kept, 400), quad(later, 220)};
        t.Step(1);
        const Image img = ReadFramebuffer(640, 960);
        EXPECT_EQ(At(img, {80, 140}), glm::ivec3(0, 255, 0)) << "frame " << frame;
        EXPECT_EQ(At(img, {440, 140}), glm::ivec3(0, 255, 0)) << "frame " << frame;
        EXPECT_EQ(At(img, {260, 140}), glm::ivec3(0, 255, 0)) << "frame " << frame;
    }
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(later->rgba.empty()) << "painted for the driver, and kept by it";
    EXPECT_TRUE(art->rgba.empty()) << "the driver's copy is the only one";
    EXPECT_EQ(kept->rgba.size(), 16u) << "a picture without the mark keeps its pixels";

    auto mat = Material::Make({1, 1, 1, 1});
    mat->unlit = true;
    mat->fog = false;
    // The same picture now goes through a material instead of the UI, with no pixels left to
    // upload again, so the texture made for the UI has to serve here too.
    mat->texture = art;
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    sign->AddComponent<MeshRenderer>(Mesh::Box({0.6f, 0.6f, 0.6f}), mat);
    const Image img = Frame();
    EXPECT_EQ(At(img, Camera::main()->WorldToScreenPoint({0.0f, 2.0f, 0.0f})), glm::ivec3(0, 255, 0));
}

TEST(CourtArtTest, EveryBallHasItsOwnStableMaterial) {
    for (int id = 1; id <= 20; ++id) {
        const auto m = art::BallMaterial(id);
        ASSERT_TRUE(m && m->texture) << id;
        EXPECT_EQ(m, art::BallMaterial(id)) << "shared, one per ball";
        EXPECT_EQ(m->name, "Materials/Ball_" + std::to_string(id));
        EXPECT_EQ(art::BallMaterialByPath(m->name), m);
    }
    // Neighbouring balls do not look alike.
    for (int id = 1; id < 20; ++id) EXPECT_NE(art::BallTexture(id)->rgba, art::BallTexture(id + 1)->rgba) << id;
    // In turn: no number, not a number, zero, no folder prefix, and a number too large.
    for (const char* bad : {"Materials/Ball_", "Materials/Ball_x", "Materials/Ball_0", "Ball_3", "Materials/Ball_99999999"})
        EXPECT_EQ(art::BallMaterialByPath(bad), nullptr) << bad;
    // Asked by number, 0 falls back to ball 1, although the path ending in 0 is refused above.
    EXPECT_EQ(art::BallMaterial(0), art::BallMaterial(1)) << "no id: the classic ball";
}

TEST(CourtArtTest, NetCordsJoinEveryNodeBothWaysRound) {
    const art::HoopShape shape;
    const auto nodes = art::NetRestNodes(shape);
    ASSERT_EQ(nodes.size(), static_cast<std::size_t>(shape.netRows * shape.netColumns));
    const auto strips = art::NetStrips(nodes, shape.netRows, shape.netColumns);
    ASSERT_EQ(strips.size(), static_cast<std::size_t>(2 * shape.netColumns));
    // Keyed by exact x and z without the height, so it works only while strips copy node positions
    // unchanged and no two nodes share an x and z; the checks below would show either.
    std::map<std::pair<float, float>, int> visits;
    for (const auto& s : strips) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(shape.netRows));
        EXPECT_NEAR(s.front().y, 0.0f, 1e-6f);
        EXPECT_NEAR(s.back().y, -shape.netDepth, 1e-5f);
        for (std::size_t i = 1; i < s.size(); ++i) EXPECT_LT(glm::distance(s[i - 1], s[i]), 0.12f) << "neighbouring nodes only";
        for (const glm::vec3& p : s) ++visits[{p.x, p.z}];
    }
    EXPECT_EQ(visits.size(), nodes.size()) << "every node is on a cord";
    for (const auto& [p, n] : visits) EXPECT_EQ(n, 2) << "each node is where two cords cross";
    // One more column asks for netRows more nodes than there are, and the answer is no strips at
    // all.
    EXPECT_TRUE(art::NetStrips(nodes, shape.netRows, shape.netColumns + 1).empty()) << "too few nodes for the grid";
}

}  // namespace
}  // namespace swish

namespace swish {
namespace {

TEST_F(CourtRenderTest, F12AsksForAScreenshot) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    // SDL copies the event into its own queue, where the first PumpEvents call finds it and the
    // second no longer does.
    SDL_PushEvent(&key);
    EXPECT_TRUE(window->PumpEvents(nullptr));
    EXPECT_FALSE(window->PumpEvents(nullptr)) << "once per press";
}

}  // namespace
}  // namespace swish

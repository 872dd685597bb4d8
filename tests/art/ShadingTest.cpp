// The scene shader's light, highlight and fog, read back from real frames and held against the
// lighting model worked out by hand: hemisphere ambient, directional and point lights with their
// fall-off, the highlight, distance fog, both faces of a double-sided surface. Each case picks a
// different compiled form (flat or curved surface, light counts, fog or none), so a form that
// drops or doubles a term shows as a wrong colour. Skipped only without an OpenGL 3.3 context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/Window.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

// Reads one drawn pixel and compares it with the lighting formula worked out in C++. The fixture
// sets a camera five units in front of the origin and known ambient colours; Surface and AddLight
// put objects in the scene and note them in made, DrawnAt renders and samples, and ExpectColour
// compares. Clear must run between lighting cases, or the surfaces and lights of one would stay in
// the next picture. RenderSettings is shared state, so it is reset before and after each test.
class ShadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        std::string error;
        window = Window::Open(o, error);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error;
        renderer = std::make_unique<Renderer>(*window);
        renderer->Attach(t.engine);
        FrameUiDrawList().Clear();
        RenderSettings::Reset();
        RenderSettings::ambientSky = {0.30f, 0.25f, 0.20f};
        RenderSettings::ambientGround = {0.10f, 0.05f, 0.15f};
        // The expected colours have no shadow term, so shadows are off.
        RenderSettings::shadowStrength = 0.0f;
        GameObject* eye = GameObject::Create("Eye");
        eye->transform()->SetPosition({0.0f, 0.0f, -5.0f});  // looking along +z at the origin
        camera = eye->AddComponent<Camera>();
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        RenderSettings::Reset();
    }

public:
    // These helpers are public because the case functions call them through a ShadingTest
    // reference, which the language forbids for protected members of a base class.
    MeshRenderer* Surface(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, glm::quat turn = glm::quat(1, 0, 0, 0)) {
        GameObject* go = GameObject::Create("Surface");
        made.push_back(go);
        go->transform()->SetRotation(turn);
        return go->AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
    }
    Light* AddLight(LightType type, glm::vec3 colour, glm::vec3 at = glm::vec3(0.0f)) {
        GameObject* go = GameObject::Create("Light");
        made.push_back(go);
        go->transform()->SetPosition(at);  // a directional light shines along +z, towards the surface
        Light* l = go->AddComponent<Light>();
        l->type = type;
        l->color = colour;
        l->intensity = 1.0f;
        return l;
    }
    // The colour drawn where world point p shows, in 0 … 255.
    glm::vec3 DrawnAt(glm::vec3 p) {
        t.Step(2);
        const Image img = ReadFramebuffer(640, 960);
        const glm::vec3 s = camera->WorldToScreenPoint(p);
        const int x = glm::clamp(static_cast<int>(s.x), 0, 639), y = glm::clamp(959 - static_cast<int>(s.y), 0, 959);
        const std::uint8_t* c = img.rgba.data() + (static_cast<std::size_t>(y) * 640 + x) * 4;
        return {c[0], c[1], c[2]};
    }
    // Takes away every surface and light made so far.
    void Clear() {
        for (GameObject* go : made) GameObject::Destroy(go);
        made.clear();
        t.Step(1);
    }
    static glm::vec3 Ambient(glm::vec3 n) {
        // The height of the normal picks the mix: up gives all sky, down all ground, and the level
        // normal used here half of each, (0.20, 0.15, 0.175).
        return glm::mix(RenderSettings::ambientGround, RenderSettings::ambientSky, n.y * 0.5f + 0.5f);
    }

    test::TestEngine t;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
    std::vector<GameObject*> made;
};

void ExpectColour(glm::vec3 drawn, glm::vec3 expected, const char* what) {
    // The picture cannot hold more than full brightness, so the expected colour is clamped too. A
    // red of 0.56 becomes 142.8, and 2.5 steps either way are allowed.
    const glm::vec3 want = glm::clamp(expected, 0.0f, 1.0f) * 255.0f;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(drawn[k], want[k], 2.5f) << what << ", channel " << k;
}

TEST_F(ShadingTest, LightOnFlatAndCurvedSurfacesFollowsTheLightingModel) {
    const glm::vec3 base{0.8f, 0.6f, 0.4f}, key{0.5f, 0.45f, 0.4f}, lamp{0.6f, 0.3f, 0.2f};
    const glm::vec3 facing{0.0f, 0.0f, -1.0f};  // towards the eye
    struct Case {
        const char* name;
        std::function<void(ShadingTest&, std::shared_ptr<Material>)> build;
        glm::vec3 expected;
    };
    const float lampDistance = 2.0f, lampRange = 5.0f;
    // 1 - 2 / 5 = 0.6, squared 0.36: the lamp's red of 0.6 adds 0.216 to the light before the base
    // colour is applied.
    const float fall = (1.0f - lampDistance / lampRange) * (1.0f - lampDistance / lampRange);
    const Case cases[] = {
        {"ambient only, flat",
         [](ShadingTest& s, auto m) { s.Surface(Mesh::Quad({8, 8}), m); },
         base * Ambient(facing)},
        {"directional, flat",
         [&](ShadingTest& s, auto m) {
             // The light meets this surface head on, so key counts in full: red is 0.8 * (0.20 +
             // 0.5) = 0.56.
             s.Surface(Mesh::Quad({8, 8}), m);
             s.AddLight(LightType::Directional, key);
         },
         base * (Ambient(facing) + key)},
        {"directional, flat, the back of a double-sided surface",
         [&](ShadingTest& s, auto m) {
             // Half a turn shows the eye the back face; expecting the front's colour means that
             // face must be lit as if its normal pointed at the eye.
             m->doubleSided = true;
             s.Surface(Mesh::Quad({8, 8}), m, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
             s.AddLight(LightType::Directional, key);
         },
         base * (Ambient(facing) + key)},
        {"directional, curved (a sphere's nearest point)",
         [&](ShadingTest& s, auto m) {
             // The nearest point has its normal straight at the eye and lies on the line of sight
             // to the origin, so it is the point sampled.
             s.Surface(Mesh::Sphere(2.0f, 48, 64), m);
             s.AddLight(LightType::Directional, key);
         },
         base * (Ambient(facing) + key)},
        {"directional and a point light, flat",
         [&](ShadingTest& s, auto m) {
             s.Surface(Mesh::Quad({8, 8}), m);
             s.AddLight(LightType::Directional, key);
             s.AddLight(LightType::Point, lamp, {0.0f, 0.0f, -lampDistance})->range = lampRange;
         },
         base * (Ambient(facing) + key + lamp * fall)},
        {"a highlight where the light mirrors into the eye",
         [&](ShadingTest& s, auto m) {
             // Light, eye and normal share one line, so the highlight is at its peak. It is added
             // without the base colour: red gets 0.5 * 0.3 = 0.15 on top of 0.56.
             m->specular = 0.3f;
             s.Surface(Mesh::Quad({8, 8}), m);
             s.AddLight(LightType::Directional, key);
         },
         base * (Ambient(facing) + key) + key * 0.3f},
    };
    for (const Case& c : cases) {
        Clear();
        auto m = Material::Make(glm::vec4(base, 1.0f));
        m->fog = false;
        c.build(*this, m);
        ExpectColour(DrawnAt({0.0f, 0.0f, 0.0f}), c.expected, c.name);
    }
}

TEST_F(ShadingTest, FogGrowsWithDistanceAndIsLeftOutOnlyWhereNothingReachesIt) {
    const glm::vec3 base{0.2f, 0.7f, 0.3f}, fog{0.9f, 0.8f, 0.7f};
    RenderSettings::fogColor = fog;
    auto m = Material::Make(glm::vec4(base, 1.0f));
    m->unlit = true;
    Surface(Mesh::Quad({30, 30}), m);
    // The centre of the picture, and a point near its top-right corner a little farther away.
    const glm::vec3 centre{0, 0, 0}, side{1.4f, 2.2f, 0};
    // The side point is about 5.64 from the eye though its depth is 5 like the centre's, so fog
    // reckoned by depth would fail here.
    const float centreDist = 5.0f, sideDist = glm::length(side - glm::vec3(0, 0, -5));
    struct Case {
        float start, end;
    };
    // Fog at centre and side is 0.5 and 0.58 in the first case, 0 and 0.07 in the second, and none
    // in the third. In the second the surface is clear at its centre but not at its edge, so fog
    // cannot be dropped by looking at the centre alone.
    for (const Case c : {Case{1.0f, 9.0f}, Case{5.3f, 10.0f}, Case{40.0f, 80.0f}}) {
        RenderSettings::fogStart = c.start;
        RenderSettings::fogEnd = c.end;
        auto f = [&](float d) { return glm::clamp((d - c.start) / (c.end - c.start), 0.0f, 1.0f); };
        const std::string name = "fog from " + std::to_string(c.start) + " to " + std::to_string(c.end);
        ExpectColour(DrawnAt(centre), glm::mix(base, fog, f(centreDist)), (name + ", centre").c_str());
        ExpectColour(DrawnAt(side), glm::mix(base, fog, f(sideDist)), (name + ", side").c_str());
    }
}

}  // namespace
}  // namespace swish

// What a court frame costs on this machine's GL (llvmpipe on CI and most of these laptops): the
// game's renderer drawing the court meshes, 10 balls, the net and a full-screen UI, against a
// minimal raw-GL program drawing the same triangles with one plain shader, in the same run. The
// ratio is the renderer's overhead. Uses SDL's offscreen driver unless SDL_VIDEODRIVER is set.
// Both draw into a window with the game's anti-aliasing (4 samples a pixel), as a player's is;
// SWISH_BENCH_SAMPLES=0 measures without it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <glm/gtc/type_ptr.hpp>

#include "art/BallArt.h"
#include "art/CourtArt.h"
#include "art/CourtDemo.h"
#include "art/Painting.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace swish {
namespace {

// Times one court frame two ways over the same scene and prints both averages with their ratio.
// Control starts in main, which opens the window, builds the scene once, steps the engine a frame
// and then runs the registered benchmarks. The globals are the only link between main and the
// benchmark functions. The engine benchmark draws the live scene, while the raw one first copies
// that scene's meshes, line strips, textures and UI into its own GL objects. Each leaves its
// average milliseconds in a global for main to compare, so the scene must exist before either
// runs.
Window* g_window = nullptr;
Engine* g_engine = nullptr;
UiDrawList g_ui;
// Zero means that benchmark has not run.
double g_swishMs = 0.0, g_rawMs = 0.0;

// The raw benchmark finds its geometry by looking for MeshRenderer and LineRenderer components, so
// something drawn by another kind of component would count on one side only.
void BuildScene() {
    const art::HoopShape shape;
    GameObject* court = art::BuildCourtFrame(shape);
    art::DressCourt(court, "S2", shape);
    art::MakeShooterCamera(4.5f);
    for (int i = 0; i < 10; ++i) {
        GameObject* ball = GameObject::Create("Ball " + std::to_string(i + 1), court->transform());
        // Spreads the balls sideways, in height and in depth: the first sits at (-2, 0.12, -1),
        // the last at (2.05, 0.37, -4.15).
        ball->transform()->SetPosition({-2.0f + 0.45f * i, 0.12f + 0.25f * (i % 4), -1.0f - 0.35f * i});
        ball->AddComponent<MeshRenderer>(art::BallMesh(), art::BallMaterial(i + 1))->castShadow = true;
    }
    // A full-screen UI: a dimming panel, a bar, and 200 glyph-sized quads from an atlas.
    auto atlas = art::Paint(256, 256, [](float u, float v) { return glm::vec4(1, 1, 1, (static_cast<int>(u * 16) + static_cast<int>(v * 16)) % 2); });
    UiBatch panel;
    // Takes r as left, bottom, right, top, and writes two triangles as six unshared vertices, so
    // the list can be drawn in order without an index table.
    auto quad = [](std::vector<UiVertex>& out, glm::vec4 r, glm::vec4 c) {
        out.insert(out.end(), {{{r.x, r.y}, {0, 1}, c}, {{r.z, r.y}, {1, 1}, c}, {{r.z, r.w}, {1, 0}, c},
                               {{r.x, r.y}, {0, 1}, c}, {{r.z, r.w}, {1, 0}, c}, {{r.x, r.w}, {0, 0}, c}});
    };
    quad(panel.vertices, {0, 0, 640, 960}, {0.05f, 0.08f, 0.17f, 0.4f});
    quad(panel.vertices, {40, 880, 600, 896}, {0.95f, 0.55f, 0.16f, 1.0f});
    UiBatch text;
    text.texture = atlas;
    for (int i = 0; i < 200; ++i) {
        // Twenty columns by ten rows: the last quad, i = 199, starts at (590, 730) and ends at
        // (614, 762), inside the 640 by 960 layout.
        const float x = 20.0f + (i % 20) * 30.0f, y = 100.0f + (i / 20) * 70.0f;
        quad(text.vertices, {x, y, x + 24, y + 32}, {1, 1, 1, 1});
    }
    // The text batch must stay last, because the raw benchmark takes its UI texture from the last
    // batch.
    g_ui.batches = {panel, text};
}

void BM_SwishRendererFrame(benchmark::State& state) {
    g_engine->Frame(1.0f / 60.0f);  // uploads and shader warm-up stay out of the timing
    // GL queues its work, so without this wait the first timed frame would also pay for what the
    // warm-up left pending.
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The copy of the UI list is inside the timing; the raw side uploads its UI once,
        // beforehand.
        FrameUiDrawList() = g_ui;
        g_engine->Frame(1.0f / 60.0f);
        glFinish();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The library may call this function several times with growing iteration counts; the last
    // call's average is the one that stays.
    g_swishMs = ms / static_cast<double>(state.iterations());
    state.counters["triangles"] = Renderer::current()->stats().triangles;
    state.counters["drawCalls"] = Renderer::current()->stats().drawCalls;
}
BENCHMARK(BM_SwishRendererFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same triangles, drawn the plainest way: one program, one draw per mesh, no sorting, no
// lights beyond one direction, everything uploaded once.
void BM_RawGlSameGeometry(benchmark::State& state) {
    // The attribute locations 0 to 3 are tied by number to the order in which upload below lays
    // out its floats; change both together.
    const char* vs = R"(#version 330 core
layout(location = 0) in vec3 aPos; layout(location = 1) in vec3 aNormal; layout(location = 2) in vec2 aUv; layout(location = 3) in vec4 aColor;
uniform mat4 uMvp; uniform mat4 uModel; out vec3 vN; out vec2 vUv; out vec4 vC;
void main() { vN = mat3(uModel) * aNormal; vUv = aUv; vC = aColor; gl_Position = uMvp * vec4(aPos, 1.0); })";
    const char* fs = R"(#version 330 core
in vec3 vN; in vec2 vUv; in vec4 vC; uniform sampler2D uTex; uniform vec4 uColor; out vec4 o;
void main() { vec4 c = uColor * vC * texture(uTex, vUv); o = vec4(c.rgb * (0.4 + 0.6 * max(dot(normalize(vN), vec3(0.3, 0.8, -0.5)), 0.0)), c.a); })";
    auto compile = [](GLenum type, const char* src) {
        const GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        return s;
    };
    const GLuint prog = glCreateProgram();
    glAttachShader(prog, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(prog, compile(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(prog);
    const GLint uMvp = glGetUniformLocation(prog, "uMvp"), uModel = glGetUniformLocation(prog, "uModel"),
                uColor = glGetUniformLocation(prog, "uColor");

    // One ready-made draw call. The model matrix and colour are copies taken at set-up, so later
    // changes to the scene do not reach the raw frames.
    struct Draw {
        GLuint vao, tex;
        GLsizei count;
        glm::mat4 model;
        glm::vec4 color;
        bool blend;
    };
    std::vector<Draw> draws;
    // Interleaves a mesh into 12 floats a vertex. A missing attribute gets a neutral value (normal
    // up, uv zero, colour white), so one vertex layout and one shader serve every mesh.
    auto upload = [](const Mesh& m) {
        std::vector<float> v;
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            const glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
            const glm::vec2 uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0);
            const glm::vec4 c = i < m.colors.size() ? m.colors[i] : glm::vec4(1);
            v.insert(v.end(), {m.positions[i].x, m.positions[i].y, m.positions[i].z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
        }
        GLuint vao, vbo, ebo;
        glGenVertexArrays(1, &vao);
        // The vertex array must be bound before the index buffer and the attribute pointers are
        // set, since it records both; the frame then binds only this one object per draw.
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * 4), m.indices.data(), GL_STATIC_DRAW);
        // Counted in floats: 3 + 3 + 2 + 4 = 12, hence the 48-byte stride; the uv starts at byte
        // 24 and the colour at byte 32.
        const int offsets[] = {0, 3, 6, 8}, sizes[] = {3, 3, 2, 4};
        for (int a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, 48, reinterpret_cast<void*>(offsets[a] * sizeof(float)));
        }
        return vao;
    };
    // A null image becomes a single white pixel, which leaves the shader's product unchanged, so
    // untextured draws need no second program.
    auto texture = [](const std::shared_ptr<const Image>& img) {
        GLuint t;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img ? img->width : 1, img ? img->height : 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img ? img->rgba.data() : white);
        // The minifying filter below reads mip levels; without them the texture would be
        // incomplete and not sample its image.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        return t;
    };
    // Each renderer found must have both a mesh and a material, as they are dereferenced
    // unchecked.
    for (MeshRenderer* r : g_engine->FindObjectsOfType<MeshRenderer>())
        draws.push_back({upload(*r->mesh), texture(r->material->texture), static_cast<GLsizei>(r->mesh->indices.size()),
                         r->transform()->localToWorldMatrix(), r->material->color, r->material->blend != BlendMode::Opaque});
    // The net's ribbons, as the renderer builds them, made once.
    Camera* cam = Camera::main();
    // The ribbons are turned towards this one eye position and not rebuilt, which holds as long as
    // the raw frames keep the same camera.
    const glm::vec3 eye = cam->transform()->position();
    for (LineRenderer* l : g_engine->FindObjectsOfType<LineRenderer>()) {
        Mesh ribbons;
        const glm::mat4 w = l->useWorldSpace ? glm::mat4(1.0f) : l->transform()->localToWorldMatrix();
        for (const auto& s : l->strips)
            for (std::size_t i = 0; i + 1 < s.size(); ++i) {
                const glm::vec3 a = glm::vec3(w * glm::vec4(s[i], 1)), b = glm::vec3(w * glm::vec4(s[i + 1], 1));
                // Perpendicular to both the segment and the line of sight, half the width long.
                // With a at the origin, b at (0, 1, 0), the eye at (0, 0, 5) and a width of 0.01,
                // side is (0.005, 0, 0).
                const glm::vec3 side = glm::normalize(glm::cross(b - a, eye - a)) * l->startWidth * 0.5f;
                // Must be read before the four corners are added: the second segment gets base 4
                // and the indices 4, 5, 6, 4, 6, 7.
                const auto base = static_cast<std::uint32_t>(ribbons.positions.size());
                ribbons.positions.insert(ribbons.positions.end(), {a - side, a + side, b + side, b - side});
                ribbons.indices.insert(ribbons.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
        ribbons.Complete();
        // The points are already in world space, so the model matrix is identity; the object's own
        // would move them twice.
        draws.push_back({upload(ribbons), texture(nullptr), static_cast<GLsizei>(ribbons.indices.size()), glm::mat4(1.0f), glm::vec4(1.0f), true});
    }
    Mesh ui;
    for (const UiBatch& b : g_ui.batches)
        for (const UiVertex& v : b.vertices) {
            // Maps the 640 by 960 layout straight to clip space: (320, 480) goes to (0, 0) and
            // (640, 960) to (1, 1). The UI is therefore drawn with an identity matrix.
            ui.positions.emplace_back(v.position.x / 320.0f - 1.0f, v.position.y / 480.0f - 1.0f, 0.0f);
            ui.uvs.push_back(v.uv);
            ui.colors.push_back(v.color);
            ui.indices.push_back(static_cast<std::uint32_t>(ui.indices.size()));
        }
    ui.Complete();
    // All batches share one mesh and one texture here, so the whole UI is a single draw.
    const GLuint uiVao = upload(ui), uiTex = texture(g_ui.batches.back().texture);
    const glm::mat4 viewProj = cam->ViewProjectionMatrix();
    const glm::ivec2 size = g_window->drawableSize();

    auto frame = [&] {
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
        // Clearing depth obeys the depth mask, so a mask left off by earlier drawing would keep
        // the old depths.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glUseProgram(prog);
        for (const Draw& d : draws) {
            if (d.blend) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            const glm::mat4 mvp = viewProj * d.model;
            glUniformMatrix4fv(uMvp, 1, GL_FALSE, glm::value_ptr(mvp));
            glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(d.model));
            glUniform4fv(uColor, 1, glm::value_ptr(d.color));
            glBindTexture(GL_TEXTURE_2D, d.tex);
            glBindVertexArray(d.vao);
            glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT, nullptr);
        }
        // The UI lies at depth 0 and would otherwise be hidden by nearer parts of the scene.
        // Blending is set again because the last mesh may have turned it off.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        const glm::mat4 identity(1.0f);
        const glm::vec4 white(1.0f);
        glUniformMatrix4fv(uMvp, 1, GL_FALSE, glm::value_ptr(identity));
        glUniform4fv(uColor, 1, glm::value_ptr(white));
        glBindTexture(GL_TEXTURE_2D, uiTex);
        glBindVertexArray(uiVao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ui.indices.size()), GL_UNSIGNED_INT, nullptr);
        glFinish();
    };
    // An untimed first frame absorbs the driver's deferred uploads and shader work, as the warm-up
    // does in the other benchmark.
    frame();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    g_rawMs = ms / static_cast<double>(state.iterations());
    // With no vertex array bound, a later index-buffer bind cannot alter the UI's.
    glBindVertexArray(0);
}
BENCHMARK(BM_RawGlSameGeometry)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace swish

int main(int argc, char** argv) {
    // Must come before the window opens, as SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    swish::WindowOptions o;
    o.hidden = true;
    // Waiting for the display's refresh would be counted as drawing time.
    o.vsync = false;
    o.samples = 4;
    // Text that is not a number reads as 0, which asks for no anti-aliasing.
    if (const char* s = std::getenv("SWISH_BENCH_SAMPLES")) o.samples = std::atoi(s);
    std::string error;
    auto window = swish::Window::Open(o, error);
    if (!window) {
        std::printf("no OpenGL 3.3 context, nothing measured: %s\n", error.c_str());
        // Ends with success, so a machine without a usable GL does not count as a failed run.
        return 0;
    }
    std::printf("GL: %s, %d samples a pixel\n", window->rendererName().c_str(), window->samples());
    swish::g_window = window.get();
    {
        // The inner scope destroys the renderer, then the engine, while the window is still open.
        swish::Engine engine;
        swish::Renderer renderer(*window);
        renderer.Attach(engine);
        swish::g_engine = &engine;
        swish::BuildScene();
        // Runs whatever the benchmark filter says, so the raw benchmark reads a scene that has
        // been stepped even when it runs alone.
        engine.Frame(1.0f / 60.0f);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        // A filter may leave one side unmeasured at zero; then there is no ratio to print and no
        // division by zero.
        if (swish::g_swishMs > 0.0 && swish::g_rawMs > 0.0)
            std::printf("court frame: renderer %.2f ms, raw GL %.2f ms, ratio %.2f\n", swish::g_swishMs, swish::g_rawMs,
                        swish::g_swishMs / swish::g_rawMs);
    }
    return 0;
}

// Draws the running engine's scene into the window every frame (as the engine's Render hook):
// the sky, opaque meshes, blob shadows, transparent meshes, lines and particles far to near, then
// the UI's batches from FrameUiDrawList() on top, letterboxed into the window. GPU copies of
// meshes and pictures are made on first use and refreshed when their `version` changes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Letterbox.h"
#include "platform/runtime/Engine.h"

namespace swish {

class Window;
struct Mesh;
struct Image;
struct Material;
struct UiDrawList;
class Camera;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshes = 0;  // mesh renderers drawn
};

class Renderer {
public:
    explicit Renderer(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* current() { return s_current; }

    // Adds the Render hook to `engine` (and removes it again on Detach or destruction).
    void Attach(Engine& engine, int order = 0);
    void Detach();

    // Draws the current engine's scene and the frame's UI list, then clears the list.
    void RenderFrame();
    // Colour of the bars beside the letterboxed picture.
    glm::vec3 barColor{0.043f, 0.075f, 0.169f};

    const RenderStats& stats() const { return _stats; }
    const Letterbox& letterbox() const { return _box; }
    // How many forms of the shaders have been compiled so far (they are made on first use).
    int programCount() const;

private:
    // GL names and locations as the plain types GL defines them to be (unsigned, int, int),
    // so the GL header stays inside the renderer.
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        std::uint32_t version = 0;
        bool flat = false;  // every normal the same: a plane, a quad, a sign
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        std::weak_ptr<const Mesh> owner;
    };
    struct GpuTexture {
        unsigned id = 0;
        std::uint32_t version = 0;
        bool mipmaps = false;
        std::weak_ptr<const Image> owner;
    };
    struct DynVertex {
        glm::vec3 position, normal;
        glm::vec2 uv;
        glm::vec4 color;
    };
    // One compiled form of the scene shader: only the work a draw needs (its mode, texture,
    // highlight, fog, the frame's light counts, and whether its light is worked out once for a
    // flat surface) is in it, so a software rasteriser shades no pixel with code it skips anyway.
    struct Program3D {
        unsigned id = 0;
        long frame = -1;  // the frame whose scene-wide values it holds
        int model, viewProj, normalMat, uvST, color, emission, spec, gloss, ambSky, ambGround, dirL, dirColor,
            pointPos, pointColor, pointRange, flatLight, camPos, fogColor, fogRange;
    };
    struct ProgramUi {
        unsigned id = 0;
        int design, depth;
    };
    // What a draw asks of the scene shader; its bits name the compiled form.
    struct Variant {
        int mode = 0;  // 0 lit, 1 unlit, 2 blob shadow, 3 soft round sprite
        bool texture = false, specular = false, fog = false, flat = false;
        int dirLights = 0, pointLights = 0;
        std::uint32_t Key() const;
    };
    // Lights of the frame, as the shaders take them.
    struct FrameLights {
        int dirCount = 0, pointCount = 0;
        glm::vec3 dirL[4]{}, dirColor[4]{}, pointPos[4]{}, pointColor[4]{};
        float pointRange[4]{};
    };
    struct FrameScene {
        glm::mat4 viewProj{1.0f};
        glm::vec3 camPos{0.0f};
    };

    Program3D& Use3D(const Variant& v);
    ProgramUi& UseUi(bool textured);
    GpuMesh& Upload(const std::shared_ptr<Mesh>& mesh);
    unsigned Texture(const std::shared_ptr<const Image>& image, bool world);
    void Sweep();
    // Binds the program for `m` drawn in `mode` and sets the material's values; `flatNormal` is
    // the world normal of a flat mesh (its ambient and directional light then come from here),
    // `fogFree` says the whole draw lies nearer than the fog begins.
    Program3D& SetMaterial(const Material& m, glm::vec4 tint, int mode, const glm::vec3* flatNormal = nullptr,
                           bool fogFree = false);
    void DrawDynamic(const std::vector<DynVertex>& v);
    void DrawSky(bool behindScene);
    void DrawScene(Camera& camera);
    void DrawUi(UiDrawList& list);

    static inline Renderer* s_current = nullptr;
    Window& _window;
    Engine* _engine = nullptr;
    Engine::HookId _hook = 0;
    std::map<std::uint32_t, Program3D> _programs;
    ProgramUi _ui[2];  // plain, textured
    FrameLights _lights;
    FrameScene _scene;
    unsigned _dynVao = 0, _dynVbo = 0, _uiVao = 0, _uiVbo = 0;
    unsigned _white = 0;
    std::map<std::uint64_t, GpuMesh> _meshes;
    std::map<std::uint64_t, GpuTexture> _textures;
    Letterbox _box;
    RenderStats _stats;
    long _frames = 0;
};

}  // namespace swish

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

private:
    // GL names and locations as the plain types GL defines them to be (unsigned, int, int),
    // so the GL header stays inside the renderer.
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        std::uint32_t version = 0;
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
    struct Program3D {
        unsigned id = 0;
        int model, viewProj, normalMat, uvST, color, hasTex, emission, spec, gloss, mode, ambSky, ambGround, lightCount,
            lightPos, lightColor, lightRange, camPos, fogColor, fogRange, fog;
    };
    struct ProgramUi {
        unsigned id = 0;
        int design, hasTex, depth;
    };

    void CreatePrograms();
    GpuMesh& Upload(const std::shared_ptr<Mesh>& mesh);
    unsigned Texture(const std::shared_ptr<const Image>& image, bool world);
    void Sweep();
    void SetMaterial(const Material& m, glm::vec4 tint, int mode);
    void DrawDynamic(const std::vector<DynVertex>& v);
    void DrawSky(bool behindScene);
    void DrawScene(Camera& camera);
    void DrawUi(UiDrawList& list);

    static inline Renderer* s_current = nullptr;
    Window& _window;
    Engine* _engine = nullptr;
    Engine::HookId _hook = 0;
    Program3D _p3;
    ProgramUi _pui;
    unsigned _dynVao = 0, _dynVbo = 0, _uiVao = 0, _uiVbo = 0;
    unsigned _white = 0;
    std::map<std::uint64_t, GpuMesh> _meshes;
    std::map<std::uint64_t, GpuTexture> _textures;
    Letterbox _box;
    RenderStats _stats;
    long _frames = 0;
};

}  // namespace swish

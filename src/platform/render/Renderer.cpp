/*
 * Draws each frame through OpenGL: the main camera's scene, or just the sky when there is no
 * camera, then the queued UI on top. A hook on the engine's render phase calls RenderFrame, which
 * clears the window, runs DrawScene and DrawUi, and now and then sweeps GPU copies whose owners
 * are gone. Scene draws go through SetMaterial, which picks a shader form for the material and
 * lights, and Use3D, which links that form once and sends it the frame's camera and lights. Meshes
 * and pictures are uploaded on first use and cached by id and version. DrawScene must fill the
 * shared camera and light data before its first draw, and a GL context must be current from
 * construction to destruction.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <glm/gtc/type_ptr.hpp>

#include "core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/Window.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace swish {

// The glGen and glGet calls below write straight through pointers to the header's members, so a
// different width or sign would not compile or would need conversions at each call.
static_assert(std::is_same_v<GLuint, unsigned> && std::is_same_v<GLint, int> && std::is_same_v<GLsizei, int>,
              "Renderer.h keeps GL names in the plain types");

namespace {

// Attribute locations 0 to 3 are the ones VertexLayout3D sets up; change both together. This
// source carries its own #version line because Use3D prepends its header to the fragment shader
// only. uUvST holds the texture scale in xy and the offset in zw.
constexpr const char* kVertex3D = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUvST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv * uUvST.xy + uUvST.zw;
    vColor = aColor;
    gl_Position = uViewProj * w;
}
)";

// The scene's fragment shader. Each draw compiles in only what it uses (the renderer prepends the
// #defines): MODE 0 lit, 1 unlit, 2 blob shadow (a dark disc fading out), 3 soft round sprite;
// TEXTURE, SPECULAR, FOG; DIR_LIGHTS and POINT_LIGHTS, the frame's light counts; FLAT, a surface
// whose normal is the same everywhere, whose ambient and directional light are worked out once
// per draw and arrive in uFlatLight (front face, back face).
constexpr const char* kFragment3D = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
#ifdef TEXTURE
uniform sampler2D uTex;
#endif
#if MODE == 0
#ifdef FLAT
uniform vec3 uFlatLight[2];
#else
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
#endif
#if DIR_LIGHTS > 0
uniform vec3 uDirL[DIR_LIGHTS];
uniform vec3 uDirColor[DIR_LIGHTS];
#endif
#if POINT_LIGHTS > 0
uniform vec3 uPointPos[POINT_LIGHTS];
uniform vec3 uPointColor[POINT_LIGHTS];
uniform float uPointRange[POINT_LIGHTS];
#endif
#ifdef SPECULAR
uniform float uSpec;
uniform float uGloss;
#endif
#endif
#if defined(FOG) || (MODE == 0 && defined(SPECULAR))
uniform vec3 uCamPos;
#endif
#ifdef FOG
uniform vec3 uFogColor;
uniform vec2 uFogRange;
#endif
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
#ifdef TEXTURE
    base *= texture(uTex, vUv);
#endif
#if MODE == 2
    base.a *= 1.0 - smoothstep(0.15, 1.0, length(vUv * 2.0 - 1.0));
#elif MODE == 3
    base.a *= pow(clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0), 1.4);
#endif
    vec3 col = base.rgb;
#if MODE == 0
#if !defined(FLAT) || POINT_LIGHTS > 0 || defined(SPECULAR)
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#endif
#ifdef FLAT
    vec3 light = gl_FrontFacing ? uFlatLight[0] : uFlatLight[1];
#else
    vec3 light = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
#endif
#ifdef SPECULAR
    vec3 v = normalize(uCamPos - vWorld);
    vec3 spec = vec3(0.0);
    float shininess = mix(6.0, 96.0, uGloss);
#endif
#if DIR_LIGHTS > 0 && (!defined(FLAT) || defined(SPECULAR))
    for (int i = 0; i < DIR_LIGHTS; ++i) {
        float ndl = max(dot(n, uDirL[i]), 0.0);
#ifndef FLAT
        light += uDirColor[i] * ndl;
#endif
#ifdef SPECULAR
        if (ndl > 0.0) spec += uDirColor[i] * pow(max(dot(n, normalize(uDirL[i] + v)), 0.0), shininess) * uSpec;
#endif
    }
#endif
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 d = uPointPos[i] - vWorld;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-4);
        float att = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
        att *= att;
        float ndl = max(dot(n, l), 0.0);
        light += uPointColor[i] * ndl * att;
#ifdef SPECULAR
        if (ndl > 0.0) spec += uPointColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), shininess) * uSpec * att;
#endif
    }
#endif
    col = col * light;
#ifdef SPECULAR
    col += spec;
#endif
#endif
    col += uEmission;
#ifdef FOG
    float f = clamp((length(uCamPos - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    col = mix(col, uFogColor, f);
#endif
    fragColor = vec4(col, base.a);
}
)";

// Maps layout units to clip space with y upwards: in a 640 x 960 layout, (320, 480) lands at (0,
// 0) and (640, 960) at (1, 1). uDepth goes straight to clip z with w at 1, so 1.0 lies on the far
// plane.
constexpr const char* kVertexUi = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uDesign;
uniform float uDepth;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uDesign * 2.0 - 1.0, uDepth, 1.0);
}
)";

// Has no #version line of its own: UseUi puts it in front, followed by the TEXTURE define for the
// textured form, since #version has to come first.
constexpr const char* kFragmentUi = R"(
in vec2 vUv;
in vec4 vColor;
#ifdef TEXTURE
uniform sampler2D uTex;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURE
    fragColor = vColor * texture(uTex, vUv);
#else
    fragColor = vColor;
#endif
}
)";

// Returns a compiled shader that the caller owns, or throws with the driver's log. The log is read
// before the shader is deleted, as it goes with the shader; text beyond the buffer is cut off.
GLuint Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return s;
}

// Builds a program from both sources and hands its ownership to the caller; throws when compiling
// or linking fails.
GLuint Link(const char* vs, const std::string& fs) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs.c_str());
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader merely marks it: GL frees it together with the program, so
    // nobody has to keep the two shader names.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error(std::string("shaders do not link: ") + log);
    }
    return p;
}

// Sets blending and depth writing together. Blended surfaces are still tested against the depth
// buffer but do not write to it, so one transparent surface cannot hide another drawn after it.
// The additive form leaves the alpha already in the target as it is (factors zero and one). The
// depth test itself is left to the caller.
void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (mode == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Switches culling on or off; which side counts as the back is set once per scene in DrawScene.
void SetCull(bool doubleSided) {
    if (doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
}

// Describes a vertex of 12 floats: position 3, normal 3, uv 2, colour 4, at byte offsets 0, 12, 24
// and 32 with a stride of 48. DynVertex must keep this order without padding. The vertex array and
// its buffer must be bound first, because glVertexAttribPointer records the buffer bound at that
// moment.
void VertexLayout3D() {
    constexpr GLsizei stride = sizeof(float) * 12;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 6));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 8));
}

}  // namespace

// Creates the two streaming buffers, one for 3D vertices and one for UI vertices, and a white
// fallback texture. The window is held by reference and asked for its size each frame, so it must
// outlive the renderer.
Renderer::Renderer(Window& window) : _window(window) {
    // The shaders are compiled when a draw first needs them: the first frame (the logo) waits
    // only for the forms it uses.
    glGenVertexArrays(1, &_dynVao);
    glGenBuffers(1, &_dynVbo);
    glBindVertexArray(_dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynVbo);
    VertexLayout3D();
    glGenVertexArrays(1, &_uiVao);
    glGenBuffers(1, &_uiVbo);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    // Position 2, uv 2 and colour 4 floats with no padding. The offsets below follow the struct,
    // but the component counts do not, so a changed UiVertex should stop the build here.
    static_assert(sizeof(UiVertex) == sizeof(float) * 8);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // Stands in for a picture that cannot be used. Multiplying by white leaves the colour
    // unchanged, so such a draw shows its plain colour.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and a texture without them counts as
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    s_current = this;
}

// Unhooks from the engine first so that no frame can start on resources being freed. The GL
// context must still be current for the deletes.
Renderer::~Renderer() {
    Detach();
    for (auto& [id, m] : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : _textures) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &_white);
    glDeleteVertexArrays(1, &_dynVao);
    glDeleteBuffers(1, &_dynVbo);
    glDeleteVertexArrays(1, &_uiVao);
    glDeleteBuffers(1, &_uiVbo);
    for (auto& [key, p] : _programs) glDeleteProgram(p.id);
    for (ProgramUi& p : _ui)
        if (p.id) glDeleteProgram(p.id);
    // A renderer built later may have taken over as the current one; its pointer must then stay.
    if (s_current == this) s_current = nullptr;
}

// Registers RenderFrame with the engine's render phase. Detaching first keeps it to one hook, even
// when called twice or with another engine. The hook captures this, and Detach calls back into the
// engine, so the engine must stay alive until the renderer is detached or destroyed.
void Renderer::Attach(Engine& engine, int order) {
    Detach();
    _engine = &engine;
    _hook = engine.AddHook(EnginePhase::Render, [this] { RenderFrame(); }, order);
}

// Does nothing when not attached, so it can be called repeatedly.
void Renderer::Detach() {
    if (_engine) _engine->RemoveHook(_hook);
    _engine = nullptr;
}

// Packs a shader form into one number: mode in bits 0 and 1, the four switches in bits 2 to 5,
// directional lights from bit 8 and point lights from bit 12. A lit form with texture, fog, two
// directional lights and one point light gives 4 + 16 + 512 + 4096 = 4628. Directional counts must
// stay below 16 or they run into the point count, and two forms would share a program.
std::uint32_t Renderer::Variant::Key() const {
    return static_cast<std::uint32_t>(mode) | (texture ? 1u << 2 : 0u) | (specular ? 1u << 3 : 0u) | (fog ? 1u << 4 : 0u) |
           (flat ? 1u << 5 : 0u) | static_cast<std::uint32_t>(dirLights) << 8 | static_cast<std::uint32_t>(pointLights) << 12;
}

// Counts the programs linked so far; a UI slot whose id is still 0 has not been needed yet.
int Renderer::programCount() const {
    int n = static_cast<int>(_programs.size());
    for (const ProgramUi& p : _ui) n += p.id ? 1 : 0;
    return n;
}

// Returns the program for a form with that program bound, linking it the first time the form is
// asked for. SetMaterial relies on the binding when it sets uniforms straight afterwards.
Renderer::Program3D& Renderer::Use3D(const Variant& v) {
    auto [it, fresh] = _programs.try_emplace(v.Key());
    Program3D& p = it->second;
    if (fresh) {
        // The light counts become array sizes and loop bounds in the shader, which is why a
        // different number of lights needs a different program.
        std::string head = "#version 330 core\n#define MODE " + std::to_string(v.mode) + "\n#define DIR_LIGHTS " +
                           std::to_string(v.dirLights) + "\n#define POINT_LIGHTS " + std::to_string(v.pointLights) + "\n";
        if (v.texture) head += "#define TEXTURE\n";
        if (v.specular) head += "#define SPECULAR\n";
        if (v.fog) head += "#define FOG\n";
        if (v.flat) head += "#define FLAT\n";
        try {
            p.id = Link(kVertex3D, head + kFragment3D);
        } catch (...) {
            // Takes the empty entry out again, so a later draw retries the link instead of finding
            // a program with id 0.
            _programs.erase(it);
            throw;
        }
        auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
        p.model = u("uModel");
        p.viewProj = u("uViewProj");
        p.normalMat = u("uNormalMat");
        p.uvST = u("uUvST");
        p.color = u("uColor");
        p.emission = u("uEmission");
        p.spec = u("uSpec");
        p.gloss = u("uGloss");
        p.ambSky = u("uAmbSky");
        p.ambGround = u("uAmbGround");
        p.dirL = u("uDirL");
        p.dirColor = u("uDirColor");
        p.pointPos = u("uPointPos");
        p.pointColor = u("uPointColor");
        p.pointRange = u("uPointRange");
        p.flatLight = u("uFlatLight");
        p.camPos = u("uCamPos");
        p.fogColor = u("uFogColor");
        p.fogRange = u("uFogRange");
        // Uniform values stay with the program, so the sampler is pointed at texture unit 0 once,
        // here. The program has to be in use for glUniform1i to reach it.
        glUseProgram(p.id);
        glUniform1i(u("uTex"), 0);
    }
    glUseProgram(p.id);
    // The frame's camera, ambient light, fog and lights go to a program once a frame, when a
    // draw first uses it; a location the form does without is -1, which GL ignores.
    if (p.frame != _frames) {
        // Marked as up to date for this frame: a change to _scene, _lights or RenderSettings after
        // this point reaches the program only in the next frame.
        p.frame = _frames;
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(_scene.viewProj));
        glUniform3fv(p.camPos, 1, glm::value_ptr(_scene.camPos));
        glUniform3fv(p.ambSky, 1, glm::value_ptr(RenderSettings::ambientSky));
        glUniform3fv(p.ambGround, 1, glm::value_ptr(RenderSettings::ambientGround));
        glUniform3fv(p.fogColor, 1, glm::value_ptr(RenderSettings::fogColor));
        glUniform2f(p.fogRange, RenderSettings::fogStart, RenderSettings::fogEnd);
        // The count is part of the form, so it equals the size of the arrays compiled into this
        // program.
        if (v.dirLights > 0) {
            glUniform3fv(p.dirL, v.dirLights, glm::value_ptr(_lights.dirL[0]));
            glUniform3fv(p.dirColor, v.dirLights, glm::value_ptr(_lights.dirColor[0]));
        }
        if (v.pointLights > 0) {
            glUniform3fv(p.pointPos, v.pointLights, glm::value_ptr(_lights.pointPos[0]));
            glUniform3fv(p.pointColor, v.pointLights, glm::value_ptr(_lights.pointColor[0]));
            glUniform1fv(p.pointRange, v.pointLights, _lights.pointRange);
        }
    }
    return p;
}

// Returns one of two UI programs, plain or textured, linked on first use and left bound. The
// layout size and depth are not set here: the sky and the UI share the plain program with
// different values, so each caller sets both.
Renderer::ProgramUi& Renderer::UseUi(bool textured) {
    ProgramUi& p = _ui[textured ? 1 : 0];
    if (!p.id) {
        p.id = Link(kVertexUi, std::string("#version 330 core\n") + (textured ? "#define TEXTURE\n" : "") + kFragmentUi);
        p.design = glGetUniformLocation(p.id, "uDesign");
        p.depth = glGetUniformLocation(p.id, "uDepth");
        glUseProgram(p.id);
        glUniform1i(glGetUniformLocation(p.id, "uTex"), 0);
    }
    glUseProgram(p.id);
    return p;
}

// Returns the GPU copy of a mesh, building it when the mesh is new or its version has changed. The
// mesh must not be null, and whoever edits one has to raise its version or the old copy stays in
// use.
Renderer::GpuMesh& Renderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& g = _meshes[mesh->id];
    if (g.vao && g.version == mesh->version) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        // The vertex array is bound before the index buffer because it remembers that binding;
        // drawing later needs the vertex array alone.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        VertexLayout3D();
    }
    // Separate arrays are woven into one vertex layout. Positions set the count, and missing
    // entries are filled in: normal up, uv zero, colour white. A mesh with 4 positions and 2
    // colours gets white for the last two.
    std::vector<DynVertex> v(mesh->positions.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i].position = mesh->positions[i];
        v[i].normal = i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0, 1, 0);
        v[i].uv = i < mesh->uvs.size() ? mesh->uvs[i] : glm::vec2(0.0f);
        v[i].color = i < mesh->colors.size() ? mesh->colors[i] : glm::vec4(1.0f);
    }
    // Also brings back the mesh's own index buffer, which the second upload below writes to
    // without binding it again.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(DynVertex)), v.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    g.version = mesh->version;
    // A mesh is flat when its vertex normals are exactly equal, as on a quad; a cube with six
    // facings is not. Flat meshes get their ambient and directional light once per draw in
    // SetMaterial. An empty mesh is not flat but still gets a usable normal, since drawMesh
    // normalises it either way.
    g.flat = !v.empty();
    g.normal = v.empty() ? glm::vec3(0, 1, 0) : v[0].normal;
    for (const DynVertex& d : v)
        if (d.normal != g.normal) {
            g.flat = false;
            break;
        }
    // Sweep checks this owner to learn when the mesh is gone; it does not keep the mesh alive.
    g.owner = mesh;
    return g;
}

// Returns the GL texture for a picture, uploading it when it is new or its version changed. A null
// picture, one with neither 1 nor 4 channels, or one of no size gives the white texture. The
// result is not necessarily bound, so callers bind what they get back. world asks for repeating
// and mipmaps.
GLuint Renderer::Texture(const std::shared_ptr<const Image>& image, bool world) {
    if (!image || (image->channels != 4 && image->channels != 1) || image->ByteCount() == 0) return _white;
    const auto known = _textures.find(image->id);
    const bool upload = known == _textures.end() || known->second.version != image->version;
    // A picture painted on demand is painted now, the first time it is drawn.
    if (upload) image->EnsurePixels();
    // Checked before a cache entry is made, so a picture without enough pixels leaves no empty
    // entry behind and is tried again at its next draw.
    if (upload && image->rgba.size() < image->ByteCount()) return _white;
    GpuTexture& t = known != _textures.end() ? known->second : _textures[image->id];
    if (t.id == 0) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (upload) {
        // Rows are tightly packed. With the default alignment of 4, a one-channel picture 5 pixels
        // wide would be read as 8 bytes a row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (image->channels == 1) {
            // A coverage mask samples as white with the coverage as alpha, as an RGBA picture
            // with white pixels would, in a quarter of the texture memory.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image->width, image->height, 0, GL_RED, GL_UNSIGNED_BYTE, image->rgba.data());
            // A coverage byte of 128 therefore samples as (1, 1, 1, 0.5), and the shaders need no
            // separate case for masks.
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->rgba.data());
        }
        t.mipmaps = false;
        // Read after EnsurePixels, so if painting changes the version, the one recorded belongs to
        // the pixels just uploaded.
        t.version = image->version;
        t.owner = image;
        if (image->uploadOnly) {
            // The picture's owner made it for this (it is not const to them), and the texture
            // now holds it.
            std::vector<std::uint8_t>().swap(const_cast<Image&>(*image).rgba);
        }
    }
    // Sampling settings belong to the texture, not to the draw. Once a picture has been drawn in
    // the world it keeps repeating and mipmaps, even when the UI draws it too, until new pixels
    // arrive; then the first draw to upload them decides, and a later world draw can still upgrade
    // it.
    if (upload || (world && !t.mipmaps)) {
        // Pictures on the court repeat and are seen at grazing angles; UI pictures are seen flat.
        // A UI picture first drawn on the court gets its mipmaps from the texture it already is.
        t.mipmaps = world;
        if (world) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, world ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, world ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, world ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    return t.id;
}

// Each erase returns the next entry, so the loops step forward themselves only past entries they
// keep. RenderFrame calls this at intervals, which means a dropped mesh or picture can hold GPU
// memory for some frames longer.
void Renderer::Sweep() {
    // Pictures and meshes nobody holds any more free their GPU copies.
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Chooses the shader form for a material, binds it and sets colour, texture, blending and culling.
// The model and normal matrices are left to the caller, to be set on the returned program while it
// is bound. flatNormal must be a unit vector in world space, or null for surfaces that are not
// flat.
Renderer::Program3D& Renderer::SetMaterial(const Material& m, glm::vec4 tint, int mode, const glm::vec3* flatNormal,
                                           bool fogFree) {
    Variant v;
    // An unlit material turns the lit mode into the unlit one; shadow and sprite modes stay as
    // asked.
    v.mode = m.unlit && mode == 0 ? 1 : mode;
    v.texture = m.texture != nullptr;
    // Additive draws go without fog: mixing in the fog colour would add it on top of a background
    // that already has it.
    v.fog = m.fog && m.blend != BlendMode::Additive && !fogFree;
    // Only lit forms depend on the lights. The others leave these fields alone, so a change in the
    // number of lights does not link new programs for them.
    if (v.mode == 0) {
        v.specular = m.specular > 0.0f;
        v.flat = flatNormal != nullptr;
        v.dirLights = _lights.dirCount;
        v.pointLights = _lights.pointCount;
    }
    Program3D& p = Use3D(v);
    const glm::vec4 c = m.color * tint;
    glUniform4fv(p.color, 1, glm::value_ptr(c));
    glUniform4f(p.uvST, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    glUniform3fv(p.emission, 1, glm::value_ptr(m.emission));
    if (v.specular) {
        glUniform1f(p.spec, m.specular);
        glUniform1f(p.gloss, m.glossiness);
    }
    if (v.flat) {
        // The hemisphere's ambient and the directional lights on a surface facing one way are
        // the same at every pixel: worked out here once for each face instead of per pixel.
        glm::vec3 light[2];
        // Side 0 is the front and side 1 the back, with the normal turned round as the shader does
        // for back faces. An n.y of 1 gives full sky light, 0 an even mix and -1 full ground
        // light, so the underside of a floor gets ground light plus any directional light from
        // below.
        for (int side = 0; side < 2; ++side) {
            const glm::vec3 n = side == 0 ? *flatNormal : -*flatNormal;
            light[side] = glm::mix(RenderSettings::ambientGround, RenderSettings::ambientSky, n.y * 0.5f + 0.5f);
            for (int i = 0; i < _lights.dirCount; ++i) light[side] += _lights.dirColor[i] * std::max(glm::dot(n, _lights.dirL[i]), 0.0f);
        }
        glUniform3fv(p.flatLight, 2, glm::value_ptr(light[0]));
    }
    // The form was chosen by whether a texture is set, not whether it can be used; an unusable one
    // samples white.
    if (m.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Texture(m.texture, true));
    }
    SetBlend(m.blend);
    SetCull(m.doubleSided);
    return p;
}

// Draws a list of loose triangles, three vertices each, with the program and uniforms already set
// by the caller. An empty list costs no draw call. Each glBufferData replaces the whole storage,
// so a batch the GPU is still reading is not overwritten.
void Renderer::DrawDynamic(const std::vector<DynVertex>& v) {
    if (v.empty()) return;
    glBindVertexArray(_dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(DynVertex)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    ++_stats.drawCalls;
    _stats.triangles += static_cast<int>(v.size() / 3);
}

// Draws the background gradient over the whole viewport, blended between the bottom and top
// colours by the corners. The quad and uDesign use the same 640 x 960, so it fills the viewport at
// any real size or shape.
void Renderer::DrawSky(bool behindScene) {
    const glm::vec4 top(RenderSettings::skyTop, 1.0f), bottom(RenderSettings::skyBottom, 1.0f);
    const UiVertex quad[6] = {
        {{0, 0}, {0, 0}, bottom},   {{640, 0}, {0, 0}, bottom}, {{640, 960}, {0, 0}, top},
        {{0, 0}, {0, 0}, bottom}, {{640, 960}, {0, 0}, top},   {{0, 960}, {0, 0}, top},
    };
    ProgramUi& ui = UseUi(false);
    glUniform2f(ui.design, 640.0f, 960.0f);
    // Behind a scene the sky sits on the far plane and fills only what nothing covered, which
    // saves a full screen of shading on a software rasteriser.
    glUniform1f(ui.depth, behindScene ? 1.0f : 0.0f);
    // The quad's depth equals the cleared depth of 1.0, so the test has to be less-or-equal; a
    // strict less would reject the sky everywhere.
    if (behindScene) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // Depth writes come back on because glClear obeys the depth mask too.
    glDepthMask(GL_TRUE);
    ++_stats.drawCalls;
}

// Draws what the camera sees in a fixed order: opaque meshes, sky, blob shadows, then transparent
// items. Camera and lights are gathered first because Use3D copies them at the first draw.
// Engine::current() is used without a check, so an engine must be running.
void Renderer::DrawScene(Camera& camera) {
    Engine* e = Engine::current();
    const glm::mat4 viewProj = camera.ViewProjectionMatrix();
    const glm::vec3 camPos = camera.transform()->position();
    const glm::vec3 camForward = camera.transform()->forward();

    _scene.viewProj = viewProj;
    _scene.camPos = camPos;

    // The strongest lights, directional ones first (they light everything).
    std::vector<Light*> lights;
    for (Light* l : e->FindObjectsOfType<Light>())
        if (l->enabled() && l->intensity > 0.0f) lights.push_back(l);
    // A directional light of intensity 0.5 comes before a point light of 3; within a type the
    // brighter comes first, and equal ones keep the order they were found in.
    std::stable_sort(lights.begin(), lights.end(), [](const Light* a, const Light* b) {
        if ((a->type == LightType::Directional) != (b->type == LightType::Directional)) return a->type == LightType::Directional;
        return a->intensity > b->intensity;
    });
    // Keeps the counts within the light limit; the ones cut are at the end of the list, so point
    // lights go before directional ones.
    if (lights.size() > Light::kMaxLights) lights.resize(Light::kMaxLights);
    _lights = {};
    for (const Light* l : lights) {
        const Transform* t = l->transform();
        if (l->type == LightType::Directional) {
            // Turned round to point towards the light, as the shader takes its dot product with
            // the surface normal.
            _lights.dirL[_lights.dirCount] = -glm::normalize(t->forward());
            _lights.dirColor[_lights.dirCount++] = l->color * l->intensity;
        } else {
            _lights.pointPos[_lights.pointCount] = t->position();
            _lights.pointColor[_lights.pointCount] = l->color * l->intensity;
            // The shader divides distance by range, so the range must not be zero. The falloff is
            // squared: at 5 metres from a light with range 10 it is (1 - 0.5)² = 0.25.
            _lights.pointRange[_lights.pointCount++] = std::max(l->range, 0.01f);
        }
    }

    // Set again each frame because DrawUi ends with the depth test and culling off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the world is left-handed: faces wound clockwise on screen face the eye
    glCullFace(GL_BACK);

    // One entry in the mixed list of transparent items. kind says which type item really points
    // to, and the static_casts below depend on it being right.
    struct Transparent {
        float distance;
        int kind;  // 0 mesh, 1 line, 2 particles
        Behaviour* item;
    };
    std::vector<Transparent> later;
    std::vector<MeshRenderer*> shadowCasters;

    // Draws one mesh, in both the opaque and the transparent pass. The renderer must have a mesh
    // and a material, which the gathering loop below checks.
    auto drawMesh = [&](MeshRenderer* r) {
        GpuMesh& g = Upload(r->mesh);
        const glm::mat4 model = r->transform()->localToWorldMatrix();
        // The inverse transpose keeps normals at right angles to the surface under uneven scaling:
        // stretched to twice the width in x, a normal along (1, 1, 0) must become (0.5, 1, 0), not
        // (2, 1, 0).
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        // A draw wholly nearer than where the fog begins has no fog to mix in.
        const bool fogFree = glm::length(r->WorldCentre() - camPos) + r->WorldRadius() < RenderSettings::fogStart;
        // Taken to world space, where the light directions are. The shader gets no per-pixel
        // normal for flat lighting, so it has to be of unit length here.
        const glm::vec3 flatNormal = glm::normalize(normal * g.normal);
        Program3D& p = SetMaterial(*r->material, r->tint, 0, g.flat ? &flatNormal : nullptr, fogFree);
        glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, glm::value_ptr(normal));
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        ++_stats.drawCalls;
        ++_stats.meshes;
        _stats.triangles += g.indexCount / 3;
    };

    // Opaque meshes near to far, so hidden pixels fail the depth test before they are shaded.
    std::vector<std::pair<float, MeshRenderer*>> opaque;
    for (MeshRenderer* r : e->FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh || !r->material || r->mesh->indices.empty()) continue;
        if (r->castShadow) shadowCasters.push_back(r);
        // Depth along the viewing direction, not straight-line distance; it is negative behind the
        // camera. It is used for sorting, not for leaving meshes out.
        const float distance = glm::dot(r->WorldCentre() - camPos, camForward);
        if (r->material->blend != BlendMode::Opaque || r->tint.a < 1.0f) later.push_back({distance, 0, r});
        else opaque.emplace_back(distance, r);
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, r] : opaque) drawMesh(r);
    // After the opaque meshes so their depth keeps the sky off them, and before anything
    // transparent, which blends over the sky but writes no depth to protect itself from it.
    DrawSky(true);

    // Blob shadows: one batch of soft dark discs on the floor under their casters.
    if (!shadowCasters.empty() && RenderSettings::shadowStrength > 0.0f) {
        std::vector<DynVertex> v;
        // Lifted slightly above the floor; at the same height the two surfaces would flicker
        // through each other.
        const float floorY = RenderSettings::shadowPlaneY + 0.004f;
        for (MeshRenderer* r : shadowCasters) {
            const glm::vec3 c = r->WorldCentre();
            const float radius = r->shadowRadius > 0.0f ? r->shadowRadius : r->WorldRadius() * 0.75f;
            // Height of the caster's underside above the floor. With radius 0.12, centre at 1.12
            // and the floor at 0, the gap is 1: the fade is 1 - 1/4 = 0.75 and the half-width 0.12
            // * (1.25 + 0.35) = 0.192. So a shadow grows wider and fainter with height and is gone
            // at a gap of 4. A ball sunk into the floor counts as gap 0.
            const float gap = std::max(0.0f, c.y - radius - RenderSettings::shadowPlaneY);
            // A caster whose centre is below the floor casts nothing, or its shadow would appear
            // above it.
            if (c.y < RenderSettings::shadowPlaneY) continue;
            const float fade = std::clamp(1.0f - gap / 4.0f, 0.0f, 1.0f);
            if (fade <= 0.0f) continue;
            const float size = radius * (1.25f + 0.35f * gap);
            const glm::vec4 colour(0.0f, 0.0f, 0.0f, RenderSettings::shadowStrength * fade * r->tint.a);
            const glm::vec3 n{0, 1, 0};
            const glm::vec3 a{c.x - size, floorY, c.z + size}, b{c.x + size, floorY, c.z + size};
            const glm::vec3 cc{c.x + size, floorY, c.z - size}, d{c.x - size, floorY, c.z - size};
            // The uv runs from 0 to 1 over the quad, and mode 2 fades out completely at distance 1
            // from its middle, so the square's corners stay invisible.
            v.insert(v.end(), {{a, n, {0, 0}, colour}, {b, n, {1, 0}, colour}, {cc, n, {1, 1}, colour},
                               {a, n, {0, 0}, colour}, {cc, n, {1, 1}, colour}, {d, n, {0, 1}, colour}});
        }
        Material shadow;
        shadow.blend = BlendMode::Alpha;
        shadow.doubleSided = true;
        shadow.fog = false;
        Program3D& p = SetMaterial(shadow, glm::vec4(1.0f), 2);
        const glm::mat4 identity(1.0f);
        const glm::mat3 identity3(1.0f);
        // The corners are already in world space, so the matrices change nothing. If no caster got
        // past the checks, the list is empty and DrawDynamic draws nothing.
        glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(identity));
        glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, glm::value_ptr(identity3));
        DrawDynamic(v);
    }

    for (LineRenderer* l : e->FindObjectsOfType<LineRenderer>())
        if (l->enabled() && l->segmentCount() > 0)
            later.push_back({glm::dot(l->transform()->position() - camPos, camForward), 1, l});
    for (ParticleSystem* p : e->FindObjectsOfType<ParticleSystem>())
        if (p->enabled() && p->particleCount() > 0)
            later.push_back({glm::dot(p->transform()->position() - camPos, camForward), 2, p});
    // Far to near, since blending needs what lies behind to be in the picture already. Between two
    // meshes at equal distance the higher sortingOrder is drawn later and ends up on top.
    std::stable_sort(later.begin(), later.end(), [](const Transparent& a, const Transparent& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        if (a.kind == 0 && b.kind == 0)
            return static_cast<MeshRenderer*>(a.item)->sortingOrder < static_cast<MeshRenderer*>(b.item)->sortingOrder;
        return false;
    });

    const glm::mat4 identity(1.0f);
    const glm::mat3 identity3(1.0f);
    // Shared by the loop below: the camera's axes span the particles' quads, and camRight also
    // serves as the fallback side of a line.
    const glm::vec3 camRight = camera.transform()->right(), camUp = camera.transform()->up();
    std::vector<DynVertex> v;
    for (const Transparent& t : later) {
        if (t.kind == 0) {
            drawMesh(static_cast<MeshRenderer*>(t.item));
            continue;
        }
        // One vertex list is reused for each line and particle system, which keeps its memory
        // between items.
        v.clear();
        Material m;
        m.fog = false;
        // Ribbons and sprites are built to face the camera, and their winding is not kept
        // consistent, so culling could drop them.
        m.doubleSided = true;
        int mode = 1;
        if (t.kind == 1) {
            auto* l = static_cast<LineRenderer*>(t.item);
            m.blend = l->blend;
            mode = l->lit ? 0 : 1;
            const glm::mat4 toWorld = l->useWorldSpace ? glm::mat4(1.0f) : l->transform()->localToWorldMatrix();
            for (const auto& strip : l->strips) {
                const std::size_t n = strip.size();
                // A single point has no segment, and the fractions below would divide by n - 1 =
                // 0.
                if (n < 2) continue;
                std::vector<glm::vec3> w(n);
                for (std::size_t i = 0; i < n; ++i) w[i] = glm::vec3(toWorld * glm::vec4(strip[i], 1.0f));
                // Unit vector across the line at point i, at right angles to both the line and the
                // view, so the ribbon turns its width to the camera. The tangent spans both
                // neighbours: of 4 points, point 1 uses w[2] - w[0], while the ends use their one
                // segment. When the points coincide or the line runs straight at the camera the
                // cross product vanishes, and camRight avoids dividing by zero.
                auto side = [&](std::size_t i) {
                    const glm::vec3 tangent = w[std::min(i + 1, n - 1)] - w[i > 0 ? i - 1 : 0];
                    glm::vec3 s = glm::cross(tangent, camPos - w[i]);
                    const float len = glm::length(s);
                    return len > 1e-6f ? s / len : camRight;
                };
                for (std::size_t i = 0; i + 1 < n; ++i) {
                    // Width and colour change by point index, not by length along the line. With 5
                    // points, segment 1 runs from 0.25 to 0.5; for widths 0.2 to 0.1 its
                    // half-widths are 0.0875 and 0.075. Neighbouring segments compute the same
                    // side and width at their shared point, so they join without a gap.
                    const float f0 = static_cast<float>(i) / (n - 1), f1 = static_cast<float>(i + 1) / (n - 1);
                    const float w0 = glm::mix(l->startWidth, l->endWidth, f0) * 0.5f;
                    const float w1 = glm::mix(l->startWidth, l->endWidth, f1) * 0.5f;
                    const glm::vec4 c0 = glm::mix(l->startColor, l->endColor, f0), c1 = glm::mix(l->startColor, l->endColor, f1);
                    const glm::vec3 s0 = side(i) * w0, s1 = side(i + 1) * w1;
                    const glm::vec3 n0 = glm::normalize(camPos - w[i]), n1 = glm::normalize(camPos - w[i + 1]);
                    const DynVertex a{w[i] - s0, n0, {0, 0}, c0}, b{w[i] + s0, n0, {1, 0}, c0};
                    const DynVertex c{w[i + 1] + s1, n1, {1, 1}, c1}, d{w[i + 1] - s1, n1, {0, 1}, c1};
                    v.insert(v.end(), {a, b, c, a, c, d});
                }
            }
        } else {
            auto* p = static_cast<ParticleSystem*>(t.item);
            m.blend = p->blend;
            m.texture = p->texture;
            // Without a picture the shader draws the soft round dot itself; with one, the
            // picture's alpha gives the shape.
            mode = p->texture ? 1 : 3;
            const glm::mat4 toWorld = p->worldSpace ? glm::mat4(1.0f) : p->transform()->localToWorldMatrix();
            // Sprites are square, so a local system's size follows the object's x scale alone.
            const float scale = p->worldSpace ? 1.0f : p->transform()->lossyScale().x;
            // Fills the vertex layout; neither sprite mode is lit, so the normal is not used for
            // shading.
            const glm::vec3 n = -camForward;
            for (const auto& q : p->particles()) {
                // How far through its life the particle is, from 0 to 1. Halfway, with sizes 0.2
                // to 0.05 and scales of 1, the size is 0.125 and half of it 0.0625.
                const float f = std::clamp(q.age / q.lifetime, 0.0f, 1.0f);
                const float half = glm::mix(p->startSize, p->endSize, f) * q.sizeScale * scale * 0.5f;
                const glm::vec4 c = glm::mix(p->startColor, p->endColor, f);
                const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(q.position, 1.0f));
                // Turns the camera's right and up axes by the spin, in radians, about the viewing
                // direction. The two stay at right angles and half long, so the sprite remains a
                // square facing the camera.
                const float cs = std::cos(q.spin) * half, sn = std::sin(q.spin) * half;
                const glm::vec3 r = camRight * cs + camUp * sn, u = -camRight * sn + camUp * cs;
                const DynVertex a{centre - r + u, n, {0, 0}, c}, b{centre + r + u, n, {1, 0}, c};
                const DynVertex cc{centre + r - u, n, {1, 1}, c}, d{centre - r - u, n, {0, 1}, c};
                v.insert(v.end(), {a, b, cc, a, cc, d});
            }
        }
        // One draw per item, not one for the whole list, because each has its own blend mode and
        // texture and the far-to-near order must hold between kinds.
        Program3D& p = SetMaterial(m, glm::vec4(1.0f), mode);
        glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(identity));
        glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, glm::value_ptr(identity3));
        DrawDynamic(v);
    }
    // Leaves blending off and depth writes on for whatever is drawn next.
    SetBlend(BlendMode::Opaque);
}

// Paints the batches in list order, later ones over earlier ones, with no depth test. It relies on
// the letterbox RenderFrame stored for this frame, both to scale the layout and to place the
// clips.
void Renderer::DrawUi(UiDrawList& list) {
    if (list.batches.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    // No form is bound yet, so the first batch drawn always sets up its program; after that it
    // happens just when textured and plain batches alternate.
    int bound = -1;
    for (const UiBatch& b : list.batches) {
        if (b.vertices.empty()) continue;
        glm::ivec4 s = _box.DesignRectToWindow(b.clip);
        // Never outside the picture, even for a clip that reaches beyond the layout.
        const int x0 = std::max(s.x, _box.viewport.x), y0 = std::max(s.y, _box.viewport.y);
        // With the picture from x = 100 to 500 and a clip from 50 to 350, the scissor runs from
        // 100 to 350.
        const int x1 = std::min(s.x + s.z, _box.viewport.x + _box.viewport.z);
        const int y1 = std::min(s.y + s.w, _box.viewport.y + _box.viewport.w);
        // A batch clipped away entirely is skipped; glScissor would reject a negative size and
        // leave the previous clip in force.
        if (x1 <= x0 || y1 <= y0) continue;
        glScissor(x0, y0, x1 - x0, y1 - y0);
        const int textured = b.texture ? 1 : 0;
        if (textured != bound) {
            bound = textured;
            ProgramUi& ui = UseUi(textured == 1);
            // Sent on each switch because DrawSky leaves its own layout size and depth in the
            // plain program.
            glUniform2f(ui.design, _box.design.x, _box.design.y);
            glUniform1f(ui.depth, 0.0f);
        }
        // Texture may hand back the white fallback without binding it, so its result is bound here
        // in each case.
        if (textured) glBindTexture(GL_TEXTURE_2D, Texture(b.texture, false));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(UiVertex)), b.vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b.vertices.size()));
        ++_stats.drawCalls;
        _stats.triangles += static_cast<int>(b.vertices.size() / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// Draws one frame into the window. The statistics start from zero and the letterbox is read
// afresh, so a resized window takes effect at once.
void Renderer::RenderFrame() {
    _stats = {};
    _box = _window.drawableLetterbox();
    const glm::ivec2 size = _window.drawableSize();
    // glClear obeys the scissor and the depth mask but not the viewport. With the scissor off it
    // fills the whole window, which gives the bars beside the picture their colour.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glClearColor(barColor.r, barColor.g, barColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // From here drawing is confined to the letterboxed picture.
    glViewport(_box.viewport.x, _box.viewport.y, _box.viewport.z, _box.viewport.w);
    if (Camera* camera = Camera::main()) DrawScene(*camera);
    else DrawSky(false);
    UiDrawList& list = FrameUiDrawList();
    DrawUi(list);
    // Emptied once drawn, so UI that should stay visible has to be queued again for each frame.
    list.Clear();
    glBindVertexArray(0);
    // The new count is what tells Use3D that its programs need the next frame's camera and lights.
    // Sweeping at counts 300, 600 and so on spares the other frames a walk through both caches.
    if (++_frames % 300 == 0) Sweep();
}

}  // namespace swish

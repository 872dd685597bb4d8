// Runs a scene headless for a number of frames (optionally with an input script) and paints the
// UI's last draw list into a PNG on the CPU: a quick look at a screen's layout without a window.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "platform/assets/Config.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/l10n/Localization.h"
#include "platform/render/UiDrawList.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "ui/UiDemoScene.h"

using namespace swish;

namespace {

constexpr int W = 640, H = 960;

// Picks the nearest texel without filtering. Coordinates past the edge are clamped: in an image 4
// wide, u = 0.5 gives column 2, and u = 1.0 gives 4, which is pulled back to 3.
glm::vec4 Sample(const Image& img, glm::vec2 uv) {
    const int x = std::clamp(static_cast<int>(uv.x * img.width), 0, img.width - 1);
    const int y = std::clamp(static_cast<int>(uv.y * img.height), 0, img.height - 1);
    const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Rasterizes the batches in list order, so later ones blend over earlier ones. rgb must hold W * H
// * 3 floats.
void Paint(const UiDrawList& list, std::vector<float>& rgb) {
    for (const UiBatch& b : list.batches) {
        // The clip is x, y, width, height. It is rounded outwards and cut to the canvas, which
        // keeps the writes to rgb in bounds: x = 10.4 with width 5 covers columns 10 to 15.
        const int cx0 = std::max(0, static_cast<int>(b.clip.x)), cy0 = std::max(0, static_cast<int>(b.clip.y));
        const int cx1 = std::min(W, static_cast<int>(std::ceil(b.clip.x + b.clip.z)));
        const int cy1 = std::min(H, static_cast<int>(std::ceil(b.clip.y + b.clip.w)));
        for (std::size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
            const UiVertex &a = b.vertices[i], &c1 = b.vertices[i + 1], &c2 = b.vertices[i + 2];
            const glm::vec2 lo = glm::min(a.position, glm::min(c1.position, c2.position));
            const glm::vec2 hi = glm::max(a.position, glm::max(c1.position, c2.position));
            // Twice the signed area. Its sign follows the winding, and dividing by it below makes
            // the weights positive inside the triangle for either winding. Near-zero areas are
            // skipped to avoid that division blowing up.
            const float area = (c1.position.x - a.position.x) * (c2.position.y - a.position.y) -
                               (c2.position.x - a.position.x) * (c1.position.y - a.position.y);
            if (std::abs(area) < 1e-6f) continue;
            for (int y = std::max(cy0, static_cast<int>(lo.y)); y < std::min(cy1, static_cast<int>(hi.y) + 1); ++y)
                for (int x = std::max(cx0, static_cast<int>(lo.x)); x < std::min(cx1, static_cast<int>(hi.x) + 1); ++x) {
                    const glm::vec2 p(x + 0.5f, y + 0.5f);
                    // Weights of the three corners at the pixel's centre, adding up to 1. For
                    // corners (0,0), (10,0), (0,10) and pixel (2,2), the centre is (2.5,2.5), the
                    // area 100, w1 and w2 are 0.25 and w0 is 0.5. A negative weight means the
                    // centre lies outside.
                    const float w1 = ((p.x - a.position.x) * (c2.position.y - a.position.y) -
                                      (c2.position.x - a.position.x) * (p.y - a.position.y)) / area;
                    const float w2 = ((c1.position.x - a.position.x) * (p.y - a.position.y) -
                                      (p.x - a.position.x) * (c1.position.y - a.position.y)) / area;
                    const float w0 = 1.0f - w1 - w2;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    glm::vec4 col = a.color * w0 + c1.color * w1 + c2.color * w2;
                    if (b.texture) col *= Sample(*b.texture, a.uv * w0 + c1.uv * w1 + c2.uv * w2);
                    // UI y grows upwards while the image's first row is its top, so y = 0 lands in
                    // row 959.
                    float* d = &rgb[(static_cast<std::size_t>(H - 1 - y) * W + x) * 3];
                    // Blends with straight alpha: 0.2 under a value of 1.0 at alpha 0.5 becomes
                    // 0.6.
                    for (int k = 0; k < 3; ++k) d[k] = d[k] * (1.0f - col.a) + col[k] * col.a;
                }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: uishot OUT.png [SCENE] [FRAMES] [SCRIPT]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string scene = argc > 2 ? argv[2] : "ui-demo";
    const int frames = argc > 3 ? std::atoi(argv[3]) : 60;
    std::optional<InputScript> script;
    if (argc > 4) {
        std::string error;
        script = InputScript::Load(argv[4], &error);
        if (!script) {
            std::fprintf(stderr, "uishot: %s\n", error.c_str());
            return 2;
        }
    }
    AudioDevice::SetSilent(true);
    Engine engine;
    Localization::Load("en");
    RegisterUiDemoScene();
    if (!Engine::HasScene(scene)) {
        std::fprintf(stderr, "uishot: no scene named %s\n", scene.c_str());
        return 2;
    }
    // The hook captures script by reference, so script must outlive the frames run below. Input's
    // frame is begun before the script delivers its events for the current time.
    engine.AddHook(EnginePhase::Input, [&] {
        Input::BeginFrame();
        if (script) script->Deliver(Time::unscaledTime);
    });
    engine.LoadScene(scene);
    // The fixed step makes simulated time independent of the machine's speed: the default 60
    // frames are one second.
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
    std::vector<float> rgb(static_cast<std::size_t>(W) * H * 3, 0.0f);
    Paint(FrameUiDrawList(), rgb);
    std::vector<unsigned char> bytes(rgb.size());
    // Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 becomes 127.5 + 0.5 = 128.
    // The clamp keeps the result within 0 to 255.
    for (std::size_t i = 0; i < rgb.size(); ++i) bytes[i] = static_cast<unsigned char>(std::clamp(rgb[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    if (!stbi_write_png(out.c_str(), W, H, 3, bytes.data(), W * 3)) {
        std::fprintf(stderr, "uishot: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("uishot: %zu batches -> %s\n", FrameUiDrawList().batches.size(), out.c_str());
    return 0;
}

/*
 * Provides repeatable noise and fills pictures by calling a function for each pixel, on several
 * threads when the picture is large. PaintCached puts a disk-style lookup in front of that: a kept
 * picture is loaded, otherwise it is painted and stored. Depending on whether frames are being
 * shown, this happens at once or is left in the image's painter for later.
 */
#include "art/Painting.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/render/PictureCache.h"
#include "platform/render/Presentation.h"

namespace swish::art {

namespace {

// Mixes the cell and the seed with wrapping unsigned arithmetic, so negative cells are fine too.
// The low 24 bits are used because a float holds them exactly, which makes the result run from 0
// to 1 inclusive.
float Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

int Wrap(int i, int period) {
    if (period <= 0) return i;
    // The remainder keeps the sign of i in C++: with period 4, cell -1 gives -1 and is moved to 3,
    // so the pattern also repeats left of zero.
    i %= period;
    return i < 0 ? i + period : i;
}

}  // namespace

float Noise(glm::vec2 p, std::uint32_t seed, int period) {
    const int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y));
    const float fx = p.x - x0, fy = p.y - y0;
    // Smoothstep weights flatten the slope at cell borders, which hides the grid; a quarter of the
    // way in, the weight is about 0.16. At whole coordinates the result is exactly that cell's
    // hash.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto h = [&](int x, int y) { return Hash(Wrap(x, period), Wrap(y, period), seed); };
    const float a = h(x0, y0), b = h(x0 + 1, y0), c = h(x0, y0 + 1), d = h(x0 + 1, y0 + 1);
    return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

float Fractal(glm::vec2 p, int octaves, std::uint32_t seed) {
    float sum = 0.0f, amp = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(p, seed + static_cast<std::uint32_t>(i) * 17u) * amp;
        total += amp;
        // A factor slightly off 2 keeps the grids of the octaves from lining up. Dividing by
        // `total` at the end brings the sum back to 0…1: three octaves weigh 0.5 + 0.25 + 0.125 =
        // 0.875.
        p *= 2.03f;
        amp *= 0.5f;
    }
    return total > 0.0f ? sum / total : 0.0f;
}

std::shared_ptr<Image> Paint(int width, int height, const std::function<glm::vec4(float, float)>& fn) {
    auto img = std::make_shared<Image>();
    img->width = width;
    img->height = height;
    img->rgba.resize(static_cast<std::size_t>(width) * height * 4);
    const auto rows = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < width; ++x) {
                const glm::vec4 c = glm::clamp(fn((x + 0.5f) / width, (y + 0.5f) / height), 0.0f, 1.0f);
                std::uint8_t* p = img->rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
                for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
            }
    };
    // A big picture is shared out in bands of rows: every pixel depends on its own coordinates
    // only, so the result is the same, and the court's floor no longer holds up the first frame.
    constexpr int k_PixelsPerWorker = 64 * 1024;
    // 256 × 256 pixels make one worker and 1024 × 1024 would make 16, cut to 8 or the number of
    // cores. The outer maximum covers a core count reported as 0 and small pictures.
    const int workers = std::max(1, std::min({static_cast<int>(std::thread::hardware_concurrency()),
                                              width * height / k_PixelsPerWorker, height, 8}));
    if (workers == 1) {
        rows(0, height);
        return img;
    }
    std::vector<std::thread> threads;
    // Multiplying before dividing leaves no gap or overlap: 500 rows over 3 workers split at 166
    // and 333. The calling thread paints the first band itself.
    for (int i = 1; i < workers; ++i) threads.emplace_back(rows, height * i / workers, height * (i + 1) / workers);
    rows(0, height / workers);
    // The threads use this call's locals by reference, so all must finish before it returns.
    for (std::thread& t : threads) t.join();
    return img;
}

namespace {

std::shared_ptr<Image> LoadOrPaint(const std::string& full, int width, int height,
                                   const std::function<glm::vec4(float, float)>& fn) {
    if (auto kept = PictureCache::Load(full, width, height)) return kept;
    auto img = Paint(width, height, fn);
    PictureCache::Store(full, *img);
    return img;
}

}  // namespace

std::shared_ptr<Image> PaintCached(const std::string& key, int width, int height,
                                   const std::function<glm::vec4(float, float)>& fn) {
    const std::string full = CacheKey("art", k_ArtVersion, key);
    std::shared_ptr<Image> img;
    if (FramesShown()) {
        img = LoadOrPaint(full, width, height, fn);
    } else {
        // Nobody may ever look: the picture is its size (what layout needs) until a renderer
        // wants its pixels.
        img = std::make_shared<Image>();
        img->width = std::max(width, 0);
        img->height = std::max(height, 0);
        // The painter may run long after this call, so it captures copies. It fills in just the
        // pixels, as the size is already set.
        img->painter = [full, width, height, fn](Image& out) {
            out.rgba = std::move(LoadOrPaint(full, width, height, fn)->rgba);
        };
    }
    img->uploadOnly = true;
    return img;
}

}  // namespace swish::art

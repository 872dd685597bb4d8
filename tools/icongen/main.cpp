// icongen: draws the game's application icon (the classic ball on a rounded court-blue tile) at
// the sizes a desktop's icon theme asks for, as PNG files named <size>.png in the given folder.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/BallArt.h"
#include "art/Painting.h"
#include "platform/render/Screenshot.h"

using namespace swish;

namespace {

// The tile: a rounded square with a soft top-to-bottom shade, the ball a little inside it.
Image Icon(int size) {
    const auto ball = art::BallPicture(1, static_cast<int>(std::lround(size * 0.78)));
    const float radius = 0.22f;
    const float px = 1.0f / size;
    const auto tile = art::Paint(size, size, [&](float u, float v) {
        const float dx = std::max(std::abs(u - 0.5f) - (0.5f - radius), 0.0f);
        const float dy = std::max(std::abs(v - 0.5f) - (0.5f - radius), 0.0f);
        const float outside = std::sqrt(dx * dx + dy * dy) - radius;
        const float alpha = std::clamp(0.5f - outside / px, 0.0f, 1.0f);
        const glm::vec3 top = art::Hex3(0x1D6FE8), bottom = art::Hex3(0x14213D);
        return glm::vec4(glm::mix(top, bottom, v), alpha);
    });
    Image out = *tile;
    const int offset = (size - ball->width) / 2;
    for (int y = 0; y < ball->height; ++y)
        for (int x = 0; x < ball->width; ++x) {
            const std::size_t s = (static_cast<std::size_t>(y) * ball->width + x) * 4;
            const std::size_t d = (static_cast<std::size_t>(y + offset) * size + x + offset) * 4;
            const float a = ball->rgba[s + 3] / 255.0f;
            for (int c = 0; c < 3; ++c)
                out.rgba[d + c] = static_cast<std::uint8_t>(std::lround(ball->rgba[s + c] * a + out.rgba[d + c] * (1.0f - a)));
            out.rgba[d + 3] = static_cast<std::uint8_t>(std::max<int>(out.rgba[d + 3], ball->rgba[s + 3]));
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::string error;
        if (!WritePng(Icon(size), dir / (std::to_string(size) + ".png"), &error)) {
            std::fprintf(stderr, "icongen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

// Small tools for painting pictures in code: colours from hex, value noise, smooth edges, and
// an Image filled by a function of the pixel. Everything the court and ball art draws is built
// from these, so it stays crisp at any size and costs no downloaded files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace swish::art {

inline glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}
inline glm::vec3 Hex3(unsigned rgb) { return glm::vec3(Hex(rgb)); }

// Smooth value noise in [0, 1], repeating every `period` cells when period > 0.
float Noise(glm::vec2 p, std::uint32_t seed = 0, int period = 0);
// A few octaves of Noise.
float Fractal(glm::vec2 p, int octaves, std::uint32_t seed = 0);
// 1 inside a band of half-width `halfWidth` around distance 0, fading over `soft`.
inline float Band(float distance, float halfWidth, float soft) {
    return glm::clamp((halfWidth + soft * 0.5f - glm::abs(distance)) / std::max(soft, 1e-6f), 0.0f, 1.0f);
}

// A picture whose pixel (x, y) (rows from the top) is fn(u, v) with u, v the pixel's centre in
// 0…1; colours are straight alpha. A big picture is painted on several threads at once, so fn
// must only read what it captures.
std::shared_ptr<Image> Paint(int width, int height, const std::function<glm::vec4(float u, float v)>& fn);
// The version of everything painted here and in the other art files: raise it with any change to
// what a painting function draws, so pictures kept from an earlier build are painted afresh.
inline constexpr int k_ArtVersion = 1;

// Paint, kept between runs in the picture cache under `key` (which must name everything the
// pixels depend on; the art version and the size are added here). A start with a warm cache
// reads the picture instead of painting it. While no frames are shown the picture comes with its
// size only and is read or painted the first time its pixels are wanted (Image::EnsurePixels),
// so `fn` must hold copies of what it reads, never references to the caller's locals.
std::shared_ptr<Image> PaintCached(const std::string& key, int width, int height,
                                   const std::function<glm::vec4(float u, float v)>& fn);

// A cache key from a name and the values a picture is painted from (numbers written in full, so
// two pictures that differ in a colour never share a key).
template <typename... Parts>
std::string CacheKey(const std::string& name, const Parts&... parts) {
    std::ostringstream key;
    key.precision(9);
    key << name;
    const auto put = [&](const auto& part) {
        using T = std::decay_t<decltype(part)>;
        if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
            for (int i = 0; i < T::length(); ++i) key << (i ? "," : "/") << part[i];
        } else {
            key << "/" << part;
        }
    };
    (put(parts), ...);
    return key.str();
}

// Alpha-blends `src` over `dst`.
inline glm::vec4 Over(glm::vec4 dst, glm::vec4 src) {
    const float a = src.a + dst.a * (1.0f - src.a);
    if (a <= 0.0f) return glm::vec4(0.0f);
    return {(glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / a, a};
}

}  // namespace swish::art

// A picture to show in the UI: a texture and the part of it to use, with its natural size.
// Pictures made by the art code are registered by name ("Coin", "Sprite/Lock") and looked up here.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace swish {

struct Sprite {
    std::shared_ptr<const Image> texture;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 (v from the top)
    glm::vec2 size{0.0f};                   // natural size in design pixels
    std::string name;

    explicit operator bool() const { return texture != nullptr; }
    static Sprite Whole(std::shared_ptr<const Image> image, std::string name = {});
};

class Sprites {
public:
    static void Register(const std::string& name, Sprite sprite);
    // An empty sprite when nothing is registered under `name`.
    static Sprite Find(const std::string& name);
    static bool Has(const std::string& name);
    static void Clear();
};

}  // namespace swish

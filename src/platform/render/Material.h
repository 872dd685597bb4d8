// How a surface looks: a colour, an optional texture, how glossy it is, whether it glows or is
// see-through. Shared between renderers (std::shared_ptr) so that a hundred balls of one kind
// are one material.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace swish {

enum class BlendMode {
    Opaque,    // drawn first, writes depth
    Alpha,     // drawn after the opaque pass, far to near
    Additive,  // glows: fire, sparks, lights
};

struct Material {
    std::string name;
    glm::vec4 color{1.0f};                 // times the texture and the mesh's vertex colours
    std::shared_ptr<const Image> texture;  // nullptr: the colour alone
    glm::vec2 textureScale{1.0f};          // tiling
    glm::vec2 textureOffset{0.0f};
    glm::vec3 emission{0.0f};              // light of its own, added after lighting
    float specular = 0.0f;                 // strength of the highlight, 0 for matte
    float glossiness = 0.3f;               // 0 broad highlight … 1 tight highlight
    bool unlit = false;                    // ignore the lights (sky, signs, screens)
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    bool fog = true;                       // fades into the court's distance colour

    static std::shared_ptr<Material> Make(glm::vec4 color, std::string name = {}) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->name = std::move(name);
        return m;
    }
};

}  // namespace swish

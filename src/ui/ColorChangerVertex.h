// Colour cycling per vertex: each vertex's colour follows its own distance from the mesh origin,
// so colour bands ripple outwards over the mesh.
#pragma once

#include <memory>

#include "platform/runtime/Behaviour.h"
#include "ui/VertexColours.h"

namespace swish {

class ColorChangerVertex : public Behaviour {
public:
    std::shared_ptr<VertexColours> mesh = std::make_shared<VertexColours>();
    void Update() override;
};

}  // namespace swish

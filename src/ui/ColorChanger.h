// Colour cycling of a whole mesh: every vertex gets the colour for this object's distance from the
// world origin (divided by 3), changing with the time since the scene loaded.
#pragma once

#include <memory>

#include "platform/runtime/Behaviour.h"
#include "ui/VertexColours.h"

namespace swish {

class ColorChanger : public Behaviour {
public:
    std::shared_ptr<VertexColours> mesh = std::make_shared<VertexColours>();
    void Update() override;
};

}  // namespace swish

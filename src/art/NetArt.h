// The net's white cords: a LineRenderer drawn through the net's nodes. When the net object has a
// cloth, the cords follow its nodes every frame (the swish and the swing); otherwise they hang at
// rest.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "art/CourtArt.h"
#include "platform/runtime/Behaviour.h"

namespace swish {
class LineRenderer;
class Cloth;
}  // namespace swish

namespace swish::art {

class NetArt : public Behaviour {
public:
    HoopShape shape;

    void Start() override;
    void LateUpdate() override;

private:
    void Refresh();
    LineRenderer* _lines = nullptr;
    Cloth* _cloth = nullptr;
    std::vector<glm::vec3> _nodes;  // the cloth's nodes, kept between frames for their storage
    bool _drawnResting = false;     // the cords show the resting net already
};

}  // namespace swish::art

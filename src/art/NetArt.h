// The net's white cords: a LineRenderer drawn through the net's nodes. When the net object has a
// cloth, the cords follow its nodes every frame (the swish and the swing); otherwise they hang at
// rest.
#pragma once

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
};

}  // namespace swish::art

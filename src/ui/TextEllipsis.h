// Ends the text of its object in an ellipsis when it does not fit its box even at its smallest
// size, so a long name or balance is cut with a mark instead of running out of its box.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"

namespace swish {

class TextEllipsis : public Behaviour {
public:
    void LateUpdate() override;
    // Fits the text now (also run at every frame's end).
    void Apply();

private:
    std::string _full;   // the text as given
    std::string _shown;  // what was put in its place
    glm::vec2 _box{-1.0f};
};

}  // namespace swish

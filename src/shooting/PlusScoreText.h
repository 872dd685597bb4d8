// The pop-up that shows what a goal earned ("+6 pts!") and how ("CLEAR SHOT!", "BANK SHOT!"),
// coloured by goal type. The mode's screen shows and hides its object.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "shooting/ShootBase.h"

namespace swish {

class Text;

class PlusScoreText : public Behaviour {
public:
    Text* _scoreText = nullptr;
    Text* _descText = nullptr;
    std::vector<glm::vec4> _colors;      // by goal type
    std::vector<glm::vec4> _descColors;  // by goal type

    void SetScore(int score, GoalType type);
    void SetScore(const std::string& text, int colorIndex);
    // The description's colour stays as it is.
    void SetDesc(const std::string& text, int colorIndex);
};

}  // namespace swish

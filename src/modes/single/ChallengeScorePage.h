// One card of the ladder: a number with a success, failure or new tag.
#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"

namespace swish {

class GameObject;
class Text;

class ChallengeScorePage : public Behaviour {
public:
    Text* _scoreText = nullptr;
    Text* _captionText = nullptr;
    GameObject* _successTag = nullptr;
    GameObject* _failTag = nullptr;
    GameObject* _newTag = nullptr;

    void Show(const std::string& caption, int score);
    void SetTags(bool success, bool fail, bool isNew);
};

}  // namespace swish

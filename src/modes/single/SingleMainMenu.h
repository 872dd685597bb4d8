// The in-match header: score, the fire meter, the time, balls or target, the hoop's bonus, the
// player's name and the pause control.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class Button;
class GameObject;
class Text;
class UiImage;

class SingleMainMenu : public Behaviour {
public:
    GameObject* _timePanel = nullptr;
    GameObject* _ballPanel = nullptr;
    GameObject* _targetPanel = nullptr;
    Text* _nameText = nullptr;
    Text* _scoreText = nullptr;
    UiImage* _fireBar = nullptr;
    GameObject* _fireMark = nullptr;
    GameObject* _hoopBonus = nullptr;
    Text* _hoopBonusText = nullptr;
    Text* _timeText = nullptr;
    Button* _pauseButton = nullptr;

    void Start() override;
    void Update() override;
    // The pause control: the match stands still and the pause screen shows (the back key too).
    void OpenPause();
};

}  // namespace swish

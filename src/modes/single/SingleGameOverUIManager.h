// The result of a plain match; the variants' own result screens are this one.
#pragma once

#include <array>

#include "platform/runtime/Behaviour.h"

namespace swish {

class GameObject;
class ShotChartSwitch;
class Text;

class SingleGameOverUIManager : public Behaviour {
public:
    std::array<Text*, 8> _infoTexts{};
    GameObject* _highScoreTag = nullptr;
    Text* _rewardText = nullptr;
    Text* _titleText = nullptr;
    ShotChartSwitch* _shotChart = nullptr;  // this match's shots, behind a switch

    void OnEnable() override;
    void MoveEnd();
    void Home();
    void Replay();
    bool highScore() const { return _highScore; }

private:
    bool _highScore = false;
};

}  // namespace swish

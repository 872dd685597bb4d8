// The steps of the ball-upgrade guide (guide 2), shared by the equipment screen's script and the
// ball store's: lift the equip control, then the ball panel with the arrow on its level-up
// control, then the return control, then nothing, then finish.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"

namespace swish {

class BallUpgradeGuide : public Behaviour {
public:
    static constexpr int k_GuideId = 2;

    Weak<GameObject> equipBtn;
    Weak<GameObject> ballPanel;
    Weak<GameObject> levelUpBtn;
    Weak<GameObject> returnBtn;
    // The screen shows the ball list with the first ball when the panel is lifted.
    std::function<void()> refreshBallList;

    void Start() override;
    // Takes the guide one step on; false when it did nothing.
    bool NextGuide();

protected:
    // Whether the script acts at the player's level.
    virtual bool Acts() const = 0;
    virtual std::string EquipMessage() const = 0;
    virtual void OnFinished() {}

    static int PlayerLevel();
    static int UpgradeLevel();
};

}  // namespace swish

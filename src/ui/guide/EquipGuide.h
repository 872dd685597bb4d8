// The ball-upgrade guide on the equipment screen: runs only at the ball-upgrade level, where it
// starts the guide, and types its message on the first lift.
#pragma once

#include "core/Share.h"
#include "ui/guide/BallUpgradeGuide.h"

namespace swish {

class EquipGuide : public BallUpgradeGuide, public SharedInstance<EquipGuide> {
public:
    void Awake() override { RegisterShare(this); }
    void Start() override;
    void OnDestroy() override { UnregisterShare(this); }

protected:
    bool Acts() const override;
    std::string EquipMessage() const override;
};

}  // namespace swish

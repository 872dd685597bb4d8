// The ball-upgrade guide on the ball store: acts from the ball-upgrade level on, lifts without a
// message, and when the guide ends brings the next journey level forward.
#pragma once

#include <functional>

#include "core/Share.h"
#include "ui/guide/BallUpgradeGuide.h"

namespace swish {

class ShopGuide : public BallUpgradeGuide, public SharedInstance<ShopGuide> {
public:
    // The journey map's "bring the next level forward", set by the screen that hosts the store.
    std::function<void()> autoShowNextStage;

    void Awake() override { RegisterShare(this); }
    void OnDestroy() override { UnregisterShare(this); }

protected:
    bool Acts() const override;
    std::string EquipMessage() const override { return {}; }
    void OnFinished() override;
};

}  // namespace swish

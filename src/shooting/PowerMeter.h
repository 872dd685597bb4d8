// A vertical gauge beside the ball that fills with the length of the player's upward swipe; its
// marker sits where the equipped ball's power puts the right length.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class ShootBase;
class SwipeShooter;
class UiImage;
class RectTransform;

class PowerMeter : public Behaviour {
public:
    RectTransform* powerTag = nullptr;  // the marker, inside the meter
    UiImage* bar = nullptr;             // the fill

    // Only the player's swipe shooter drives the meter; any other leaves it inert.
    void InitWithShooter(ShootBase* shooter);
    void Reset();
    void Update() override;

    // Height of the marker as a fraction of the meter for a ball power.
    static float MarkerFraction(float power);
    SwipeShooter* shootor() const { return _shootor; }

private:
    SwipeShooter* _shootor = nullptr;
};

}  // namespace swish

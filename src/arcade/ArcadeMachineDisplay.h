// The machine's own score display: target, score and time on its three digit windows, each at
// least three digits wide with leading zeros (7 shows as 007, 1234 as 1234).
#pragma once

#include <string>

#include "core/Share.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class ArcadeMachineDisplay : public Behaviour, public SharedInstance<ArcadeMachineDisplay> {
public:
    std::string targetLabel = "000";
    std::string scoreLabel = "000";
    std::string timeLabel = "000";
    // Bumped on every change, so the art repaints only what changed.
    int version = 0;

    static std::string Digits(int value);

    void SetTarget(int value);
    void SetScore(int value);
    void SetTime(int value);

    void Awake() override { RegisterShare(this); }
    void OnDestroy() override { UnregisterShare(this); }
};

}  // namespace swish

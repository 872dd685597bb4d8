// Where the game is heard from (the camera): positioned sounds are placed relative to it.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class AudioListener : public Behaviour {
public:
    // Overall loudness of everything.
    static void SetMasterVolume(float volume);
    void LateUpdate() override;
};

}  // namespace swish

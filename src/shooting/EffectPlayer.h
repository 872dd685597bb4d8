// A visual effect on the court (sparks, flames, goal bursts, trails): what the game tells it, for
// the renderer to draw. Play restarts it; the renderer reads the play count and start time.
#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"

namespace swish {

class EffectPlayer : public Behaviour {
public:
    float duration = 1.0f;  // seconds of one play; looping effects ignore it
    bool loop = false;
    glm::vec4 startColor{1.0f};

    void Play();
    void Stop();
    bool isPlaying() const;
    int playCount() const { return _plays; }
    double startedAt() const { return _startedAt; }

private:
    int _plays = 0;
    bool _playing = false;
    double _startedAt = 0.0;
};

}  // namespace swish

// A sound emitter on a scene object. A spatial source follows its object's world position (mono
// clips only are positioned); a flat one plays as is (music, UI). Without a sound device every
// call works and nothing is heard.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;

    void Play();   // plays `clip` from the start on the source's own voice
    void Stop();
    void Pause();
    void UnPause();
    // Plays `c` once at volume * volumeScale alongside whatever the source is playing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.0f);
    bool isPlaying() const;

    void LateUpdate() override;  // pushes position, gain and pitch to the device
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice;
    std::shared_ptr<Voice> _voice;
};

}  // namespace swish

/*
 * Passes the master volume and, on each late update, the transform's pose to OpenAL; setting the
 * volume may open the device, while updating the pose never does.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include <AL/al.h>

#include "platform/audio/AudioDevice.h"
#include "platform/runtime/GameObject.h"

namespace swish {

void AudioListener::SetMasterVolume(float volume) {
    if (AudioDevice::EnsureOpen()) alListenerf(AL_GAIN, std::max(0.0f, volume));
}

void AudioListener::LateUpdate() {
    if (!AudioDevice::isOpen()) return;
    const glm::vec3 p = transform()->position();
    const glm::vec3 f = transform()->forward();
    const glm::vec3 u = transform()->up();
    // OpenAL's axes are right-handed, so z is negated here and in both orientation vectors: (1, 2,
    // 3) becomes (1, 2, -3).
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace swish

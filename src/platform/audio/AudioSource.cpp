#include "platform/audio/AudioSource.h"

#include <algorithm>

#include <AL/al.h>

#include "platform/audio/AudioDevice.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace swish {

struct AudioSource::Voice {
    ALuint source = 0;
    unsigned generation = 0;
    struct Shot {
        ALuint source;
        float scale;
    };
    std::vector<Shot> shots;
    // What is playing, kept without a device too so that isPlaying means the same when silent.
    bool playing = false;
    bool paused = false;
    double startedAt = 0.0;
    double pausedAt = 0.0;
    double shotsUntil = 0.0;

    bool Valid() const { return source != 0 && generation == AudioDevice::generation() && AudioDevice::isOpen(); }

    bool Ensure() {
        if (Valid()) return true;
        source = 0;
        shots.clear();
        if (!AudioDevice::EnsureOpen()) return false;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            source = 0;
            return false;
        }
        generation = AudioDevice::generation();
        return true;
    }

    void Release() {
        if (Valid()) {
            alSourceStop(source);
            alDeleteSources(1, &source);
            for (const Shot& s : shots) {
                alSourceStop(s.source);
                alDeleteSources(1, &s.source);
            }
        }
        source = 0;
        shots.clear();
    }
};

namespace {

constexpr std::size_t kMaxShots = 16;

bool SourcePlaying(ALuint s) {
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

}  // namespace

void AudioSource::Play() {
    if (!_voice) _voice = std::make_shared<Voice>();
    Voice& v = *_voice;
    if (!clip) {
        Stop();
        return;
    }
    v.playing = true;
    v.paused = false;
    v.startedAt = Time::unscaledTime;
    if (!v.Ensure()) return;
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(clip->bufferId()));
    LateUpdate();
    alSourcePlay(v.source);
}

void AudioSource::Stop() {
    if (!_voice) return;
    Voice& v = *_voice;
    v.playing = false;
    v.paused = false;
    v.shotsUntil = 0.0;
    if (!v.Valid()) return;
    alSourceStop(v.source);
    for (const Voice::Shot& s : v.shots) alSourceStop(s.source);
}

void AudioSource::Pause() {
    if (!_voice || !_voice->playing || _voice->paused) return;
    _voice->paused = true;
    _voice->pausedAt = Time::unscaledTime;
    if (_voice->Valid()) alSourcePause(_voice->source);
}

void AudioSource::UnPause() {
    if (!_voice || !_voice->paused) return;
    _voice->paused = false;
    _voice->startedAt += Time::unscaledTime - _voice->pausedAt;
    if (_voice->Valid()) alSourcePlay(_voice->source);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c) return;
    if (!_voice) _voice = std::make_shared<Voice>();
    Voice& v = *_voice;
    v.shotsUntil = std::max(v.shotsUntil, Time::unscaledTime + c->length() / std::max(pitch, 0.01f));
    if (!v.Ensure()) return;
    const ALuint buffer = c->bufferId();
    if (buffer == 0) return;
    // Reuse a finished voice, else add one; when all are busy the oldest gives way.
    ALuint s = 0;
    for (Voice::Shot& shot : v.shots)
        if (!SourcePlaying(shot.source)) {
            s = shot.source;
            shot.scale = volumeScale;
            break;
        }
    if (s == 0 && v.shots.size() < kMaxShots) {
        alGenSources(1, &s);
        v.shots.push_back({s, volumeScale});
    }
    if (s == 0) {
        s = v.shots.front().source;
        v.shots.front().scale = volumeScale;
        std::rotate(v.shots.begin(), v.shots.begin() + 1, v.shots.end());
    }
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(s, AL_LOOPING, AL_FALSE);
    alSourcef(s, AL_GAIN, std::max(0.0f, volume * volumeScale));
    alSourcef(s, AL_PITCH, std::max(pitch, 0.01f));
    const bool positioned = spatial && c->channels() == 1;
    alSourcei(s, AL_SOURCE_RELATIVE, positioned ? AL_FALSE : AL_TRUE);
    const glm::vec3 p = positioned ? transform()->position() : glm::vec3(0.0f);
    alSource3f(s, AL_POSITION, p.x, p.y, -p.z);
    alSourcePlay(s);
}

bool AudioSource::isPlaying() const {
    if (!_voice) return false;
    const Voice& v = *_voice;
    if (v.Valid()) {
        if (SourcePlaying(v.source)) return true;
        for (const Voice::Shot& s : v.shots)
            if (SourcePlaying(s.source)) return true;
        return false;
    }
    const double now = Time::unscaledTime;
    if (now < v.shotsUntil) return true;
    if (!v.playing) return false;
    if (v.paused || loop) return true;
    const double len = clip ? clip->length() / std::max(pitch, 0.01f) : 0.0;
    return now - v.startedAt < len;
}

void AudioSource::LateUpdate() {
    if (!_voice || !_voice->Valid()) return;
    Voice& v = *_voice;
    const float gain = std::max(0.0f, volume);
    alSourcef(v.source, AL_GAIN, gain);
    alSourcef(v.source, AL_PITCH, std::max(pitch, 0.01f));
    alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    const bool positioned = spatial && clip && clip->channels() == 1;
    alSourcei(v.source, AL_SOURCE_RELATIVE, positioned ? AL_FALSE : AL_TRUE);
    // OpenAL's z axis points towards the listener; ours points forward.
    const glm::vec3 p = positioned ? transform()->position() : glm::vec3(0.0f);
    alSource3f(v.source, AL_POSITION, p.x, p.y, -p.z);
    alSourcef(v.source, AL_REFERENCE_DISTANCE, 2.0f);
    for (const Voice::Shot& s : v.shots) alSourcef(s.source, AL_GAIN, std::max(0.0f, volume * s.scale));
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (_voice) _voice->Release();
    _voice.reset();
}

}  // namespace swish

#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <AL/al.h>
#include <sndfile.h>

#include "core/Log.h"

#include "platform/audio/AudioDevice.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace swish {

namespace {

// A long clip played from its file: a few short buffers queued on the source, each refilled with
// the next stretch of the file once the device has played it, wrapping to the start without a
// seam while the source loops. A stretch is a quarter of a second, so about a second is queued.
class ClipStream {
public:
    static constexpr int k_Buffers = 4;

    ~ClipStream() {
        Close();
        if (_generation == AudioDevice::generation() && AudioDevice::isOpen()) alDeleteBuffers(k_Buffers, _buffers);
    }

    // Queues the start of `clip` on `source` (stopped, its queue empty); false when the file
    // cannot be read.
    bool Start(ALuint source, const std::shared_ptr<AudioClip>& clip, bool loop) {
        if (_generation != AudioDevice::generation()) {
            // Buffers of a device that has closed are gone with it.
            alGenBuffers(k_Buffers, _buffers);
            _generation = AudioDevice::generation();
        }
        Close();
        _clip = clip;
        SF_INFO info{};
        _file = sf_open(clip->file().c_str(), SFM_READ, &info);
        if (!_file || info.channels != clip->channels()) {
            Close();
            return false;
        }
        sf_command(_file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
        _chunk.resize(static_cast<std::size_t>(std::max(1, clip->sampleRate() / 4) * clip->channels()));
        for (ALuint b : _buffers)
            if (Fill(b, loop)) alSourceQueueBuffers(source, 1, &b);
        return true;
    }

    // Refills what the device has played; restarts a source that ran dry while it should play.
    void Pump(ALuint source, bool loop) {
        if (!_file) return;
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint b = 0;
            alSourceUnqueueBuffers(source, 1, &b);
            if (Fill(b, loop)) alSourceQueueBuffers(source, 1, &b);
        }
        ALint state = AL_STOPPED, queued = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        if (state == AL_STOPPED && queued > 0) alSourcePlay(source);
    }

    void Close() {
        if (_file) sf_close(_file);
        _file = nullptr;
        _clip.reset();
    }
    const AudioClip* clip() const { return _clip.get(); }

private:
    // The next stretch of the file into `buffer`; false once a clip that does not loop has ended.
    bool Fill(ALuint buffer, bool loop) {
        const int channels = _clip->channels();
        const sf_count_t want = static_cast<sf_count_t>(_chunk.size()) / channels;
        sf_count_t got = 0;
        bool wrapped = false;  // an empty file read again from its start would never fill the stretch
        while (got < want) {
            const sf_count_t n = sf_readf_short(_file, _chunk.data() + got * channels, want - got);
            if (n > 0) {
                got += n;
                wrapped = false;
                continue;
            }
            if (!loop || wrapped || sf_seek(_file, 0, SEEK_SET) < 0) break;
            wrapped = true;
        }
        if (got == 0) return false;
        alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, _chunk.data(),
                     static_cast<ALsizei>(got * channels * static_cast<sf_count_t>(sizeof(short))), _clip->sampleRate());
        return true;
    }

    std::shared_ptr<AudioClip> _clip;
    SNDFILE* _file = nullptr;
    ALuint _buffers[k_Buffers]{};
    unsigned _generation = 0;
    std::vector<short> _chunk;
};

}  // namespace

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
    std::unique_ptr<ClipStream> stream;  // while a streamed clip is on the source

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
        stream.reset();  // after the source, which held its buffers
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
    // Back to the initial state, where no queued buffer counts as played: a stopped source
    // would report a fresh stream's whole queue as done.
    alSourceRewind(v.source);
    alSourcei(v.source, AL_BUFFER, 0);  // also empties a stream's queue
    if (clip->streamed()) {
        if (!v.stream) v.stream = std::make_unique<ClipStream>();
        if (!v.stream->Start(v.source, clip, loop)) {
            LogLine("audio: cannot stream ", clip->file().string());
            return;
        }
    } else {
        if (v.stream) v.stream->Close();
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(clip->bufferId()));
    }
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
    // A stream loops by reading its file from the start again, not by replaying its queue.
    const bool streaming = v.stream && v.stream->clip();
    alSourcei(v.source, AL_LOOPING, loop && !streaming ? AL_TRUE : AL_FALSE);
    if (streaming && v.playing && !v.paused) v.stream->Pump(v.source, loop);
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

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <AL/al.h>
#include <sndfile.h>

#include "core/Log.h"
#include "platform/assets/Config.h"
#include "platform/audio/AudioDevice.h"

namespace swish {

namespace {

std::map<std::string, std::weak_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::weak_ptr<AudioClip>> c;
    return c;
}

std::filesystem::path SoundFolder() { return Assets::Path("sounds"); }

std::shared_ptr<AudioClip> Decode(const std::filesystem::path& path, const std::string& name) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
        LogLine("audio: cannot decode ", path.string(), ": ", sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames <= 0 ||
        info.frames > 48000LL * 60 * 10) {
        LogLine("audio: ", path.string(), " is not a sound this game plays (", info.channels, " channels, ",
                info.samplerate, " Hz)");
        sf_close(f);
        return nullptr;
    }
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_float(f, samples.data(), info.frames);
    sf_close(f);
    samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(0, got) * info.channels));
    return std::make_shared<AudioClip>(name, info.channels, info.samplerate, std::move(samples));
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)), _channels(std::clamp(channels, 1, 2)), _sampleRate(std::max(1, sampleRate)),
      _samples(std::move(samples)) {}

AudioClip::~AudioClip() {
    if (_buffer != 0 && _bufferGeneration == AudioDevice::generation() && AudioDevice::isOpen()) {
        alDeleteBuffers(1, &_buffer);
    }
}

float AudioClip::length() const {
    return static_cast<float>(_samples.size() / static_cast<std::size_t>(_channels)) / static_cast<float>(_sampleRate);
}

unsigned AudioClip::bufferId() const {
    if (!AudioDevice::EnsureOpen()) return 0;
    if (_buffer != 0 && _bufferGeneration == AudioDevice::generation()) return _buffer;
    _buffer = 0;
    std::vector<short> pcm(_samples.size());
    for (std::size_t i = 0; i < _samples.size(); ++i)
        pcm[i] = static_cast<short>(std::clamp(_samples[i], -1.0f, 1.0f) * 32767.0f);
    ALuint b = 0;
    alGetError();
    alGenBuffers(1, &b);
    alBufferData(b, _channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(short)), _sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        LogLine("audio: the device refused the sound ", _name);
        if (b) alDeleteBuffers(1, &b);
        return 0;
    }
    _buffer = b;
    _bufferGeneration = AudioDevice::generation();
    return _buffer;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& file) {
    const std::filesystem::path path = SoundFolder() / file;
    const std::string key = path.string();
    if (auto c = Cache()[key].lock()) return c;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        LogLine("audio: no sound file ", key);
        return nullptr;
    }
    auto clip = Decode(path, std::filesystem::path(file).stem().string());
    if (clip) Cache()[key] = clip;
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadSound(const std::string& soundName) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    // A name is looked up as a file name only: nothing in it may climb out of the sound folder.
    if (soundName.empty() || soundName.find('/') != std::string::npos || soundName.find('\\') != std::string::npos ||
        soundName.find("..") != std::string::npos)
        return clips;
    const std::filesystem::path folder = SoundFolder();
    auto find = [&](const std::string& stem) -> std::string {
        std::error_code ec;
        for (const char* ext : {".ogg", ".wav"})
            if (std::filesystem::exists(folder / (stem + ext), ec)) return stem + ext;
        return {};
    };
    for (int i = 0;; ++i) {
        const std::string file = find(soundName + "_" + std::to_string(i));
        if (file.empty()) break;
        if (auto c = Load(file)) clips.push_back(c);
    }
    if (clips.empty())
        if (const std::string file = find(soundName); !file.empty())
            if (auto c = Load(file)) clips.push_back(c);
    return clips;
}

}  // namespace swish

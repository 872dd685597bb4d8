#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <AL/al.h>
#include <sndfile.h>

#include "core/Log.h"
#include "platform/assets/Config.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/VorbisShape.h"

namespace swish {

namespace {

std::map<std::string, std::weak_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::weak_ptr<AudioClip>> c;
    return c;
}

std::filesystem::path SoundFolder() { return Assets::Path("sounds"); }

// A sound file's shape, from its header alone; false (and a log line) when it is not a sound this
// game plays. An Ogg Vorbis file's is read from its header packets and last page; anything that
// reader cannot vouch for is opened through the general reader, whose verdict and words stand.
// Ogg Vorbis shapes read ahead (LoadSounds), by path: nullopt where the quick reader declined.
using ShapesAhead = std::map<std::string, std::optional<SoundShape>>;

bool ReadHeader(const std::filesystem::path& path, SoundShape& shape, const ShapesAhead* ahead) {
    std::optional<SoundShape> quick;
    const auto known = ahead ? ahead->find(path.string()) : ShapesAhead::const_iterator();
    if (ahead && known != ahead->end())
        quick = known->second;
    else if (path.extension() == ".ogg")
        quick = ReadVorbisShape(path);
    if (quick) {
        shape = *quick;
    } else {
        SF_INFO info{};
        SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
        if (!f) {
            LogLine("audio: cannot decode ", path.string(), ": ", sf_strerror(nullptr));
            return false;
        }
        sf_close(f);
        shape = {info.channels, info.samplerate, static_cast<long long>(info.frames)};
    }
    if (shape.channels < 1 || shape.channels > 2 || shape.sampleRate <= 0 || shape.frames <= 0 ||
        shape.frames > 48000LL * 60 * 10) {
        LogLine("audio: ", path.string(), " is not a sound this game plays (", shape.channels, " channels, ",
                shape.sampleRate, " Hz)");
        return false;
    }
    return true;
}

// The whole file as interleaved 16-bit samples, `frames` long (silence where it reads short).
std::vector<short> DecodeSamples(const std::filesystem::path& path, int channels, long long frames) {
    std::vector<short> samples(static_cast<std::size_t>(frames * channels), 0);
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f || info.channels != channels) {
        if (f) sf_close(f);
        LogLine("audio: cannot decode ", path.string());
        return samples;
    }
    // Float files are scaled to the 16-bit range rather than wrapped.
    sf_command(f, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    sf_readf_short(f, samples.data(), frames);
    sf_close(f);
    return samples;
}

// A background decode that nothing will take any more hands back nothing.
std::vector<short> DecodeUnlessDropped(const std::filesystem::path& path, int channels, long long frames,
                                       const std::shared_ptr<std::atomic<bool>>& dropped) {
    if (dropped->load()) return {};
    std::vector<short> samples = DecodeSamples(path, channels, frames);
    if (dropped->load()) return {};
    return samples;
}

// The one worker that decodes clips ahead, in the order they were loaded. A thread per clip would
// decode them all at once, each with its own decoder state, stack and allocator arena: a spike
// of memory at start for samples that are wanted one at a time.
class DecodeWorker {
public:
    static DecodeWorker& Get() {
        static DecodeWorker worker;
        return worker;
    }
    std::future<std::vector<short>> Add(std::function<std::vector<short>()> job) {
        std::packaged_task<std::vector<short>()> task(std::move(job));
        auto result = task.get_future();
        {
            const std::lock_guard lock(_mutex);
            _jobs.push_back(std::move(task));
            if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        }
        _wake.notify_one();
        return result;
    }
    ~DecodeWorker() {
        {
            const std::lock_guard lock(_mutex);
            _stop = true;
            _jobs.clear();  // their futures report a broken promise; a taker decodes on demand
        }
        _wake.notify_one();
        if (_thread.joinable()) _thread.join();
    }

private:
    void Run() {
        for (;;) {
            std::packaged_task<std::vector<short>()> task;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
                if (_stop) return;
                task = std::move(_jobs.front());
                _jobs.pop_front();
            }
            task();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::packaged_task<std::vector<short>()>> _jobs;
    std::thread _thread;
    bool _stop = false;
};

}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path path, int channels, int sampleRate, long long frames)
    : _name(std::move(name)), _path(std::move(path)), _channels(std::clamp(channels, 1, 2)),
      _sampleRate(std::max(1, sampleRate)), _frames(std::max(0LL, frames)) {
    // A device may play it: decode on the worker now, so the first play finds it ready. Once no
    // device could be opened, nothing would take the samples; a streamed clip is never whole.
    if (!AudioDevice::silentRequested() && !AudioDevice::unavailable() && !streamed())
        _pending = DecodeWorker::Get().Add(
            [path = _path, channels = _channels, frames = _frames, dropped = _dropped] {
                return DecodeUnlessDropped(path, channels, frames, dropped);
            });
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, const std::vector<float>& samples)
    : _name(std::move(name)), _channels(std::clamp(channels, 1, 2)), _sampleRate(std::max(1, sampleRate)),
      _frames(static_cast<long long>(samples.size()) / _channels) {
    _memory.resize(static_cast<std::size_t>(_frames * _channels));
    for (std::size_t i = 0; i < _memory.size(); ++i)
        _memory[i] = static_cast<short>(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
}

AudioClip::~AudioClip() {
    if (_buffer != 0 && _bufferGeneration == AudioDevice::generation() && AudioDevice::isOpen()) {
        alDeleteBuffers(1, &_buffer);
    }
}

float AudioClip::length() const { return static_cast<float>(_frames) / static_cast<float>(_sampleRate); }

std::vector<short> AudioClip::TakeSamples() const {
    if (_pending.valid()) {
        try {
            std::vector<short> samples = _pending.get();
            if (!_dropped->load()) return samples;
        } catch (const std::future_error&) {
            // The worker has shut down (the game is ending): decoded here instead.
        }
    }
    if (_path.empty()) return _memory;
    return DecodeSamples(_path, _channels, _frames);
}

void AudioClip::DropDecoded() const {
    if (_path.empty() || !_pending.valid()) return;
    // A decode still running is not waited for: it lets its samples go itself when it ends.
    _dropped->store(true);
    if (_pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready) _pending = {};
}

void AudioClip::DropAllDecoded() {
    for (auto& [key, weak] : Cache())
        if (auto clip = weak.lock()) clip->DropDecoded();
}

unsigned AudioClip::bufferId() const {
    if (!AudioDevice::EnsureOpen()) return 0;
    if (_buffer != 0 && _bufferGeneration == AudioDevice::generation()) return _buffer;
    _buffer = 0;
    // The device keeps its own copy: the samples are dropped after the upload.
    const std::vector<short> pcm = TakeSamples();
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

namespace {

// The file names of one sound, as LoadSound looks for them: <name>_0, <name>_1, ... while they
// exist, then <name> itself (also taken when none of the numbered ones loads).
std::string FindSoundFile(const std::filesystem::path& folder, const std::string& stem) {
    std::error_code ec;
    for (const char* ext : {".ogg", ".wav"})
        if (std::filesystem::exists(folder / (stem + ext), ec)) return stem + ext;
    return {};
}

// A name is looked up as a file name only: nothing in it may climb out of the sound folder.
bool PlainSoundName(const std::string& soundName) {
    return !soundName.empty() && soundName.find('/') == std::string::npos && soundName.find('\\') == std::string::npos &&
           soundName.find("..") == std::string::npos;
}

std::shared_ptr<AudioClip> LoadFile(const std::string& file, const ShapesAhead* ahead) {
    const std::filesystem::path path = SoundFolder() / file;
    const std::string key = path.string();
    if (auto c = Cache()[key].lock()) return c;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        LogLine("audio: no sound file ", key);
        return nullptr;
    }
    SoundShape shape;
    if (!ReadHeader(path, shape, ahead)) return nullptr;
    auto clip = std::make_shared<AudioClip>(std::filesystem::path(file).stem().string(), path, shape.channels,
                                            shape.sampleRate, shape.frames);
    Cache()[key] = clip;
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> LoadSoundWith(const std::string& soundName, const ShapesAhead* ahead) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    if (!PlainSoundName(soundName)) return clips;
    const std::filesystem::path folder = SoundFolder();
    for (int i = 0;; ++i) {
        const std::string file = FindSoundFile(folder, soundName + "_" + std::to_string(i));
        if (file.empty()) break;
        if (auto c = LoadFile(file, ahead)) clips.push_back(c);
    }
    if (clips.empty())
        if (const std::string file = FindSoundFile(folder, soundName); !file.empty())
            if (auto c = LoadFile(file, ahead)) clips.push_back(c);
    return clips;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& file) { return LoadFile(file, nullptr); }

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadSound(const std::string& soundName) {
    return LoadSoundWith(soundName, nullptr);
}

std::vector<std::vector<std::shared_ptr<AudioClip>>> AudioClip::LoadSounds(const std::vector<std::string>& soundNames) {
    // Every Ogg file the names may use and no clip holds yet; their shapes are read side by side
    // (the quick reader only reads files), and the clips are then made in order here, so what is
    // logged, and in which order, stays as one LoadSound after another would have it.
    const std::filesystem::path folder = SoundFolder();
    std::vector<std::filesystem::path> files;
    for (const std::string& name : soundNames) {
        if (!PlainSoundName(name)) continue;
        std::vector<std::string> found;
        for (int i = 0;; ++i) {
            std::string file = FindSoundFile(folder, name + "_" + std::to_string(i));
            if (file.empty()) break;
            found.push_back(std::move(file));
        }
        if (std::string file = FindSoundFile(folder, name); !file.empty()) found.push_back(std::move(file));
        for (const std::string& file : found) {
            const std::filesystem::path path = folder / file;
            if (path.extension() == ".ogg" && !Cache()[path.string()].lock()) files.push_back(path);
        }
    }
    std::vector<std::optional<SoundShape>> shapes(files.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < files.size();) shapes[i] = ReadVorbisShape(files[i]);
    };
    const std::size_t helpers =
        std::min<std::size_t>({files.size() / 8, 3, std::max(1u, std::thread::hardware_concurrency()) - 1});
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    ShapesAhead ahead;
    for (std::size_t i = 0; i < files.size(); ++i) ahead[files[i].string()] = shapes[i];

    std::vector<std::vector<std::shared_ptr<AudioClip>>> out;
    out.reserve(soundNames.size());
    for (const std::string& name : soundNames) out.push_back(LoadSoundWith(name, &ahead));
    return out;
}

}  // namespace swish

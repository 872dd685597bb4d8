// A sound (WAV or OGG) from assets/sounds. Clips are loaded once and shared. Loading reads only
// the file's header; the samples of a short clip are decoded to 16-bit in the background (one
// clip after another, on one worker) when a device can play them, and not at all while sound is
// silent, so a silent run never pays for them. A long clip (the music) is never held whole: a
// source streams it from its file while it plays.
#pragma once

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace swish {

class AudioClip {
public:
    // Loads assets/sounds/<file> (file name with its extension); nullptr (and a log line) when
    // missing or not a sound this game plays.
    static std::shared_ptr<AudioClip> Load(const std::string& file);
    // The clips of one sound name: <name>_0, <name>_1, ... (.ogg or .wav) while they exist, or the
    // single file <name>.ogg / <name>.wav. Empty when the sound has no files.
    static std::vector<std::shared_ptr<AudioClip>> LoadSound(const std::string& soundName);
    // LoadSound of each name, in order; the files' headers are read side by side on a few threads.
    static std::vector<std::vector<std::shared_ptr<AudioClip>>> LoadSounds(const std::vector<std::string>& soundNames);

    // A clip of the sound file at `path`, whose header said the rest.
    AudioClip(std::string name, std::filesystem::path path, int channels, int sampleRate, long long frames);
    // A clip made in memory (interleaved samples from -1 to 1), kept as 16-bit.
    AudioClip(std::string name, int channels, int sampleRate, const std::vector<float>& samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    int sampleRate() const { return _sampleRate; }
    float length() const;       // seconds
    // Clips longer than this are streamed from their file rather than decoded whole.
    static constexpr float k_StreamSeconds = 10.0f;
    // Whether sources stream this clip from `file()` (a file's clip longer than k_StreamSeconds).
    bool streamed() const { return !_path.empty() && length() > k_StreamSeconds; }
    const std::filesystem::path& file() const { return _path; }
    unsigned bufferId() const;  // the device buffer; 0 when sound is silent (no device)
    // Whether a background decode has been started and not yet taken by the device.
    bool decoding() const { return _pending.valid() && !_dropped->load(); }
    // Lets go of every loaded clip's background decode: no device can take the samples.
    static void DropAllDecoded();

private:
    // The interleaved 16-bit samples: the background decode's result, or decoded now.
    std::vector<short> TakeSamples() const;
    // Lets the background decode go (a file's samples can be decoded again on demand).
    void DropDecoded() const;

    std::string _name;
    std::filesystem::path _path;
    int _channels;
    int _sampleRate;
    long long _frames;
    std::vector<short> _memory;  // a clip made in memory; empty for a file's
    mutable std::future<std::vector<short>> _pending;
    // Set when no device will take the background decode's samples.
    std::shared_ptr<std::atomic<bool>> _dropped = std::make_shared<std::atomic<bool>>(false);
    mutable unsigned _buffer = 0;
    mutable unsigned _bufferGeneration = 0;  // the device the buffer lives on
};

}  // namespace swish

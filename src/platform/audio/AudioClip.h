// A decoded sound (WAV or OGG) from assets/sounds. Clips are loaded once and shared.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace swish {

class AudioClip {
public:
    // Loads assets/sounds/<file> (file name with its extension); nullptr (and a log line) when
    // missing or undecodable.
    static std::shared_ptr<AudioClip> Load(const std::string& file);
    // The clips of one sound name: <name>_0, <name>_1, ... (.ogg or .wav) while they exist, or the
    // single file <name>.ogg / <name>.wav. Empty when the sound has no files.
    static std::vector<std::shared_ptr<AudioClip>> LoadSound(const std::string& soundName);

    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
    ~AudioClip();

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    int sampleRate() const { return _sampleRate; }
    float length() const;                                  // seconds
    const std::vector<float>& samples() const { return _samples; }  // interleaved
    unsigned bufferId() const;  // the device buffer; 0 when sound is silent (no device)

private:
    std::string _name;
    int _channels;
    int _sampleRate;
    std::vector<float> _samples;
    mutable unsigned _buffer = 0;
    mutable unsigned _bufferGeneration = 0;  // the device the buffer lives on
};

}  // namespace swish

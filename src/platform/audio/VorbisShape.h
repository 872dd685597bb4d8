// What a sound clip needs to know of an Ogg Vorbis file before any sample is decoded: channels,
// sample rate and length in frames. Read from the stream's three header packets, its first audio
// page and its last page, without setting up a decoder (building a decoder's codebooks is most of
// what opening a file through the general sound-file reader costs, and a start opens every clip).
#pragma once

#include <filesystem>
#include <optional>

namespace swish {

struct SoundShape {
    int channels = 0;
    int sampleRate = 0;
    long long frames = 0;
};

// The shape of the Ogg Vorbis file at `path`, counted as a full decoder counts it (the first audio
// page's granule offset taken off the last page's position); nullopt for anything else or for a
// stream this reader cannot vouch for, which the caller then opens the slow way.
std::optional<SoundShape> ReadVorbisShape(const std::filesystem::path& path);

}  // namespace swish

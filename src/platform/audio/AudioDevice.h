// The sound device behind every AudioSource. Opens the system's default output on first use; when
// none opens (no sound server) the game runs silent, with every call still working. For tests and
// recordings the mix can instead be rendered into a WAV file in step with the game's clock, so
// what was heard at which moment of play can be measured exactly.
#pragma once

#include <filesystem>
#include <string>

namespace swish {

class AudioDevice {
public:
    // Opens the default device unless already open or told to stay silent; false when silent.
    static bool EnsureOpen();
    bool static isOpen();
    // Stay silent: never open a device (headless runs with no sound output configured).
    static void SetSilent(bool silent);
    static bool silentRequested();
    // True once opening the default device has been tried and failed (until Close, or a capture
    // opens): nothing will take decoded samples for now.
    static bool unavailable();

    // Renders the mix into `wavFile` (stereo float WAV at `sampleRate`) instead of a sound card:
    // each frame of the running engine adds that frame's real time worth of samples. Closes any
    // open device first. False when the file or the device cannot be made.
    static bool OpenCapture(const std::filesystem::path& wavFile, int sampleRate = 48000);
    bool static capturing();
    // Renders `seconds` more of the capture (the engine's frames do this on their own).
    static void RenderCapture(double seconds);

    // Closes the device (finishing a capture file). Sources and clips reconnect on next use.
    static void Close();
    // Changes whenever a device opens: sources and buffers from another generation are gone.
    static unsigned generation();
    static std::string deviceName();
};

}  // namespace swish

/*
 * Holds the one OpenAL device and context in a single static state that clips and the listener
 * rely on. EnsureOpen fills it with the default output, OpenCapture with a loopback device whose
 * mix RenderCapture writes to a WAV file; both go through MakeContext. Close empties it and allows
 * another attempt. The generation number moves on each successful open and each Close, so a buffer
 * id is good only while the number stored with it still matches.
 */
#include "platform/audio/AudioDevice.h"

#include <cmath>
#include <memory>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include "core/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/runtime/QuietStandardError.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"

namespace swish {

namespace {

struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool triedOpen = false;
    bool silent = false;
    unsigned generation = 0;
    std::string name;
    // Capture.
    SNDFILE* file = nullptr;
    int rate = 0;
    double owed = 0.0;  // samples due but not yet rendered (fractional)
    Engine* hookEngine = nullptr;
};

DeviceState& D() {
    static DeviceState d;
    return d;
}

// The loopback calls are an extension: reached through the library at run time.
struct Loopback {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT supported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    bool ok() const { return open && supported && render; }
};

// Looked up once, on first use. Without the extension all three pointers stay null, so ok() is
// false and OpenCapture gives up before calling through them.
const Loopback& LoopbackCalls() {
    static const Loopback calls = [] {
        Loopback l;
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return l;
        l.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        l.supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        l.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        return l;
    }();
    return calls;
}

// Stores the device only on success. After a failure the context is null again and the device is
// still the caller's to close, so Close cannot close it a second time.
bool MakeContext(ALCdevice* device, const ALCint* attrs) {
    DeviceState& d = D();
    d.context = alcCreateContext(device, attrs);
    if (!d.context || !alcMakeContextCurrent(d.context)) {
        if (d.context) alcDestroyContext(d.context);
        d.context = nullptr;
        return false;
    }
    d.device = device;
    ++d.generation;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return true;
}

// Finishes the capture file when the engine that drives it goes away.
struct CaptureGuard {
    ~CaptureGuard() {
        if (D().file) AudioDevice::Close();
        // Forgetting the engine lets a later one get its own hook, even if it is created at the
        // same address.
        D().hookEngine = nullptr;
    }
};

}  // namespace

bool AudioDevice::isOpen() { return D().context != nullptr; }
bool AudioDevice::capturing() { return D().file != nullptr; }
unsigned AudioDevice::generation() { return D().generation; }
std::string AudioDevice::deviceName() { return D().name; }
bool AudioDevice::silentRequested() { return D().silent; }
bool AudioDevice::unavailable() { return !D().context && D().triedOpen; }

void AudioDevice::SetSilent(bool silent) {
    D().silent = silent;
    // A running capture is kept: silence only rules out the default output.
    if (silent && !D().file) Close();
}

bool AudioDevice::EnsureOpen() {
    DeviceState& d = D();
    // Tested before the silent flag, so an open capture still takes sounds in a silent run.
    if (d.context) return true;
    if (d.silent || d.triedOpen) return false;
    // Set before the attempt, so a failed open is not repeated for each sound; Close clears it.
    d.triedOpen = true;
    ALCdevice* device = nullptr;
    {
        // OpenAL and the sound libraries under it report every backend they try on standard
        // error; the one line below says what matters when none works.
        QuietStandardError quiet;
        device = alcOpenDevice(nullptr);
    }
    // Without a device the decoded sounds would sit in memory for nothing (megabytes of music);
    // a device opened later, such as a capture, decodes them again from their files.
    if (!device) {
        Log("audio: no sound device could be opened; playing silently");
        AudioClip::DropAllDecoded();
        return false;
    }
    if (!MakeContext(device, nullptr)) {
        alcCloseDevice(device);
        Log("audio: the sound device would not start; playing silently");
        AudioClip::DropAllDecoded();
        return false;
    }
    const ALCchar* n = alcGetString(device, ALC_DEVICE_SPECIFIER);
    d.name = n ? n : "";
    // Closing at quit lets the device finish cleanly (a wave-file output writes its header then).
    if (Engine* e = Engine::current()) e->EventApplicationQuit.Add([] { AudioDevice::Close(); });
    return true;
}

bool AudioDevice::OpenCapture(const std::filesystem::path& wavFile, int sampleRate) {
    Close();
    DeviceState& d = D();
    const Loopback& loop = LoopbackCalls();
    if (!loop.ok()) {
        Log("audio: this OpenAL cannot render to a file");
        return false;
    }
    ALCdevice* device = loop.open(nullptr);
    if (!device) return false;
    // A zero-ended list of pairs. Stereo float here must match the two floats per frame that
    // RenderCapture allocates and the format of the WAV file.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, sampleRate, 0};
    if (!loop.supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) ||
        !MakeContext(device, attrs)) {
        alcCloseDevice(device);
        return false;
    }
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    d.file = sf_open(wavFile.c_str(), SFM_WRITE, &info);
    if (!d.file) {
        LogLine("audio: cannot write ", wavFile.string(), ": ", sf_strerror(nullptr));
        // The context already exists by now, so Close is needed to undo it.
        Close();
        return false;
    }
    d.rate = sampleRate;
    d.owed = 0.0;
    d.name = "capture:" + wavFile.string();
    // One hook per engine is enough: it outlives Close and does nothing while no file is open, so
    // a second capture under the same engine reuses it.
    if (Engine* e = Engine::current(); e && d.hookEngine != e) {
        d.hookEngine = e;
        auto guard = std::make_shared<CaptureGuard>();
        e->AddHook(EnginePhase::EndOfFrame, [guard] {
            if (D().file) RenderCapture(Time::unscaledDeltaTime);
        });
    }
    return true;
}

void AudioDevice::RenderCapture(double seconds) {
    DeviceState& d = D();
    if (!d.file || !d.device || seconds <= 0.0) return;
    // The fraction is carried over so that rounding never adds up to drift. At 44100 Hz, frames of
    // 0.016 s are worth 705.6 samples: the first renders 705 and keeps 0.6, the next has 706.2,
    // renders 706 and keeps 0.2.
    d.owed += seconds * d.rate;
    const auto frames = static_cast<long>(std::floor(d.owed));
    if (frames <= 0) return;
    d.owed -= static_cast<double>(frames);
    std::vector<float> buffer(static_cast<std::size_t>(frames) * 2);
    LoopbackCalls().render(d.device, buffer.data(), static_cast<ALCsizei>(frames));
    sf_writef_float(d.file, buffer.data(), frames);
}

void AudioDevice::Close() {
    DeviceState& d = D();
    if (d.file) {
        sf_close(d.file);
        d.file = nullptr;
    }
    if (d.context) {
        // The order matters: a context is released before it is destroyed, and destroyed before
        // its device is closed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(d.context);
        d.context = nullptr;
    }
    if (d.device) {
        alcCloseDevice(d.device);
        d.device = nullptr;
    }
    d.name.clear();
    // A device may be opened again on next use.
    d.triedOpen = false;
    ++d.generation;
}

}  // namespace swish

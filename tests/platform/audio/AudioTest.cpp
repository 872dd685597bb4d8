#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>

#include <sndfile.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VorbisShape.h"
#include "platform/assets/Config.h"
#include "core/Log.h"
#include "platform/runtime/GameObject.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "support/WavReader.h"

using namespace swish;

namespace {

std::shared_ptr<AudioClip> ToneClip(float hz, float seconds, int rate = 48000) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2.0f * 3.14159265f * hz * i / rate);
    return std::make_shared<AudioClip>("tone", 1, rate, std::move(s));
}

// A mono 16-bit WAV file of `hz` for `seconds`, then `endHz` for its last half second.
void WriteToneWav(const std::filesystem::path& file, float hz, float endHz, float seconds, int rate) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    double phase = 0.0;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double f = i >= frames - static_cast<std::uint32_t>(rate / 2) ? endHz : hz;
        phase += 2.0 * 3.14159265358979 * f / rate;
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(12000.0 * std::sin(phase))));
    }
}

// Every test that plays leaves the device closed, so the next one starts silent.
struct DeviceReset {
    ~DeviceReset() {
        AudioDevice::Close();
        AudioDevice::SetSilent(false);
    }
};

}  // namespace

TEST(AudioClip, SoundNamesFindTheirNumberedClips) {
    struct Case {
        const char* name;
        std::size_t clips;
    };
    for (const Case c : {Case{"Cheers", 4}, Case{"PageTurn", 2}, Case{"BallImpactNet", 2}, Case{"VictoryStar", 4},
                         Case{"CountDown", 1}, Case{"BGM", 1}, Case{"ArcadeBGM", 1}, Case{"NoSuchSound", 0},
                         Case{"../sounds/CountDown", 0}, Case{"", 0}}) {
        const auto clips = AudioClip::LoadSound(c.name);
        EXPECT_EQ(clips.size(), c.clips) << c.name;
        for (const auto& clip : clips) {
            EXPECT_GT(clip->length(), 0.01f) << c.name;
            EXPECT_GT(clip->sampleRate(), 8000) << c.name;
        }
    }
    // Loaded once and shared.
    EXPECT_EQ(AudioClip::LoadSound("CountDown")[0].get(), AudioClip::LoadSound("CountDown")[0].get());
    // The music loops are long enough to be pleasant for minutes without a seam every few seconds.
    EXPECT_GT(AudioClip::LoadSound("BGM")[0]->length(), 25.0f);
    EXPECT_EQ(AudioClip::LoadSound("BGM")[0]->channels(), 2);
}

// Loading reads only the header; the samples are decoded on a worker when a device may play them
// and never while silent, and a clip loaded silent still plays once a device opens.
TEST(AudioClip, DecodesInTheBackgroundOnlyWhenSoundCanPlay) {
    DeviceReset reset;
    AudioDevice::SetSilent(true);
    const auto silent = AudioClip::LoadSound("PageTurn");
    ASSERT_EQ(silent.size(), 2u);
    EXPECT_FALSE(silent[0]->decoding());
    const float length = silent[0]->length();
    EXPECT_GT(length, 0.01f);

    AudioDevice::SetSilent(false);
    const auto audible = AudioClip::LoadSound("Cheers");
    ASSERT_FALSE(audible.empty());
    EXPECT_TRUE(audible[0]->decoding());

    test::TempDir dir;
    test::TestEngine t;
    ASSERT_TRUE(AudioDevice::OpenCapture(dir.path() / "mix.wav"));
    auto* a = GameObject::Create("a")->AddComponent<AudioSource>();
    a->clip = audible[0];
    a->Play();
    EXPECT_FALSE(audible[0]->decoding()) << "the device took the decoded samples";
    t.RunFor(0.5);
    a->Stop();
    t.RunFor(0.2);
    a->clip = silent[0];  // decoded now, on demand
    a->Play();
    t.RunFor(length + 0.2);
    AudioDevice::Close();
    test::Wav wav;
    ASSERT_TRUE(wav.Load(dir.path() / "mix.wav"));
    EXPECT_GT(wav.Peak(0.0, 0.5), 0.05f);
    EXPECT_LT(wav.Peak(0.55, 0.68), 0.01f);
    EXPECT_GT(wav.Peak(0.7, 0.7 + length), 0.02f);
}

// Where no device opens (no sound server), the decoded samples have no taker: they are let go at
// the first play, and clips loaded afterwards are not decoded; a capture opened later still
// plays them, decoded from their files again.
TEST(AudioClip, WithoutADeviceDecodedSamplesAreLetGoAndDecodedAgainWhenOneOpens) {
    DeviceReset reset;
    AudioDevice::Close();
    const auto early = AudioClip::LoadSound("Cheers");
    ASSERT_FALSE(early.empty());
    EXPECT_TRUE(early[0]->decoding());
    if (AudioDevice::EnsureOpen()) GTEST_SKIP() << "this machine has a sound device: " << AudioDevice::deviceName();
    ASSERT_TRUE(AudioDevice::unavailable());
    test::TestEngine t;
    auto* a = GameObject::Create("a")->AddComponent<AudioSource>();
    a->clip = early[0];
    a->Play();
    t.RunFor(0.1);
    EXPECT_FALSE(early[0]->decoding()) << "the samples stayed in memory with no device to take them";
    const auto late = AudioClip::LoadSound("PageTurn");
    ASSERT_FALSE(late.empty());
    EXPECT_FALSE(late[0]->decoding());

    test::TempDir dir;
    ASSERT_TRUE(AudioDevice::OpenCapture(dir.path() / "mix.wav"));
    a->clip = early[0];
    a->Play();
    t.RunFor(0.5);
    AudioDevice::Close();
    test::Wav wav;
    ASSERT_TRUE(wav.Load(dir.path() / "mix.wav"));
    EXPECT_GT(wav.Peak(0.0, 0.5), 0.05f);
}

TEST(AudioSource, CaptureHearsPitchVolumeAndStop) {
    DeviceReset reset;
    test::TempDir dir;
    test::TestEngine t;
    ASSERT_TRUE(AudioDevice::OpenCapture(dir.path() / "mix.wav"));
    auto* a = GameObject::Create("a")->AddComponent<AudioSource>();
    a->clip = ToneClip(440.0f, 2.0f);
    a->Play();
    t.RunFor(0.5);                      // 0.0-0.5: 440 Hz
    a->pitch = 1.5f;
    t.RunFor(0.5);                      // 0.5-1.0: 660 Hz
    a->volume = 0.0f;
    t.RunFor(0.3);                      // 1.0-1.3: muted
    a->volume = 1.0f;
    a->pitch = 1.0f;
    t.RunFor(0.3);
    a->Stop();
    EXPECT_FALSE(a->isPlaying());
    t.RunFor(0.3);                      // 1.6-1.9: stopped
    AudioDevice::Close();

    test::Wav wav;
    ASSERT_TRUE(wav.Load(dir.path() / "mix.wav"));
    EXPECT_NEAR(wav.seconds(), 1.9, 0.02);
    EXPECT_NEAR(wav.Frequency(0.1, 0.45), 440.0, 6.0);
    EXPECT_NEAR(wav.Frequency(0.6, 0.95), 660.0, 8.0);
    EXPECT_LT(wav.Peak(1.05, 1.28), 0.01f);
    EXPECT_GT(wav.Peak(1.35, 1.55), 0.1f);
    EXPECT_LT(wav.Peak(1.65, 1.9), 0.01f);
}

TEST(AudioSource, OneShotsLayerOverTheSourcesOwnClip) {
    DeviceReset reset;
    test::TempDir dir;
    test::TestEngine t;
    ASSERT_TRUE(AudioDevice::OpenCapture(dir.path() / "mix.wav"));
    auto* a = GameObject::Create("a")->AddComponent<AudioSource>();
    a->clip = ToneClip(300.0f, 0.3f);
    a->loop = true;
    a->Play();
    t.RunFor(0.2);
    a->PlayOneShot(ToneClip(300.0f, 0.2f));  // in phase? no matter: the level changes
    EXPECT_TRUE(a->isPlaying());
    t.RunFor(1.0);
    EXPECT_TRUE(a->isPlaying());  // looping
    AudioDevice::Close();
    test::Wav wav;
    ASSERT_TRUE(wav.Load(dir.path() / "mix.wav"));
    EXPECT_GT(wav.Peak(0.9, 1.1), 0.1f);  // the loop keeps going well past its clip's length
}

TEST(AudioSource, SilentModeStillTracksWhatIsPlaying) {
    DeviceReset reset;
    AudioDevice::SetSilent(true);
    test::TestEngine t;
    auto* a = GameObject::Create("a")->AddComponent<AudioSource>();
    a->clip = ToneClip(440.0f, 0.5f);
    a->Play();
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_TRUE(a->isPlaying());
    t.RunFor(0.3);
    EXPECT_TRUE(a->isPlaying());
    t.RunFor(0.3);
    EXPECT_FALSE(a->isPlaying());
    a->loop = true;
    a->Play();
    t.RunFor(2.0);
    EXPECT_TRUE(a->isPlaying());
    a->Stop();
    EXPECT_FALSE(a->isPlaying());
    a->PlayOneShot(a->clip);
    EXPECT_TRUE(a->isPlaying());
    t.RunFor(0.6);
    EXPECT_FALSE(a->isPlaying());
}

TEST(AudioDevice, AHeadlessRunWritesTheWaveFileNamedByTheOpenALSettings) {
    test::TempDir dir;
    const auto conf = dir.path() / "alsoft.conf";
    const auto wav = dir.path() / "out.wav";
    {
        std::FILE* f = std::fopen(conf.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "[general]\ndrivers=wave\n[wave]\nfile=%s\n", wav.c_str());
        std::fclose(f);
    }
    const std::vector<std::string> args = {"--headless", "--scene", "ui-demo", "--frames", "60", "--fixed-dt", "0.0166667",
                                           "--data-dir", (dir.path() / "data").string()};
    const test::ProgramResult withOutput =
        test::RunProgram(SWISH_BINARY_DIR "/swish", args, {{"ALSOFT_CONF", conf.string()}});
    ASSERT_EQ(withOutput.exitCode, 0) << withOutput.err;
    test::Wav heard;
    ASSERT_TRUE(heard.Load(wav)) << "no finished wave file";
    EXPECT_GT(heard.rate, 0);
    EXPECT_GE(heard.channels, 1);

    // Without the setting a headless run stays silent and writes nothing.
    std::filesystem::remove(wav);
    const test::ProgramResult silent = test::RunProgram(SWISH_BINARY_DIR "/swish", args, {{"ALSOFT_CONF", ""}});
    ASSERT_EQ(silent.exitCode, 0) << silent.err;
    EXPECT_FALSE(std::filesystem::exists(wav));
}

// A clip longer than a few seconds is never decoded whole: the source streams it from its file,
// a second ahead, with no gap where its buffers are refilled nor where a loop wraps round, and a
// stream that does not loop ends with its file.
TEST(AudioSource, LongClipsStreamFromTheirFileAndLoopWithoutAGap) {
    DeviceReset reset;
    test::TempDir dir;
    const auto file = dir.path() / "long.wav";
    const float seconds = AudioClip::k_StreamSeconds + 0.5f;
    WriteToneWav(file, 440.0f, 880.0f, seconds, 8000);
    test::TestEngine t;
    ASSERT_TRUE(AudioDevice::OpenCapture(dir.path() / "mix.wav"));
    auto clip = std::make_shared<AudioClip>("long", file, 1, 8000, static_cast<long long>(seconds * 8000));
    ASSERT_TRUE(clip->streamed());
    EXPECT_FALSE(clip->decoding()) << "nothing decoded ahead";
    auto* a = GameObject::Create("a")->AddComponent<AudioSource>();
    a->clip = clip;
    a->loop = true;
    a->Play();
    t.RunFor(seconds + 1.5);
    EXPECT_TRUE(a->isPlaying());
    a->loop = false;
    a->Play();
    t.RunFor(seconds + 0.5);
    EXPECT_FALSE(a->isPlaying()) << "a stream that does not loop ends with its file";
    AudioDevice::Close();

    test::Wav wav;
    ASSERT_TRUE(wav.Load(dir.path() / "mix.wav"));
    for (double from = 0.05; from < seconds + 1.4; from += 0.1)
        EXPECT_GT(wav.Peak(from, from + 0.1), 0.1f) << "a gap at " << from << " s";
    EXPECT_NEAR(wav.Frequency(1.0, 3.0), 440.0, 6.0);
    EXPECT_NEAR(wav.Frequency(seconds - 0.45, seconds - 0.05), 880.0, 12.0) << "the end of the file";
    EXPECT_NEAR(wav.Frequency(seconds + 0.1, seconds + 1.3), 440.0, 6.0) << "then its start again";
    const double second = seconds + 1.5;  // where the stream that does not loop began
    EXPECT_NEAR(wav.Frequency(second + 0.1, second + 0.9), 440.0, 6.0) << "a new play starts at the start";
    EXPECT_NEAR(wav.Frequency(second + seconds - 0.45, second + seconds - 0.05), 880.0, 12.0) << "and plays to the end";
    EXPECT_LT(wav.Peak(second + seconds + 0.1, second + seconds + 0.45), 0.01f) << "silence after its end";
}

namespace {

// What the general sound-file reader says of a file: the reference the quick reader must match.
std::optional<SoundShape> ShapeBySoundFile(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) return std::nullopt;
    sf_close(f);
    return SoundShape{info.channels, info.samplerate, static_cast<long long>(info.frames)};
}

std::string Describe(const std::optional<SoundShape>& s) {
    return s ? std::to_string(s->channels) + " ch, " + std::to_string(s->sampleRate) + " Hz, " + std::to_string(s->frames) + " frames"
             : "unreadable";
}

// An Ogg Vorbis file of a tone, written through the general reader's own encoder.
void WriteToneOgg(const std::filesystem::path& file, int channels, int rate, float seconds) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    std::vector<float> s(static_cast<std::size_t>(seconds * rate) * channels);
    // A tone with noise over it, so the file takes many pages.
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < s.size(); ++i) {
        noise = noise * 1664525u + 1013904223u;
        s[i] = 0.3f * std::sin(0.05f * static_cast<float>(i / channels)) + 0.2f * (static_cast<float>(noise >> 8) / 16777216.0f - 0.5f);
    }
    sf_writef_float(f, s.data(), static_cast<sf_count_t>(s.size() / channels));
    sf_close(f);
}

}  // namespace

// Clips learn their channels, rate and length from the Ogg headers and last page alone; every
// sound the game ships, and files of other shapes, must come out exactly as a full open of the
// file counts them (a clip's length decides whether it streams and when a one-shot ends).
TEST(VorbisShape, EveryFileReadsAsTheSoundFileReaderReadsIt) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Assets::Path("sounds")))
        if (entry.path().extension() == ".ogg") files.push_back(entry.path());
    ASSERT_GE(files.size(), 40u);
    test::TempDir dir;
    struct Made {
        const char* name;
        int channels, rate;
        float seconds;
    };
    for (const Made m : {Made{"mono8k.ogg", 1, 8000, 0.05f}, Made{"stereo44.ogg", 2, 44100, 3.0f}, Made{"mono48long.ogg", 1, 48000, 12.0f}}) {
        WriteToneOgg(dir / m.name, m.channels, m.rate, m.seconds);
        files.push_back(dir / m.name);
    }
    for (const auto& file : files) {
        const auto expected = ShapeBySoundFile(file);
        ASSERT_TRUE(expected) << file;
        const auto quick = ReadVorbisShape(file);
        EXPECT_EQ(Describe(quick), Describe(expected)) << file;
    }
}

// A file cut short, or one that is not Ogg at all, never gets a made-up shape: either the same
// count as the full reader (a cut stream ends at its last whole page) or nothing, which sends the
// clip to the full reader and its log line.
TEST(VorbisShape, DamagedAndForeignFilesAreNeverGivenAnotherShape) {
    test::TempDir dir;
    WriteToneOgg(dir / "whole.ogg", 2, 44100, 4.0f);
    std::ifstream in(dir / "whole.ogg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 20000u);
    struct Cut {
        const char* name;
        std::string content;
    };
    std::string flipped = bytes;
    flipped[bytes.size() - 100] ^= 0x55;  // the last page's checksum fails
    const Cut cuts[] = {
        {"half.ogg", bytes.substr(0, bytes.size() / 2)},
        {"headers.ogg", bytes.substr(0, 4000)},
        {"tiny.ogg", bytes.substr(0, 20)},
        {"flipped.ogg", flipped},
        {"empty.ogg", ""},
        {"text.ogg", std::string(30000, 'x')},
    };
    for (const Cut& c : cuts) {
        std::ofstream(dir / c.name, std::ios::binary) << c.content;
        const auto quick = ReadVorbisShape(dir / c.name);
        if (quick) {
            EXPECT_EQ(Describe(quick), Describe(ShapeBySoundFile(dir / c.name))) << c.name;
        }
    }
    EXPECT_FALSE(ReadVorbisShape(dir / "text.ogg"));
    EXPECT_FALSE(ReadVorbisShape(dir / "empty.ogg"));
    EXPECT_FALSE(ReadVorbisShape(dir / "absent.ogg"));
    WriteToneWav(dir / "tone.wav", 440.0f, 440.0f, 0.5f, 22050);
    EXPECT_FALSE(ReadVorbisShape(dir / "tone.wav")) << "not Ogg";

    // Through a clip: what no reader can open is still refused with the reader's words.
    const std::filesystem::path oldRoot = Assets::Root();
    std::filesystem::create_directory(dir / "sounds");
    std::filesystem::copy_file(dir / "text.ogg", dir / "sounds" / "Broken.ogg");
    std::filesystem::copy_file(dir / "tone.wav", dir / "sounds" / "Tone.wav");
    Assets::SetRoot(dir.path());
    {
        LogCapture log;
        EXPECT_EQ(AudioClip::Load("Broken.ogg"), nullptr);
        EXPECT_TRUE(log.Contains("audio: cannot decode")) << (log.Lines().empty() ? "" : log.Lines()[0]);
        const auto wav = AudioClip::Load("Tone.wav");
        ASSERT_NE(wav, nullptr);
        EXPECT_EQ(wav->sampleRate(), 22050);
        EXPECT_NEAR(wav->length(), 0.5f, 1e-3f);
    }
    Assets::SetRoot(oldRoot);
}

// Loading many sounds at once (their headers read side by side) gives each name exactly the clips
// LoadSound gives it, each with its own file's shape, not a neighbour's.
TEST(AudioClip, LoadingSoundsTogetherGivesEachNameItsOwnClips) {
    const std::vector<std::string> names = {"Cheers", "BGM", "NoSuchSound", "CountDown", "../sounds/CountDown",
                                            "VictoryStar", "ButtonClick", "ArcadeBGM", "BallImpactFloor"};
    struct Seen {
        std::string file;
        int channels, rate;
        float length;
    };
    std::vector<std::vector<Seen>> together;
    {
        const auto loaded = AudioClip::LoadSounds(names);
        ASSERT_EQ(loaded.size(), names.size());
        for (const auto& clips : loaded) {
            together.emplace_back();
            for (const auto& c : clips) {
                together.back().push_back({c->file().filename().string(), c->channels(), c->sampleRate(), c->length()});
                const auto reference = ShapeBySoundFile(c->file());
                ASSERT_TRUE(reference) << c->file();
                EXPECT_EQ(Describe(SoundShape{c->channels(), c->sampleRate(), static_cast<long long>(std::lround(
                                                                                    c->length() * c->sampleRate()))}),
                          Describe(reference))
                    << c->file();
            }
        }
    }  // the clips go, so LoadSound below reads every file again on its own
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto alone = AudioClip::LoadSound(names[i]);
        ASSERT_EQ(alone.size(), together[i].size()) << names[i];
        for (std::size_t k = 0; k < alone.size(); ++k) {
            EXPECT_EQ(alone[k]->file().filename().string(), together[i][k].file) << names[i];
            EXPECT_EQ(alone[k]->channels(), together[i][k].channels) << names[i];
            EXPECT_EQ(alone[k]->sampleRate(), together[i][k].rate) << names[i];
            EXPECT_EQ(alone[k]->length(), together[i][k].length) << names[i];
        }
    }
    EXPECT_TRUE(together[2].empty());
    EXPECT_TRUE(together[4].empty()) << "a name never climbs out of the sound folder";
    EXPECT_EQ(together[0].size(), 4u);
}

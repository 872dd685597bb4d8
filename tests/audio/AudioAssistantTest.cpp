#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioAssistant.h"
#include "core/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "support/WavReader.h"

using namespace swish;

namespace {

std::shared_ptr<AudioClip> Tone(float hz, float seconds, float level = 0.5f) {
    constexpr int rate = 48000;
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = level * std::sin(2.0f * 3.14159265f * hz * i / rate);
    return std::make_shared<AudioClip>("tone", 1, rate, std::move(s));
}

// A fresh engine and preference store, an audio object with a small known catalogue, and the mix
// captured to a file in step with the frames (0.02 s each).
struct AudioFixture : ::testing::Test {
    test::TempDir dir;
    std::unique_ptr<test::TestEngine> t;
    AudioAssistant* audio = nullptr;

    void SetUp() override {
        PlayerPrefs::DeleteAll();
        AudioAssistant::mixBuffer.clear();
        t = std::make_unique<test::TestEngine>();
        ASSERT_TRUE(AudioDevice::OpenCapture(dir.path() / "mix.wav"));
        GameObject* go = GameObject::Create("audio");
        go->AddComponent<AudioSource>();
        go->AddComponent<AudioSource>();
        audio = go->AddComponent<AudioAssistant>();
        audio->sounds = {Sound{"CountDown", {Tone(1000.0f, 0.01f)}},
                         Sound{"Cheers", {Tone(500, 0.01f), Tone(600, 0.01f), Tone(700, 0.01f), Tone(800, 0.01f)}},
                         Sound{"Spin", {Tone(300.0f, 0.2f)}},
                         Sound{"Empty", {}}};
        audio->tracks = {MusicTrack{"BGM", Tone(440.0f, 4.0f, 1.0f)}, MusicTrack{"ArcadeBGM", Tone(660.0f, 4.0f, 1.0f)}};
    }
    void TearDown() override {
        t.reset();
        AudioDevice::Close();
    }
    void Frames(int n) { t->Step(n, 0.02f); }
    test::Wav Heard() {
        AudioDevice::Close();
        test::Wav w;
        EXPECT_TRUE(w.Load(dir.path() / "mix.wav"));
        return w;
    }
};

}  // namespace

TEST_F(AudioFixture, TheSameSoundTwiceWithinTheMixWindowIsHeardOnce) {
    Frames(1);
    AudioAssistant::Shot("CountDown", -1);  // 0.02 s
    AudioAssistant::Shot("CountDown", -1);  // same frame: dropped
    Frames(1);
    AudioAssistant::Shot("CountDown", -1);  // 0.04 s: still inside the window
    Frames(2);
    AudioAssistant::Shot("CountDown", -1);  // 0.08 s: the window has been cleared
    Frames(10);
    const test::Wav w = Heard();
    const std::vector<double> onsets = w.Onsets(0.05f, 0.015);
    ASSERT_EQ(onsets.size(), 2u);
    EXPECT_NEAR(onsets[1] - onsets[0], 0.06, 0.005);
    // Heard once, not stacked: the first burst is as loud as the lone second one.
    const float first = w.Peak(onsets[0], onsets[0] + 0.012);
    const float second = w.Peak(onsets[1], onsets[1] + 0.012);
    EXPECT_GT(second, 0.1f);
    EXPECT_NEAR(first / second, 1.0f, 0.1f);
}

TEST_F(AudioFixture, ShotPicksItsClipAndIgnoresWhatItCannotPlay) {
    LogCapture log;
    Frames(1);
    AudioAssistant::Shot("Cheers", 2);  // 700 Hz
    Frames(5);
    AudioAssistant::Shot("NoSuchSound", -1);
    AudioAssistant::Shot("Empty", -1);
    AudioAssistant::Shot("Cheers", 9);  // past the clips: nothing, and said once
    EXPECT_TRUE(log.Contains("Cheers has no clip 9"));
    EXPECT_TRUE(AudioAssistant::mixBuffer.empty());
    Frames(5);
    AudioAssistant::SetSoundOn(false);
    AudioAssistant::Shot("CountDown", -1);  // switched off: silent, but the name still counts
    EXPECT_EQ(AudioAssistant::mixBuffer, std::vector<std::string>{"CountDown"});
    EXPECT_EQ(PlayerPrefs::GetInt("Audio", 1), 0);
    Frames(5);
    const test::Wav w = Heard();
    const std::vector<double> onsets = w.Onsets(0.05f, 0.015);
    ASSERT_EQ(onsets.size(), 1u);
    EXPECT_NEAR(w.Frequency(onsets[0], onsets[0] + 0.01), 700.0, 60.0);
}

TEST_F(AudioFixture, LoopedEffectStopsOnlyWhenItIsTheOnePlaying) {
    Frames(1);
    AudioAssistant::PlaySound("Spin", true);
    Frames(30);
    EXPECT_TRUE(audio->effectsChannel()->isPlaying());  // 0.6 s of a 0.2 s clip: looping
    AudioAssistant::StopSound("CountDown");              // not the channel's clip
    Frames(2);
    EXPECT_TRUE(audio->effectsChannel()->isPlaying());
    AudioAssistant::StopSound("Spin");
    Frames(2);
    EXPECT_FALSE(audio->effectsChannel()->isPlaying());
    EXPECT_FALSE(audio->effectsChannel()->loop);
}

TEST_F(AudioFixture, MusicCrossFadesWithItsVolumeCurve) {
    std::vector<float> volumes;
    auto sample = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            volumes.push_back(audio->musicChannel()->volume);
        }
    };
    Frames(1);
    audio->PlayOutBgm();  // nothing playing: rises from 0 to 0.3 x 0.5, then jumps to 0.5
    sample(25);
    EXPECT_NEAR(volumes[0], 0.02f * 0.5f, 1e-4f);
    EXPECT_LT(*std::max_element(volumes.begin(), volumes.begin() + 14), 0.3f * 0.5f + 1e-4f);
    EXPECT_FLOAT_EQ(volumes.back(), 0.5f);

    audio->PlayOutBgm();  // the current track: nothing happens
    sample(3);
    EXPECT_FLOAT_EQ(volumes.back(), 0.5f);
    EXPECT_EQ(audio->currentTrack(), "BGM");

    volumes.clear();
    audio->PlayArcadeBgm();  // drops at once to 0.3 x v, fades out, then the new track rises
    EXPECT_NEAR(audio->musicChannel()->volume, 0.3f * 0.5f, 1e-4f);
    sample(40);
    EXPECT_LT(*std::min_element(volumes.begin(), volumes.begin() + 20), 0.02f);
    EXPECT_FLOAT_EQ(volumes.back(), 0.5f);
    EXPECT_EQ(audio->currentTrack(), "ArcadeBGM");
    Frames(20);

    const test::Wav w = Heard();
    EXPECT_NEAR(w.Frequency(0.3, 0.5), 440.0, 8.0);
    const float full = w.Peak(0.3, 0.5);  // the first track at the full music volume
    const double switchAt = 0.02 * (1 + 25 + 3);
    // Dropped at once (the device glides a gain change over one frame's worth of samples).
    EXPECT_NEAR(w.Peak(switchAt + 0.021, switchAt + 0.04), 0.28f * full, 0.03f * full);
    EXPECT_NEAR(w.Frequency(switchAt + 0.7, switchAt + 1.0), 660.0, 10.0);
    // The new track stays under 0.3 of full for its first 0.3 s, then plays at full volume.
    EXPECT_LT(w.Peak(switchAt + 0.32, switchAt + 0.55), 0.32f * full);
    EXPECT_NEAR(w.Peak(switchAt + 0.7, switchAt + 1.0), full, 0.05f * full);
}

TEST_F(AudioFixture, MusicSwitchIsStoredAndObeyedAtOnce) {
    Frames(1);
    audio->PlayOutBgm();
    Frames(30);
    audio->SetMusicOn(false);
    EXPECT_FLOAT_EQ(audio->musicChannel()->volume, 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 1), 0);
    EXPECT_FALSE(audio->MusicOn());
    audio->PlayArcadeBgm();  // a fade while switched off stays silent
    Frames(40);
    EXPECT_FLOAT_EQ(audio->musicChannel()->volume, 0.0f);
    audio->SetMusicOn(true);
    EXPECT_FLOAT_EQ(audio->musicChannel()->volume, 0.5f);  // the default music volume
    PlayerPrefs::SetFloat("Music Volume", 0.8f);
    audio->SetMusicOn(true);
    EXPECT_FLOAT_EQ(audio->musicChannel()->volume, 0.8f);
}

TEST(AudioAssistantSetup, StartsFromTheStoredSwitchesAndTheShippedCatalogue) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Music", 0);
    PlayerPrefs::SetInt("Audio", 7);  // anything but 1 is off
    test::TestEngine t;
    AudioDevice::SetSilent(true);
    AudioAssistant* a = AudioAssistant::Create();
    EXPECT_EQ(AudioAssistant::share, a);
    EXPECT_FLOAT_EQ(a->musicChannel()->volume, 0.0f);
    EXPECT_FLOAT_EQ(a->effectsChannel()->volume, 0.0f);
    EXPECT_TRUE(a->musicChannel()->loop);
    EXPECT_FALSE(a->effectsChannel()->loop);
    for (const std::string& name : AudioAssistant::SoundNames()) {
        Sound* s = a->GetSoundByName(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_FALSE(s->clips.empty()) << name;
    }
    EXPECT_GE(a->GetSoundByName("Cheers")->clips.size(), 4u);
    EXPECT_GE(a->GetSoundByName("PageTurn")->clips.size(), 2u);
    EXPECT_GE(a->GetSoundByName("BallImpactNet")->clips.size(), 2u);
    EXPECT_GE(a->GetSoundByName("VictoryStar")->clips.size(), 4u);
    for (const MusicTrack& m : a->tracks) EXPECT_TRUE(m.track) << m.name;
    AudioDevice::SetSilent(false);
}

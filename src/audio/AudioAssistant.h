// The game's audio player: one looping music channel and one channel for one-shot effects, with
// sounds and music named by string, the music and sound switches in the preference store, and a
// short mix buffer so the same sound never starts twice within 0.05 s. One shared instance lives
// on a long-lived object; everything else reaches it through the static calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Share.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

struct Sound {
    std::string name;
    std::vector<std::shared_ptr<AudioClip>> clips;
};

struct MusicTrack {
    std::string name;
    std::shared_ptr<AudioClip> track;
};

class AudioAssistant : public Behaviour, public SharedInstance<AudioAssistant> {
public:
    static inline const std::string k_Music = "Music";
    static inline const std::string k_Audio = "Audio";
    static inline const std::string k_MusicVolume = "Music Volume";

    static inline std::vector<std::string> mixBuffer;
    static inline float mixBufferClearDelay = 0.05f;

    std::vector<MusicTrack> tracks;
    std::vector<Sound> sounds;

    // The long-lived audio object: two sources, the catalogue loaded from the sound files, kept
    // across scene loads.
    static AudioAssistant* Create();
    // Every sound and track name the game plays, with its clips from assets/sounds.
    void LoadCatalogue();
    static const std::vector<std::string>& SoundNames();
    static const std::vector<std::string>& TrackNames();

    Sound* GetSoundByName(const std::string& name);

    // One-shots. idx < 0 picks a clip at random.
    static void Shot(const std::string& name, int idx = -1);
    static void PlayButton() { Shot("ButtonClick", -1); }
    static void PlayClose() { Shot("CloseClick", -1); }
    static void PlayStartButton() { Shot("StartButton", -1); }
    static void PlayCheers(int i) { Shot("Cheers", i); }
    // The effects channel's own clip (loops such as the spinning wheel).
    static void PlaySound(const std::string& name, bool loop);
    static void StopSound(const std::string& name);

    void PlayMusic(const std::string& trackName);
    void PlayOutBgm() { PlayMusic("BGM"); }
    void PlayArcadeBgm() { PlayMusic("ArcadeBGM"); }
    const std::string& currentTrack() const { return _currentTrack; }

    bool MusicOn() const;
    void SetMusicOn(bool on);
    static bool SoundOn();
    static void SetSoundOn(bool on);
    float MusicVolume() const;

    AudioSource* musicChannel() const { return _music; }
    AudioSource* effectsChannel() const { return _sound; }

    void Awake() override;
    void OnDestroy() override;

private:
    Routine MixBufferRoutine();
    Routine CrossFade(std::shared_ptr<AudioClip> clip);
    float TargetMusicVolume() const;

    std::string _currentTrack;
    AudioSource* _music = nullptr;
    AudioSource* _sound = nullptr;
};

}  // namespace swish

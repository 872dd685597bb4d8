/*
 * Loads the game's clips and plays them over two audio sources, one for music and one for effects.
 * Effects are started through static calls that look a sound up by name on the shared instance and
 * do nothing when there is none. One-shots also pass through a shared list of recent names, which
 * a coroutine started in Awake keeps emptying. Music changes run as a coroutine that fades one
 * track out and the next in on the same source. The on/off switches live in the preferences and
 * act through the volumes of the sources, so a switched-off channel plays on silently.
 */
#include "audio/AudioAssistant.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace swish {

const std::vector<std::string>& AudioAssistant::SoundNames() {
    static const std::vector<std::string> names = {
        "ButtonClick", "CloseClick", "StartButton", "Cheers", "BallShot", "BallImpactFloor", "BallImpactBoard",
        "BallImpactHoop", "BallImpactNet", "BallFire", "BoardBonusActive", "NetBurnedExplosion", "CountDown",
        "TimeAlert", "TimeOut", "StageVictory", "StageDefeat", "VictoryStar", "PvpVictory", "PvpDefeat", "NextRound",
        "SearchingRivalStart", "SearchingRivalEnd", "Spin", "PageTurn", "Slider", "DialogJumpIn", "GetItem",
        "DropChest", "OpenChest", "BallLevelUp", "EnergyOnSpot"};
    return names;
}

const std::vector<std::string>& AudioAssistant::TrackNames() {
    static const std::vector<std::string> names = {"BGM", "ArcadeBGM"};
    return names;
}

// Awake takes the object's first two sources as the music and effects channels, so both are added
// before the assistant.
AudioAssistant* AudioAssistant::Create() {
    GameObject* go = GameObject::Create("AudioAssistant");
    go->AddComponent<AudioSource>();
    go->AddComponent<AudioSource>();
    auto* a = go->AddComponent<AudioAssistant>();
    a->LoadCatalogue();
    GameObject::DontDestroyOnLoad(go);
    return a;
}

void AudioAssistant::LoadCatalogue() {
    sounds.clear();
    tracks.clear();
    std::vector<std::string> names = SoundNames();
    // Sounds and tracks are loaded in one call, sounds first. The two loops below share `next` and
    // must walk the names in this same order, or clips end up under the wrong name.
    names.insert(names.end(), TrackNames().begin(), TrackNames().end());
    std::vector<std::vector<std::shared_ptr<AudioClip>>> loaded = AudioClip::LoadSounds(names);
    std::size_t next = 0;
    for (const std::string& name : SoundNames()) {
        Sound s{name, std::move(loaded[next++])};
        if (s.clips.empty()) LogLine("audio: the sound ", name, " has no clips");
        sounds.push_back(std::move(s));
    }
    for (const std::string& name : TrackNames()) {
        const auto& clips = loaded[next++];
        if (clips.empty()) LogLine("audio: the music ", name, " has no file");
        tracks.push_back(MusicTrack{name, clips.empty() ? nullptr : clips.front()});
    }
}

void AudioAssistant::Awake() {
    RegisterShare(this);
    // The first two sources of the object; a bare object gets its own.
    std::vector<AudioSource*> sources = gameObject()->GetComponents<AudioSource>();
    while (sources.size() < 2) sources.push_back(gameObject()->AddComponent<AudioSource>());
    _music = sources[0];
    _sound = sources[1];
    _music->loop = true;
    _sound->loop = false;
    _music->volume = MusicOn() ? MusicVolume() : 0.0f;
    _sound->volume = SoundOn() ? 1.0f : 0.0f;
    StartCoroutine(MixBufferRoutine());
}

void AudioAssistant::OnDestroy() {
    // Only the instance in use may empty the shared list, and the test has to come before the
    // share is given up.
    if (share == this) mixBuffer.clear();
    UnregisterShare(this);
}

// Empties the recent names about every 0.05 s of unscaled time, so it keeps working when game time
// is slowed or stopped. The clock runs independently of the shots: a name is held for what remains
// of the current period.
Routine AudioAssistant::MixBufferRoutine() {
    float clock = 0.0f;
    for (;;) {
        clock += Time::unscaledDeltaTime;
        if (clock >= mixBufferClearDelay) {
            mixBuffer.clear();
            clock = 0.0f;
        }
        co_await NextFrame();
    }
}

// The pointer leads into `sounds` and is good only until that list is loaded again or changed.
Sound* AudioAssistant::GetSoundByName(const std::string& name) {
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioAssistant::Shot(const std::string& name, int idx) {
    AudioAssistant* a = share;
    if (!a) return;
    Sound* s = a->GetSoundByName(name);
    if (!s) return;
    if (std::find(mixBuffer.begin(), mixBuffer.end(), name) != mixBuffer.end()) return;
    if (s->clips.empty()) return;
    // An index past the clips is a gap in the catalogue: said once in the log, never a crash.
    if (idx >= static_cast<int>(s->clips.size())) {
        LogLine("audio: the sound ", name, " has no clip ", idx);
        return;
    }
    // The name is noted only after every check has passed, so a refused shot doesn't hold back a
    // valid one that follows.
    mixBuffer.push_back(name);
    const std::shared_ptr<AudioClip>& clip =
        idx < 0 ? s->clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(s->clips.size())))]
                : s->clips[static_cast<std::size_t>(idx)];
    if (a->_sound) a->_sound->PlayOneShot(clip, 1.0f);
}

// Uses the channel's own clip slot and bypasses the recent names, so a repeated call is not held
// back. It takes the sound's first clip, which StopSound relies on to recognise it.
void AudioAssistant::PlaySound(const std::string& name, bool loop) {
    AudioAssistant* a = share;
    if (!a || !a->_sound) return;
    Sound* s = a->GetSoundByName(name);
    if (!s || s->clips.empty()) return;
    a->_sound->clip = s->clips.front();
    a->_sound->loop = loop;
    a->_sound->Play();
}

void AudioAssistant::StopSound(const std::string& name) {
    AudioAssistant* a = share;
    if (!a || !a->_sound) return;
    Sound* s = a->GetSoundByName(name);
    if (!s || s->clips.empty()) return;
    // The channel is stopped only while it holds this sound's clip, so a late stop can't cut off
    // another sound that has since taken the slot.
    if (a->_sound->isPlaying() && a->_sound->clip == s->clips.front()) {
        a->_sound->loop = false;
        a->_sound->Stop();
    }
}

// A repeat request for the current track returns at once, so it is not restarted. A name without a
// clip still starts the fade, which then ends in silence.
void AudioAssistant::PlayMusic(const std::string& trackName) {
    if (trackName == _currentTrack) return;
    if (!trackName.empty()) _currentTrack = trackName;
    std::shared_ptr<AudioClip> clip;
    for (const MusicTrack& t : tracks)
        if (t.name == trackName) clip = t.track;
    StartCoroutine(CrossFade(std::move(clip)));
}

float AudioAssistant::TargetMusicVolume() const { return MusicOn() ? MusicVolume() : 0.0f; }

Routine AudioAssistant::CrossFade(std::shared_ptr<AudioClip> clip) {
    // The volume factor is t in seconds, as the game has always sounded: the old track drops to
    // 0.3 of the volume and fades out over 0.3 s; the new one rises to 0.3 and then jumps to full.
    // The target volume is read each step, so switching the music off during a fade is obeyed.
    float t = 0.3f;
    // With a music volume of 0.5, the old track goes at once to 0.3 * 0.5 = 0.15 and sinks from
    // there. Without an old track there is nothing to fade and no wait.
    if (_music->clip) {
        while (t > 0.0f) {
            _music->volume = t * TargetMusicVolume();
            t -= Time::unscaledDeltaTime;
            co_await NextFrame();
        }
    }
    // A new clip on a playing channel stops it, so the new track always starts from its beginning.
    _music->Stop();
    _music->clip = clip;
    if (!clip) co_return;
    t = 0.0f;
    if (!_music->isPlaying()) _music->Play();
    while (t < 0.3f) {
        _music->volume = t * TargetMusicVolume();
        t += Time::unscaledDeltaTime;
        co_await NextFrame();
    }
    _music->volume = TargetMusicVolume();
}

bool AudioAssistant::MusicOn() const { return PlayerPrefs::GetInt(k_Music, 1) == 1; }

void AudioAssistant::SetMusicOn(bool on) {
    // Only the volume changes and the track keeps its place. A fade in progress sets the volume
    // again on its next step, from the preference written below.
    if (_music) _music->volume = on ? MusicVolume() : 0.0f;
    PlayerPrefs::SetInt(k_Music, on ? 1 : 0);
}

bool AudioAssistant::SoundOn() { return PlayerPrefs::GetInt(k_Audio, 1) == 1; }

void AudioAssistant::SetSoundOn(bool on) {
    if (share && share->_sound) share->_sound->volume = on ? 1.0f : 0.0f;
    PlayerPrefs::SetInt(k_Audio, on ? 1 : 0);
}

float AudioAssistant::MusicVolume() const { return PlayerPrefs::GetFloat(k_MusicVolume, 0.5f); }

}  // namespace swish

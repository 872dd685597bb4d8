// Writes the game's sounds into a folder (assets/sounds): every effect the game names, with its
// numbered variants, and the two music loops. Everything is synthesised, deterministically, so
// running it again gives the same files.
//
//   soundgen assets/sounds
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sndfile.h>

#include "Synth.h"

using namespace soundgen;

namespace {

constexpr int kRate = 22050;   // effects: mono
// Music renders and writes at this rate. A buffer made at one rate and written or mixed at the
// other would change in pitch and length.
constexpr int kMusicRate = 32000;

// The size of `interleaved` must be a multiple of `channels`, as it is divided into frames.
// Returns false when the file cannot be opened.
bool WriteOgg(const std::filesystem::path& path, const std::vector<float>& interleaved, int channels, int rate,
              double quality) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        std::fprintf(stderr, "soundgen: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    // The quality has to be set before the first samples are written.
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    sf_writef_float(f, interleaved.data(), static_cast<sf_count_t>(interleaved.size() / channels));
    sf_close(f);
    return true;
}

std::filesystem::path g_out;
// Failures are counted, not fatal: the remaining sounds are still tried, and main then returns 1.
int g_failures = 0;

// Takes the buffer by value, so the caller's own stays unchanged. Short fades, 2 ms in and 10 ms
// out, bring the edges down against clicks. Normalising last sets the exact peak, so gains inside
// a sound only matter relative to each other.
void Effect(const std::string& name, Buffer b, float peak = 0.8f) {
    FadeEdges(b, kRate, 0.002f, 0.01f);
    Normalise(b, peak);
    if (!WriteOgg(g_out / (name + ".ogg"), b, 1, kRate, 0.3)) ++g_failures;
}

// The pitch glides in a straight line from f0 to f1: 900 to 480 Hz passes 690 Hz halfway.
Buffer Blip(float seconds, float f0, float f1, float halfLife, std::vector<float> harmonics = {1.0f, 0.3f}) {
    Buffer b = Tone(kRate, seconds, [=](float t) { return f0 + (f1 - f0) * std::min(1.0f, t / seconds); }, harmonics);
    Decay(b, kRate, 0.002f, halfLife);
    return b;
}

// The zero strengths leave out the even harmonics. The shimmer at 2.76 times the pitch, 1214 Hz
// over 440, is no whole multiple, which gives a bell-like ring; it is mixed in before Decay so
// that both die away together.
Buffer Chime(int midi, float seconds, float halfLife) {
    Buffer b = Tone(kRate, seconds, [=](float) { return NoteHz(midi); }, {1.0f, 0.0f, 0.25f, 0.0f, 0.1f});
    Buffer shimmer = Tone(kRate, seconds, [=](float) { return NoteHz(midi) * 2.76f; });
    Mix(b, shimmer, kRate, 0.0f, 0.15f);
    Decay(b, kRate, 0.004f, halfLife);
    return b;
}

// Notes start `step` apart and ring for step + tail, so they overlap, and the last ends with the
// buffer: two notes with step 0.08 and tail 0.3 fill 0.46 s.
Buffer Arpeggio(const std::vector<int>& notes, float step, float tail, float halfLife) {
    Buffer b = Silence(kRate, step * notes.size() + tail);
    for (std::size_t i = 0; i < notes.size(); ++i) Mix(b, Chime(notes[i], step + tail, halfLife), kRate, step * i);
    return b;
}

// The band's centre moves by equal ratios, not equal steps: 900 to 2400 Hz passes about 1470 Hz
// halfway. f0 and f1 must be above zero. The squared sine makes the sound swell from silence and
// return to it.
Buffer Whoosh(float seconds, float f0, float f1, std::uint32_t seed, float q = 1.5f) {
    Buffer b = Noise(kRate, seconds, seed);
    BandPass(b, kRate, [=](float t) { return f0 * std::pow(f1 / f0, t / seconds); }, q);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float x = static_cast<float>(i) / b.size();
        b[i] *= std::sin(3.14159f * x) * std::sin(3.14159f * x);
    }
    return b;
}

// The pitch drops fast towards f1: 180 to 70 Hz is already near 75 Hz after 0.1 s. A 30 ms burst
// of dull noise, scaled by `noise`, adds the moment of contact; 0 leaves the tone alone.
Buffer Thump(float f0, float f1, float seconds, float noise, std::uint32_t seed) {
    Buffer b = Tone(kRate, seconds, [=](float t) { return f1 + (f0 - f1) * std::exp(-t * 30.0f); }, {1.0f, 0.2f});
    Decay(b, kRate, 0.001f, seconds / 5.0f);
    Buffer n = Noise(kRate, 0.03f, seed);
    LowPass(n, kRate, [](float) { return 2500.0f; });
    Decay(n, kRate, 0.0f, 0.006f);
    Mix(b, n, kRate, 0.0f, noise);
    return b;
}

// The partials are not whole multiples of the base, which makes it sound metallic. Higher ones
// fade faster: over 0.7 s the half-life goes from 0.23 s for the first to 0.1 s for the fifth.
Buffer Clang(float base, float seconds, std::uint32_t seed) {
    Buffer b = Silence(kRate, seconds);
    const float partials[] = {1.0f, 2.63f, 4.25f, 6.02f, 8.1f};
    const float gains[] = {1.0f, 0.6f, 0.4f, 0.25f, 0.12f};
    for (int i = 0; i < 5; ++i) {
        Buffer p = Tone(kRate, seconds, [=](float) { return base * partials[i]; });
        Decay(p, kRate, 0.001f, seconds / (3.0f + i));
        Mix(b, p, kRate, 0.0f, gains[i]);
    }
    Buffer hit = Noise(kRate, 0.02f, seed);
    HighPass(hit, kRate, 2000.0f);
    Mix(b, hit, kRate, 0.0f, 0.5f);
    return b;
}

// Times, pitches and envelopes are drawn from `r` in turn, so an added or moved draw changes all
// that follow. Next() * 0.5 + 0.5 turns -1..1 into 0..1. Intensity sets the counts: 0.25 gives 17
// voices and 35 claps, 1 gives 40 and 80.
Buffer Crowd(float seconds, float intensity, std::uint32_t seed) {
    Buffer b = Silence(kRate, seconds);
    Rng r(seed);
    // Many voices: each a band of noise around a vowel-like pitch, swelling and fading.
    const int voices = 10 + static_cast<int>(intensity * 30);
    for (int v = 0; v < voices; ++v) {
        const float start = (r.Next() * 0.5f + 0.5f) * seconds * 0.3f;
        const float len = seconds - start;
        const float centre = 400.0f + (r.Next() * 0.5f + 0.5f) * 900.0f;
        Buffer n = Noise(kRate, len, seed + 17u * v + 3u);
        const float wobble = 3.0f + r.Next() * 2.0f;
        BandPass(n, kRate, [=](float t) { return centre * (1.0f + 0.15f * std::sin(t * wobble)); }, 4.0f);
        Adsr(n, kRate, 0.15f + 0.2f * (r.Next() * 0.5f + 0.5f), 0.3f, 0.7f, len * 0.5f);
        Mix(b, n, kRate, start, 0.5f);
    }
    // Claps.
    const int claps = static_cast<int>(20 + intensity * 60);
    for (int c = 0; c < claps; ++c) {
        const float at = (r.Next() * 0.5f + 0.5f) * seconds * 0.85f;
        Buffer clap = Noise(kRate, 0.03f, seed * 31u + c);
        BandPass(clap, kRate, [](float) { return 1500.0f; }, 1.2f);
        Decay(clap, kRate, 0.001f, 0.006f);
        Mix(b, clap, kRate, at, 0.25f + 0.2f * intensity);
    }
    FadeEdges(b, kRate, 0.05f, seconds * 0.4f);
    return b;
}

Buffer Swish(float seconds, std::uint32_t seed, bool rattle) {
    Buffer b = Noise(kRate, seconds, seed);
    HighPass(b, kRate, 1800.0f);
    LowPass(b, kRate, [=](float t) { return 9000.0f - 5000.0f * t / seconds; });
    // The square root puts the loudest point at a quarter of the length, 0.1 s into 0.4 s: a quick
    // rise and a longer fall.
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float x = static_cast<float>(i) / b.size();
        b[i] *= std::pow(std::sin(3.14159f * std::sqrt(x)), 2.0f);
    }
    if (rattle) Mix(b, Clang(620.0f, 0.5f, seed + 1), kRate, 0.0f, 0.35f);
    return b;
}

// Only odd harmonics up to the seventh, each at about one over its number, which approximates a
// square wave.
Buffer Square(float seconds, float hz) { return Tone(kRate, seconds, [=](float) { return hz; }, {1.0f, 0.0f, 0.33f, 0.0f, 0.2f, 0.0f, 0.14f}); }

// ---------------------------------------------------------------------------------------------
// Music: a loop rendered so that its tail wraps into its head and it can repeat without a seam.

struct Song {
    int bpm;
    // `bass` needs an entry for each chord and no chord may be empty, since Music indexes both by
    // bar and picks notes modulo the chord's size.
    std::vector<std::vector<int>> chords;  // one per bar, MIDI notes
    std::vector<int> bass;                 // one root per bar
    bool driving;                          // four-on-the-floor and sixteenth arpeggios
    std::uint32_t seed;
};

// Mixes with wrapping, so a note that runs past the end of the loop continues at its start. The 20
// ms fade takes the note's end down to silence, where Decay alone would leave a step.
void MusicNote(Buffer& dst, int rate, float at, float len, float hz, const std::vector<float>& harm, float attack,
               float halfLife, float gain) {
    Buffer n = Tone(rate, len, [=](float) { return hz; }, harm);
    Decay(n, rate, attack, halfLife);
    FadeEdges(n, rate, 0.0f, 0.02f);
    Mix(dst, n, rate, at, gain, true);
}

void Music(const std::string& name, const Song& s) {
    // Four beats to a bar and one bar per chord: 92 bpm and 16 chords give bars of 2.61 s and a
    // loop of 41.7 s.
    const float beat = 60.0f / s.bpm;
    const float bar = beat * 4.0f;
    const int bars = static_cast<int>(s.chords.size());
    const float length = bar * bars;
    Buffer left = Silence(kMusicRate, length), right = Silence(kMusicRate, length);
    Rng r(s.seed);
    for (int b = 0; b < bars; ++b) {
        const float t0 = b * bar;
        const auto& chord = s.chords[b];
        // Pad: soft chord held through the bar, slightly detuned between the ears.
        for (int note : chord) {
            // The pad outlasts its bar by 0.3 s and its 0.5 s release begins 0.2 s before the bar
            // line, so neighbouring chords cross-fade; the last one wraps into the first bar.
            Buffer pad = Tone(kMusicRate, bar + 0.3f, [=](float) { return NoteHz(note); }, {1.0f, 0.25f, 0.08f});
            Adsr(pad, kMusicRate, 0.25f, 0.5f, 0.7f, 0.5f);
            Mix(left, pad, kMusicRate, t0, 0.05f, true);
            Buffer pad2 = Tone(kMusicRate, bar + 0.3f, [=](float) { return NoteHz(note) * 1.003f; }, {1.0f, 0.25f, 0.08f});
            Adsr(pad2, kMusicRate, 0.25f, 0.5f, 0.7f, 0.5f);
            Mix(right, pad2, kMusicRate, t0, 0.05f, true);
        }
        // Bass.
        const int steps = s.driving ? 8 : 4;
        for (int i = 0; i < steps; ++i) {
            const float at = t0 + i * bar / steps;
            // When driving, every second of the eight steps jumps an octave up; otherwise the four
            // steps stay on the root.
            const int root = s.bass[b] + ((s.driving && i % 2 == 1) ? 12 : 0);
            MusicNote(left, kMusicRate, at, bar / steps, NoteHz(root), {1.0f, 0.5f, 0.2f}, 0.005f, 0.25f, 0.22f);
            MusicNote(right, kMusicRate, at, bar / steps, NoteHz(root), {1.0f, 0.5f, 0.2f}, 0.005f, 0.25f, 0.22f);
        }
        // Arpeggio: a plucked line over the chord, panned across.
        const int arp = s.driving ? 16 : 8;
        for (int i = 0; i < arp; ++i) {
            // Runs up the chord an octave above it, then once more another octave higher, and
            // repeats: with three notes, i = 0 to 2 adds 12, 3 to 5 adds 24, 6 to 8 adds 12 again.
            const int note = chord[static_cast<std::size_t>(i) % chord.size()] + 12 + ((i / static_cast<int>(chord.size())) % 2) * 12;
            // Pan stays between 0.1 and 0.9, and the two gains add up to g. Adding the bar number
            // keeps successive bars from panning alike.
            const float pan = 0.5f + 0.4f * std::sin(i * 0.7f + b);
            const float at = t0 + i * bar / arp;
            const float g = 0.08f * (i % 4 == 0 ? 1.2f : 1.0f);
            std::vector<float> harm = s.driving ? std::vector<float>{1.0f, 0.0f, 0.3f, 0.0f, 0.12f} : std::vector<float>{1.0f, 0.15f};
            MusicNote(left, kMusicRate, at, 0.5f, NoteHz(note), harm, 0.003f, 0.12f, g * (1.0f - pan));
            MusicNote(right, kMusicRate, at, 0.5f, NoteHz(note), harm, 0.003f, 0.12f, g * pan);
        }
        // Drums.
        for (int i = 0; i < 4; ++i) {
            const float at = t0 + i * beat;
            // Kick on every beat when driving, else on the first and third; the snare below falls
            // on the second and fourth.
            const bool kick = s.driving || i % 2 == 0;
            if (kick) {
                Buffer k = Tone(kMusicRate, 0.3f, [](float t) { return 50.0f + 90.0f * std::exp(-t * 35.0f); });
                Decay(k, kMusicRate, 0.001f, 0.06f);
                Mix(left, k, kMusicRate, at, 0.35f, true);
                Mix(right, k, kMusicRate, at, 0.35f, true);
            }
            if (i % 2 == 1) {
                Buffer sn = Noise(kMusicRate, 0.2f, s.seed + 100u * b + i);
                BandPass(sn, kMusicRate, [](float) { return 1800.0f; }, 0.8f);
                Decay(sn, kMusicRate, 0.001f, 0.04f);
                Mix(left, sn, kMusicRate, at, s.driving ? 0.25f : 0.12f, true);
                Mix(right, sn, kMusicRate, at, s.driving ? 0.25f : 0.12f, true);
            }
            for (int h = 0; h < 2; ++h) {
                Buffer hat = Noise(kMusicRate, 0.05f, s.seed + 1000u * b + 10u * i + h);
                HighPass(hat, kMusicRate, 6000.0f);
                Decay(hat, kMusicRate, 0.001f, 0.012f);
                // The only use of `r`: each hat gets a level between 0.05 and 0.07, and the left
                // ear hears 70 % of it.
                const float hg = 0.05f + 0.02f * (r.Next() * 0.5f + 0.5f);
                Mix(left, hat, kMusicRate, at + h * beat / 2, hg * 0.7f, true);
                Mix(right, hat, kMusicRate, at + h * beat / 2, hg, true);
            }
        }
    }
    // One peak for both channels, so scaling to 0.7 keeps the balance between the ears. The song
    // must not be silent, as this peak is a divisor.
    float peak = 0.0f;
    for (std::size_t i = 0; i < left.size(); ++i) peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    std::vector<float> inter(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        inter[2 * i] = left[i] * 0.7f / peak;
        inter[2 * i + 1] = right[i] * 0.7f / peak;
    }
    if (!WriteOgg(g_out / (name + ".ogg"), inter, 2, kMusicRate, 0.1)) ++g_failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
        return 2;
    }
    g_out = argv[1];
    std::filesystem::create_directories(g_out);

    // Interface.
    Effect("ButtonClick_0", Blip(0.06f, 1400.0f, 1200.0f, 0.012f));
    Effect("ButtonClick_1", Blip(0.06f, 1250.0f, 1100.0f, 0.012f));
    Effect("CloseClick", Blip(0.09f, 900.0f, 480.0f, 0.02f));
    Effect("StartButton", Arpeggio({84, 91}, 0.08f, 0.3f, 0.09f));
    Effect("DialogJumpIn", Blip(0.14f, 320.0f, 960.0f, 0.05f, {1.0f, 0.2f}));
    Effect("Slider", Whoosh(0.16f, 900.0f, 2400.0f, 11, 2.0f), 0.5f);
    Effect("PageTurn_0", Whoosh(0.28f, 3000.0f, 900.0f, 12, 1.2f), 0.6f);
    Effect("PageTurn_1", Whoosh(0.28f, 900.0f, 3000.0f, 13, 1.2f), 0.6f);

    // The ball.
    Effect("BallShot", Whoosh(0.32f, 300.0f, 1400.0f, 21, 1.3f), 0.7f);
    Effect("BallImpactFloor_0", Thump(180.0f, 70.0f, 0.28f, 0.5f, 31));
    Effect("BallImpactFloor_1", Thump(170.0f, 64.0f, 0.3f, 0.45f, 32));
    Effect("BallImpactFloor_2", Thump(195.0f, 75.0f, 0.26f, 0.55f, 33));
    {
        Buffer board0 = Thump(260.0f, 150.0f, 0.22f, 1.2f, 41);
        // One wood sound, a narrow band of noise around 850 Hz, goes into both board variants;
        // what differs is the thump and the gain.
        Buffer wood = Noise(kRate, 0.12f, 42);
        BandPass(wood, kRate, [](float) { return 850.0f; }, 6.0f);
        Decay(wood, kRate, 0.0f, 0.02f);
        Mix(board0, wood, kRate, 0.0f, 0.8f);
        Effect("BallImpactBoard_0", board0);
        Buffer board1 = Thump(240.0f, 140.0f, 0.22f, 1.0f, 43);
        Mix(board1, wood, kRate, 0.0f, 0.7f);
        Effect("BallImpactBoard_1", board1);
    }
    Effect("BallImpactHoop_0", Clang(520.0f, 0.7f, 51), 0.7f);
    Effect("BallImpactHoop_1", Clang(560.0f, 0.6f, 52), 0.7f);
    Effect("BallImpactNet_0", Swish(0.4f, 61, false), 0.75f);  // clean
    Effect("BallImpactNet_1", Swish(0.45f, 62, true), 0.75f);  // off the ring or board
    {
        Buffer fire = Whoosh(0.9f, 120.0f, 900.0f, 71, 0.8f);
        Buffer crackle = Noise(kRate, 0.9f, 72);
        HighPass(crackle, kRate, 3000.0f);
        Rng r(73);
        // About 1.5 % of the samples, some 330 a second, pass at full level as crackles; the rest
        // are held at 5 %.
        for (std::size_t i = 0; i < crackle.size(); ++i) crackle[i] *= r.Next() > 0.97f ? 1.0f : 0.05f;
        Mix(fire, crackle, kRate, 0.0f, 0.5f);
        Effect("BallFire", fire);
    }
    Effect("BoardBonusActive", Arpeggio({88, 92, 95, 100}, 0.06f, 0.3f, 0.08f));
    {
        Buffer boom = Noise(kRate, 1.2f, 81);
        // The cutoff falls from 3080 Hz to about 230 Hz after 1 s, so the blast grows duller as it
        // fades.
        LowPass(boom, kRate, [](float t) { return 3000.0f * std::exp(-t * 3.0f) + 80.0f; });
        Decay(boom, kRate, 0.003f, 0.18f);
        Mix(boom, Thump(110.0f, 40.0f, 0.8f, 0.0f, 82), kRate, 0.0f, 0.8f);
        Effect("NetBurnedExplosion", boom, 0.9f);
    }

    // Match clock.
    Effect("CountDown", Blip(0.18f, 880.0f, 880.0f, 0.06f, {1.0f, 0.1f}));
    {
        Buffer tick = Blip(0.05f, 1320.0f, 1320.0f, 0.01f);
        Buffer alert = Silence(kRate, 0.2f);
        Mix(alert, tick, kRate, 0.0f);
        Mix(alert, tick, kRate, 0.1f, 0.8f);
        Effect("TimeAlert", alert);
    }
    {
        Buffer buzz = Square(0.7f, 220.0f);
        // Two tones 3 Hz apart beat against each other three times a second, which makes the
        // buzzer rough.
        Mix(buzz, Square(0.7f, 223.0f), kRate, 0.0f, 0.8f);
        LowPass(buzz, kRate, [](float) { return 2500.0f; });
        Adsr(buzz, kRate, 0.01f, 0.1f, 0.8f, 0.15f);
        Effect("TimeOut", buzz, 0.6f);
    }

    // Results.
    Effect("StageVictory", Arpeggio({72, 76, 79, 84, 88}, 0.12f, 0.9f, 0.25f));
    Effect("StageDefeat", Arpeggio({67, 63, 60, 55}, 0.22f, 0.7f, 0.3f), 0.6f);
    // Each star starts four semitones above the one before: 84 and 91, then 88 and 95.
    for (int i = 0; i < 4; ++i) Effect("VictoryStar_" + std::to_string(i), Arpeggio({84 + 4 * i, 91 + 4 * i}, 0.05f, 0.5f, 0.16f));
    Effect("PvpVictory", Arpeggio({67, 72, 76, 79, 84, 79, 84}, 0.1f, 0.9f, 0.22f));
    Effect("PvpDefeat", Arpeggio({64, 63, 62, 61}, 0.3f, 0.6f, 0.3f), 0.6f);
    {
        Buffer round = Silence(kRate, 0.7f);
        Mix(round, Blip(0.15f, 660.0f, 660.0f, 0.05f), kRate, 0.0f);
        Mix(round, Blip(0.3f, 990.0f, 990.0f, 0.08f), kRate, 0.2f);
        Mix(round, Whoosh(0.4f, 500.0f, 2500.0f, 91, 1.5f), kRate, 0.25f, 0.3f);
        Effect("NextRound", round);
    }
    for (int i = 0; i < 4; ++i) {
        // Intensity, length and peak rise together, from 0.25, 1.2 s and 0.45 to 1, 2.4 s and
        // 0.75.
        const float intensity = 0.25f + 0.25f * i;
        Effect("Cheers_" + std::to_string(i), Crowd(1.2f + 0.4f * i, intensity, 100u + i), 0.45f + 0.1f * i);
    }

    // Opponent search, spin wheel.
    {
        // The blip takes 0.08 s; the silence after it belongs to the loop and sets its rhythm.
        Buffer search = Silence(kRate, 0.43f);  // loops at the rhythm of the rolling faces
        Mix(search, Blip(0.08f, 1046.0f, 1046.0f, 0.015f), kRate, 0.0f);
        Effect("SearchingRivalStart", search, 0.6f);
    }
    Effect("SearchingRivalEnd", Arpeggio({79, 86}, 0.07f, 0.5f, 0.15f));
    {
        Buffer spin = Silence(kRate, 0.5f);
        // Eight ticks 0.0625 s apart fill 0.5 s exactly, so the spacing holds when the sound is
        // repeated.
        for (int i = 0; i < 8; ++i) {
            Buffer tick = Noise(kRate, 0.02f, 200u + i);
            BandPass(tick, kRate, [](float) { return 2600.0f; }, 3.0f);
            Decay(tick, kRate, 0.0005f, 0.004f);
            Mix(spin, tick, kRate, i * 0.0625f);
        }
        Effect("Spin", spin, 0.6f);
    }

    // Rewards.
    Effect("GetItem", Arpeggio({83, 88, 95}, 0.07f, 0.4f, 0.1f));
    {
        Buffer drop = Thump(150.0f, 60.0f, 0.35f, 0.8f, 301);
        Buffer rattle = Noise(kRate, 0.25f, 302);
        BandPass(rattle, kRate, [](float) { return 700.0f; }, 3.0f);
        Decay(rattle, kRate, 0.0f, 0.04f);
        Mix(drop, rattle, kRate, 0.02f, 0.7f);
        Effect("DropChest", drop);
    }
    {
        Buffer open = Silence(kRate, 1.0f);
        Buffer creak = Tone(kRate, 0.35f, [](float t) { return 180.0f + 120.0f * t; }, {1.0f, 0.6f, 0.5f, 0.4f});
        Adsr(creak, kRate, 0.05f, 0.1f, 0.6f, 0.1f);
        Mix(open, creak, kRate, 0.0f, 0.3f);
        Mix(open, Arpeggio({88, 91, 96, 100}, 0.06f, 0.5f, 0.12f), kRate, 0.3f);
        Effect("OpenChest", open);
    }
    Effect("BallLevelUp", Arpeggio({72, 76, 79, 84, 88, 91}, 0.08f, 0.5f, 0.15f));
    {
        Buffer zap = Blip(0.3f, 220.0f, 1300.0f, 0.1f, {1.0f, 0.4f, 0.2f});
        Mix(zap, Whoosh(0.3f, 2000.0f, 6000.0f, 401, 2.0f), kRate, 0.0f, 0.3f);
        Effect("EnergyOnSpot", zap);
    }

    // Music: menus (relaxed) and the arcade machine (driving).
    Music("BGM", Song{92,
                      {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 65},
                       {60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 67},
                       {52, 55, 59, 62}, {57, 60, 64, 67}, {50, 53, 57, 60}, {55, 59, 62, 65},
                       {53, 57, 60, 64}, {52, 55, 59, 64}, {50, 53, 57, 60}, {55, 59, 62, 67}},
                      {36, 33, 29, 31, 36, 33, 29, 31, 28, 33, 26, 31, 29, 28, 26, 31},
                      false,
                      7});
    // Sixteen chords and sixteen bass notes, as Music needs; at 124 bpm the loop lasts about 31 s.
    Music("ArcadeBGM", Song{124,
                            {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62},
                             {57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {52, 56, 59},
                             {57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62},
                             {50, 53, 57}, {53, 57, 60}, {52, 55, 59}, {52, 56, 59}},
                            {33, 29, 36, 31, 33, 29, 36, 28, 33, 29, 36, 31, 26, 29, 28, 28},
                            true,
                            9});
    if (g_failures) return 1;
    std::printf("soundgen: wrote the sounds into %s\n", g_out.c_str());
    return 0;
}

/*
 * Renders the looping background track as one interleaved stereo clip. Each Render function writes
 * its part into its own full-length buffer, which holds the 16 bars plus a tail. RenderMusic then
 * pans and mixes the parts sample by sample, feeds one shared reverb, folds the tail onto the
 * start and sets the peak last. Melody, arpeggio and drums draw from a single Rng in that order,
 * so an extra draw in one part changes the random detail of all that follows it. The fixed seed
 * makes each render repeatable.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lm::sfx {

namespace {

constexpr double kBpm = 90.0;  // 29400 samples a beat: every eighth note falls on a whole sample
constexpr double kBeat = 60.0 / kBpm;
constexpr int kBars = 16;
// 16 bars of 4 beats at 2/3 s each give 42.67 s, or 64 * 29400 = 1881600 samples. A whole number
// matters here, because the fold in RenderMusic adds sample `loop` exactly onto sample 0.
constexpr double kLoopSeconds = kBars * 4 * kBeat;
constexpr double kTailSeconds = 6.0;  // longer than any note or reverb tail; folded onto bar 1
constexpr double kPeakDb = -6.0;

double Hz(double midi) {
    return MidiToHz(midi);
}
// Start time in seconds of a zero-based beat in a zero-based bar of four: At(2, 1.5) is 9.5 beats,
// or about 6.33 s.
double At(int bar, double beat) {
    return (bar * 4 + beat) * kBeat;
}

// All values are MIDI note numbers. The pad plays the four tones together and the arpeggio picks
// them by index, so a change of voicing is heard in both.
struct Chord {
    int root;      // bass note
    int tones[4];  // pad voicing, also the arpeggio's notes
};
constexpr Chord kC{48, {55, 60, 64, 67}};
constexpr Chord kG{43, {55, 59, 62, 67}};
constexpr Chord kAm{45, {57, 60, 64, 69}};
constexpr Chord kF{41, {57, 60, 65, 69}};
constexpr Chord kDm{50, {57, 62, 65, 69}};

// The last bar's G leads back into the first bar's C.
constexpr Chord kProgression[kBars] = {kC,  kG, kAm, kF, kC, kG, kF,  kG,
                                       kAm, kF, kC,  kG, kF, kC, kDm, kG};

struct MelodyNote {
    int bar;
    double beat;
    double length;  // in beats
    int note;
};
// clang-format off
constexpr MelodyNote kMelody[] = {
    {0, 0, .5, 67}, {0, .5, .5, 72}, {0, 1, 1, 76}, {0, 2, .5, 74}, {0, 2.5, .5, 76}, {0, 3, 1, 79},
    {1, 0, 1.5, 74}, {1, 1.5, .5, 71}, {1, 2, 1, 74}, {1, 3, 1, 67},
    {2, 0, .5, 72}, {2, .5, .5, 76}, {2, 1, 1, 81}, {2, 2, .5, 79}, {2, 2.5, .5, 76}, {2, 3, 1, 72},
    {3, 0, 1, 69}, {3, 1, 1, 72}, {3, 2, .5, 74}, {3, 2.5, .5, 72}, {3, 3, 1, 69},
    {4, 0, .5, 67}, {4, .5, .5, 72}, {4, 1, 1, 76}, {4, 2, .5, 79}, {4, 2.5, .5, 81}, {4, 3, 1, 79},
    {5, 0, 1, 74}, {5, 1, .5, 79}, {5, 1.5, .5, 74}, {5, 2, 1, 71}, {5, 3, 1, 74},
    {6, 0, .5, 72}, {6, .5, .5, 69}, {6, 1, 1, 72}, {6, 2, 1, 77}, {6, 3, .5, 76}, {6, 3.5, .5, 74},
    {7, 0, 2, 74}, {7, 3, .5, 71}, {7, 3.5, .5, 74},
    {8, 0, 1.5, 76}, {8, 1.5, .5, 72}, {8, 2, .5, 76}, {8, 2.5, 1.5, 81},
    {9, 0, .5, 81}, {9, .5, .5, 79}, {9, 1, 1, 77}, {9, 2, 1, 72}, {9, 3, 1, 69},
    {10, 0, 1, 67}, {10, 1, .5, 72}, {10, 1.5, .5, 76}, {10, 2, 1, 79}, {10, 3, 1, 76},
    {11, 0, 1.5, 74}, {11, 1.5, .5, 76}, {11, 2, .5, 74}, {11, 2.5, .5, 71}, {11, 3, 1, 67},
    {12, 0, .5, 69}, {12, .5, .5, 72}, {12, 1, 1, 77}, {12, 2, .5, 76}, {12, 2.5, .5, 77}, {12, 3, 1, 81},
    {13, 0, 1.5, 79}, {13, 1.5, .5, 76}, {13, 2, 1, 72}, {13, 3, 1, 76},
    {14, 0, .5, 77}, {14, .5, .5, 76}, {14, 1, 1, 74}, {14, 2, 1, 69}, {14, 3, 1, 74},
    {15, 0, 1, 71}, {15, 1, .5, 74}, {15, 1.5, .5, 76}, {15, 2, 2, 74},
};
// clang-format on

// Arpeggio order over a chord's four tones, one per eighth note.
constexpr int kArpPattern[8] = {0, 1, 2, 3, 2, 1, 3, 1};
// RenderBass switches on the same bar, so the busier bass line and the arpeggio enter together.
constexpr int kArpFirstBar = 4;  // the first four bars breathe without it

void RenderPad(Buffer& left, Buffer& right) {
    // The gate passed below is a full bar and the release comes after it, so each chord fades out
    // under the attack of the next. The last bar's release runs past the loop's end and is folded
    // onto bar 1.
    const Adsr env{0.7, 0.6, 0.8, 1.3};
    const double detune = std::pow(2.0, 5.0 / 1200.0);  // +-5 cents between the sides
    for (int bar = 0; bar < kBars; ++bar) {
        for (int tone : kProgression[bar].tones) {
            const double f = Hz(tone);
            AddPadVoice(left, At(bar, 0), f / detune, 0.05, 4 * kBeat, env, SoftSaw());
            AddPadVoice(right, At(bar, 0), f * detune, 0.05, 4 * kBeat, env, SoftSaw());
        }
    }
    LowPass(left, 1700);
    LowPass(right, 1700);
}

// Each note takes two random draws, one for timing and one for level. The timing offset is only
// ever late, from 0 up to 5 ms, so the first note cannot start before the buffer does.
void RenderMelody(Buffer& out, Rng& rng) {
    for (const MelodyNote& n : kMelody) {
        // A few milliseconds of late placement and a little velocity spread keep it human.
        const double start = At(n.bar, n.beat) + 0.005 * rng.Uniform();
        const bool strong = n.beat == 0.0 || n.beat == 2.0;
        const double amp = (strong ? 0.36 : 0.3) * (0.9 + 0.1 * rng.Uniform());
        // Longer notes ring longer, up to a cap: half a beat gives 0.35 s, one beat 0.45 s, and
        // two beats would give 0.65 s but are held to 0.6 s.
        const double decay = std::min(0.6, 0.25 + 0.2 * n.length);
        AddMarimba(out, start, Hz(n.note), amp, decay);
        // A quiet bell an octave up follows the note's own level: at amp 0.36 it sounds at 0.042.
        // It decays in half the marimba's time, so it colours mainly the attack.
        AddBell(out, start, Hz(n.note + 12), 0.035 * amp / 0.3, 0.5 * decay, 2.0, 0.6);
    }
    LowPass(out, 6500);
}

void RenderArpeggio(Buffer& out, Rng& rng) {
    for (int bar = kArpFirstBar; bar < kBars; ++bar) {
        for (int step = 0; step < 8; ++step) {
            const int tone = kProgression[bar].tones[kArpPattern[step]];
            const double amp = (step % 2 == 0 ? 0.5 : 0.38) * (0.9 + 0.1 * rng.Uniform());
            // AddPluck draws a pitch-dependent number of values from `rng`, so changing a chord
            // tone also alters the noise of every later pluck and of the drums. The 0.7 s decay
            // outlasts the 0.33 s step, so neighbouring plucks overlap.
            AddPluck(out, At(bar, 0.5 * step), Hz(tone), amp, 0.7, 0.6, rng);
        }
    }
    LowPass(out, 3800);
}

void RenderBass(Buffer& out) {
    for (int bar = 0; bar < kBars; ++bar) {
        const double root = Hz(kProgression[bar].root);
        const double fifth = Hz(kProgression[bar].root + 7);
        if (bar < kArpFirstBar) {
            // Each note is a little shorter than its slot because AddSoftBass adds a release of
            // 0.08 s, about 0.12 beats, after the given length.
            AddSoftBass(out, At(bar, 0), root, 0.2, 1.9 * kBeat);
            AddSoftBass(out, At(bar, 2), root, 0.17, 1.9 * kBeat);
        } else {
            AddSoftBass(out, At(bar, 0), root, 0.2, 1.4 * kBeat);
            AddSoftBass(out, At(bar, 1.5), root, 0.12, 0.45 * kBeat);
            AddSoftBass(out, At(bar, 2), root, 0.18, 0.9 * kBeat);
            AddSoftBass(out, At(bar, 3), fifth, 0.15, 0.9 * kBeat);
        }
    }
    LowPass(out, 1000);
}

// The three instruments get separate buffers because the mix pans the snap and shaker differently,
// sends both to the reverb and keeps the kick dry in the centre.
void RenderDrums(Buffer& kick, Buffer& snap, Buffer& shaker, Rng& rng) {
    for (int bar = 0; bar < kBars; ++bar) {
        AddKick(kick, At(bar, 0), 0.4, rng);
        AddKick(kick, At(bar, 2), 0.32, rng);
        for (double beat : {1.0, 3.0}) {
            // Two noise layers make one snap: this longer band gives it body, and the shorter
            // high-passed one below gives it its edge.
            AddNoiseHit(snap, At(bar, beat), 0.6,
                        {.mode = Svf::Mode::BandPass,
                         .cutoff = 1900,
                         .q = 1.1,
                         .attack = 0.001,
                         .tau = 0.03},
                        rng);
            AddNoiseHit(snap, At(bar, beat), 0.3,
                        {.mode = Svf::Mode::HighPass,
                         .cutoff = 5000,
                         .q = 0.7,
                         .attack = 0.0005,
                         .tau = 0.012},
                        rng);
        }
        for (int step = 0; step < 8; ++step) {
            // Odd steps are the off-beats, accented at 0.2 against 0.11, opposite to the
            // arpeggio's accents.
            const double amp = (step % 2 == 1 ? 0.2 : 0.11) * (0.85 + 0.15 * rng.Uniform());
            AddNoiseHit(shaker, At(bar, 0.5 * step), amp,
                        {.mode = Svf::Mode::HighPass,
                         .cutoff = 6500,
                         .q = 0.8,
                         .attack = 0.006,
                         .tau = 0.022},
                        rng);
        }
    }
    LowPass(snap, 9000);
    LowPass(shaker, 11000);  // a soft shaker, no fizz
}

// Constant-power pan, -1 (left) to 1 (right).
std::pair<float, float> Pan(double position) {
    // Maps -1..1 to 0..pi/2, so the squares of the two gains always add up to 1. Pan(0.12) gives
    // about 0.64 left and 0.77 right; the centre gives 0.71 on both sides.
    const double angle = (position + 1.0) * 0.25 * 3.14159265358979323846;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

}  // namespace

Clip RenderMusic() {
    const std::size_t loop = Samples(kLoopSeconds);
    const std::size_t total = loop + Samples(kTailSeconds);
    Rng rng(0x6D757331);

    Buffer padL(total, 0.0f), padR(total, 0.0f), melody(total, 0.0f), arp(total, 0.0f),
        bass(total, 0.0f), kick(total, 0.0f), snap(total, 0.0f), shaker(total, 0.0f);
    RenderPad(padL, padR);
    RenderMelody(melody, rng);
    RenderArpeggio(arp, rng);
    RenderBass(bass);
    RenderDrums(kick, snap, shaker, rng);

    const auto [melL, melR] = Pan(0.12);
    const auto [arpL, arpR] = Pan(-0.35);
    const auto [snapL, snapR] = Pan(-0.1);
    const auto [shkL, shkR] = Pan(0.4);
    Buffer left(total, 0.0f), right(total, 0.0f);
    Reverb reverb(0.78, 0.45);
    for (std::size_t i = 0; i < total; ++i) {
        const float pad = 0.5f * (padL[i] + padR[i]);
        // Bass and kick are left out of the send, so the low end stays dry. The reverb takes one
        // mono input and makes the stereo width itself.
        const float send =
            0.5f * pad + 0.45f * melody[i] + 0.5f * arp[i] + 0.3f * snap[i] + 0.15f * shaker[i];
        float wetL = 0.0f, wetR = 0.0f;
        reverb.Process(send, wetL, wetR);
        const float center = bass[i] + kick[i];
        left[i] = padL[i] + melL * melody[i] + arpL * arp[i] + snapL * snap[i] + shkL * shaker[i] +
                  center + 1.6f * wetL;
        right[i] = padR[i] + melR * melody[i] + arpR * arp[i] + snapR * snap[i] + shkR * shaker[i] +
                   center + 1.6f * wetR;
    }
    // The filters run before the fold so that they pass from the last bar into the tail without a
    // break. Filtering the folded loop would start from an empty state at the seam.
    HighPass(left, 30.0);
    HighPass(right, 30.0);

    // Fold everything that rings past the loop's end back onto its start: playing the clip
    // again then continues exactly as the music would have, so the seam cannot be heard.
    for (std::size_t i = loop; i < total; ++i) {
        left[i - loop] += left[i];
        right[i - loop] += right[i];
    }
    left.resize(loop);
    right.resize(loop);

    // Measured after the fold, which can raise the level of the first bars. Both sides share one
    // gain, so the stereo balance is kept, and a silent mix keeps a gain of 1 instead of dividing
    // by zero.
    const float peak = std::max(Peak(left), Peak(right));
    const float gain = peak > 0.0f ? static_cast<float>(DbToGain(kPeakDb) / peak) : 1.0f;
    Clip clip{"music_main", 2, Buffer(2 * loop)};
    for (std::size_t i = 0; i < loop; ++i) {
        clip.samples[2 * i] = gain * left[i];
        clip.samples[2 * i + 1] = gain * right[i];
    }
    return clip;
}

}  // namespace lm::sfx

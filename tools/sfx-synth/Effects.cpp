#include "Effects.h"

#include <algorithm>
#include <string>
#include <utility>

namespace lm::sfx {

namespace {

// MIDI note numbers of the C major palette.
namespace note {
constexpr double C3 = 48, G3 = 55, B3 = 59;
constexpr double C4 = 60, D4 = 62, E4 = 64, G4 = 67;
constexpr double C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, B5 = 83;
constexpr double C6 = 84, D6 = 86, E6 = 88, G6 = 91, A6 = 93, B6 = 95;
constexpr double C7 = 96, D7 = 98, E7 = 100, G7 = 103;
}  // namespace note

double Hz(double midi) {
    return MidiToHz(midi);
}

constexpr double kPeakDb = -3.0;
constexpr double kMaxSeconds = 1.5;
constexpr double kMinSeconds = 0.1;

Buffer Make(double seconds) {
    return Buffer(Samples(seconds), 0.0f);
}

// Shared finishing: no rumble, trailing silence trimmed, soft edges, then the peak set to -3 dBFS
// (last, so that the fades cannot pull it below).
Clip Finish(std::string name, Buffer b) {
    HighPass(b, 40.0);
    const float quiet = Peak(b) * static_cast<float>(DbToGain(-60.0));
    std::size_t last = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (b[i] > quiet || b[i] < -quiet) last = i;
    }
    const std::size_t keep =
        std::clamp(last + Samples(0.02), Samples(kMinSeconds), Samples(kMaxSeconds));
    b.resize(keep, 0.0f);
    FadeIn(b, 0.001);
    FadeOut(b, std::clamp(0.12 * static_cast<double>(keep) / kSampleRate, 0.01, 0.08));
    const float peak = Peak(b);
    if (peak > 0.0f) Scale(b, static_cast<float>(DbToGain(kPeakDb) / peak));
    return {std::move(name), 1, std::move(b)};
}

// A scatter of tiny high chimes from the C major pentatonic, thinning out as it goes.
void AddSparkles(Buffer& b, double start, double span, int count, double amp, Rng& rng) {
    static constexpr double kNotes[] = {note::C6, note::D6, note::E6, note::G6, note::A6,
                                        note::C7, note::D7, note::E7, note::G7};
    constexpr std::uint32_t kNoteCount = sizeof(kNotes) / sizeof(kNotes[0]);
    for (int i = 0; i < count; ++i) {
        const double t = start + span * (i + 0.6 * rng.Uniform()) / count;
        const double n = kNotes[rng.Next() % kNoteCount];
        const double a = amp * (0.55 + 0.45 * rng.Uniform()) * (1.0 - 0.6 * i / count);
        AddBell(b, t, Hz(n), a, 0.10 + 0.10 * rng.Uniform(), 2.0, 0.9);
    }
}

// Two items fuse: a soft rising pop and a bright dyad that lands on the tonic.
Buffer Merge() {
    Buffer b = Make(0.9);
    Rng rng(0x6D657267);
    AddSweep(
        b, 0.0, 0.55,
        {.f0 = 190, .f1 = 480, .sweepTime = 0.05, .attack = 0.002, .tau = 0.045, .length = 0.25});
    AddNoiseHit(b, 0.0, 0.12, {.mode = Svf::Mode::BandPass, .cutoff = 1800, .q = 1.2, .tau = 0.012},
                rng);
    AddMarimba(b, 0.025, Hz(note::G5), 0.45, 0.30);
    AddMarimba(b, 0.095, Hz(note::C6), 0.55, 0.42);
    AddBell(b, 0.095, Hz(note::E6), 0.16, 0.35, 2.0, 1.2);
    AddBell(b, 0.095, Hz(note::C7), 0.06, 0.25, 2.0, 0.8);
    ApplyReverb(b, 0.45, 0.5, 0.18);
    return b;
}

// The gift or mystery box shakes: accelerating wooden knocks over a rising shimmer, unresolved
// on purpose because the reveal follows.
Buffer MystryBoxAnimation() {
    Buffer b = Make(1.45);
    Rng rng(0x73686B31);
    double t = 0.0;
    double gap = 0.13;
    for (int i = 0; i < 10; ++i) {
        const double pitch = (i % 2 == 0) ? Hz(note::G3) : Hz(note::C4);
        AddPluck(b, t, pitch * 2.0, 0.35 + 0.03 * i, 0.09, 0.35, rng);
        AddNoiseHit(b, t, 0.10,
                    {.mode = Svf::Mode::BandPass, .cutoff = 1400, .q = 2.0, .tau = 0.01}, rng);
        t += gap;
        gap *= 0.9;
    }
    AddNoiseSwell(b, 0.0, 0.22, {.length = 1.3, .peakAt = 0.85, .f0 = 500, .f1 = 5000, .q = 1.5},
                  rng);
    static constexpr double kRise[] = {note::C5, note::D5, note::E5, note::G5,
                                       note::A5, note::C6, note::D6, note::E6};
    for (int i = 0; i < 8; ++i) {
        AddBell(b, 0.3 + 0.11 * i, Hz(kRise[i]), 0.10 + 0.015 * i, 0.18, 3.5, 1.0);
    }
    ApplyReverb(b, 0.5, 0.5, 0.2);
    return b;
}

// The box reveals its item: a rolled bell chord over a warm low C, then falling sparkles.
Buffer MystryBoxItem() {
    Buffer b = Make(1.5);
    Rng rng(0x69746D31);
    AddNoiseHit(b, 0.0, 0.25, {.mode = Svf::Mode::HighPass, .cutoff = 3000, .q = 0.7, .tau = 0.05},
                rng);
    AddMarimba(b, 0.0, Hz(note::C4), 0.45, 0.5);
    AddMarimba(b, 0.0, Hz(note::C5), 0.35, 0.45);
    static constexpr double kChord[] = {note::C6, note::E6, note::G6, note::C7};
    for (int i = 0; i < 4; ++i) {
        AddBell(b, 0.02 + 0.035 * i, Hz(kChord[i]), 0.22, 0.55, 3.5, 1.6);
        AddBell(b, 0.02 + 0.035 * i, Hz(kChord[i] - 12), 0.12, 0.6, 2.0, 0.8);
    }
    AddSparkles(b, 0.2, 0.7, 10, 0.08, rng);
    ApplyReverb(b, 0.7, 0.4, 0.3);
    return b;
}

// A crate is tapped: a hollow wooden knock with a little body.
Buffer BoxTap() {
    Buffer b = Make(0.4);
    Rng rng(0x626F7854);
    AddPluck(b, 0.0, Hz(note::G3), 0.55, 0.14, 0.45, rng);
    AddPluck(b, 0.0, Hz(note::D4 + 12), 0.25, 0.07, 0.6, rng);
    AddSweep(
        b, 0.0, 0.5,
        {.f0 = 170, .f1 = 80, .sweepTime = 0.05, .attack = 0.001, .tau = 0.045, .length = 0.25});
    AddNoiseHit(b, 0.0, 0.25, {.mode = Svf::Mode::BandPass, .cutoff = 2600, .q = 1.5, .tau = 0.006},
                rng);
    ApplyReverb(b, 0.3, 0.6, 0.1);
    return b;
}

// The crate button: a round bubble that rises.
Buffer BoxButtonTap() {
    Buffer b = Make(0.3);
    Rng rng(0x62627454);
    AddSweep(
        b, 0.0, 0.7,
        {.f0 = 330, .f1 = 990, .sweepTime = 0.06, .attack = 0.002, .tau = 0.045, .length = 0.22});
    AddSweep(
        b, 0.0, 0.12,
        {.f0 = 660, .f1 = 1980, .sweepTime = 0.06, .attack = 0.002, .tau = 0.03, .length = 0.15});
    AddNoiseHit(b, 0.0, 0.06, {.mode = Svf::Mode::HighPass, .cutoff = 5000, .q = 0.7, .tau = 0.004},
                rng);
    ApplyReverb(b, 0.3, 0.5, 0.1);
    return b;
}

// An item bought in the store: coin rings over a quick major arpeggio.
Buffer ItemPurchased() {
    Buffer b = Make(1.0);
    Rng rng(0x62757931);
    AddMarimba(b, 0.0, Hz(note::C5), 0.35, 0.25);
    AddMarimba(b, 0.05, Hz(note::E5), 0.35, 0.25);
    AddMarimba(b, 0.10, Hz(note::G5), 0.4, 0.35);
    AddBell(b, 0.04, Hz(note::B6), 0.22, 0.12, 1.41, 2.0);
    AddBell(b, 0.13, Hz(note::E7), 0.26, 0.35, 1.41, 2.0);
    AddBell(b, 0.13, Hz(note::C6), 0.18, 0.45, 2.0, 1.0);
    AddSparkles(b, 0.18, 0.35, 4, 0.05, rng);
    ApplyReverb(b, 0.5, 0.5, 0.2);
    return b;
}

// Player level up: a marimba run up the C major triad that opens into a sustained chord.
Buffer LevelUp() {
    Buffer b = Make(1.5);
    Rng rng(0x6C767570);
    static constexpr double kRun[] = {note::C5, note::E5, note::G5, note::C6, note::E6};
    for (int i = 0; i < 5; ++i) AddMarimba(b, 0.085 * i, Hz(kRun[i]), 0.4, 0.28);
    const double land = 0.085 * 5;
    const Adsr pad{0.04, 0.3, 0.6, 0.6};
    static constexpr double kPad[] = {note::C4, note::G4, note::C5, note::E5, note::G5};
    for (double n : kPad) {
        AddPadVoice(b, land, Hz(n), 0.07, 0.35, pad, SoftSaw());
        AddPadVoice(b, land, Hz(n) * 1.004, 0.07, 0.35, pad, SoftSaw());
    }
    AddMarimba(b, land, Hz(note::C3), 0.35, 0.5);
    AddBell(b, land, Hz(note::G6), 0.16, 0.5, 3.5, 1.5);
    AddBell(b, land + 0.03, Hz(note::C7), 0.18, 0.55, 3.5, 1.5);
    AddSparkles(b, land + 0.1, 0.7, 8, 0.06, rng);
    LowPass(b, 7000);
    ApplyReverb(b, 0.7, 0.4, 0.3);
    return b;
}

// A merge unlocks a new item: a plucked pick-up, a soft horn chord and a descending cascade.
Buffer NewItem() {
    Buffer b = Make(1.5);
    Rng rng(0x6E657731);
    AddPluck(b, 0.0, Hz(note::G4), 0.35, 0.4, 0.7, rng);
    AddPluck(b, 0.07, Hz(note::C5), 0.35, 0.4, 0.7, rng);
    AddPluck(b, 0.14, Hz(note::E5), 0.35, 0.5, 0.7, rng);
    const double land = 0.22;
    static constexpr double kHorn[] = {note::C4, note::G4, note::C5, note::E5};
    for (double n : kHorn) AddBrass(b, land, Hz(n), 0.11, 0.55);
    AddSweep(b, land, 0.35,
             {.f0 = 110, .f1 = 65, .sweepTime = 0.15, .attack = 0.003, .tau = 0.2, .length = 0.8});
    static constexpr double kCascade[] = {note::C7, note::G6, note::E6,
                                          note::D6, note::C6, note::G5};
    for (int i = 0; i < 6; ++i) {
        AddBell(b, land + 0.06 * i, Hz(kCascade[i]), 0.14 - 0.012 * i, 0.35, 3.5, 1.4);
    }
    AddSparkles(b, land + 0.35, 0.6, 6, 0.05, rng);
    LowPass(b, 8000);
    ApplyReverb(b, 0.7, 0.45, 0.3);
    return b;
}

// The store's video-offer button: two quick marimba blips up a fourth.
Buffer ButtonTap() {
    Buffer b = Make(0.4);
    AddMarimba(b, 0.0, Hz(note::E5), 0.5, 0.09);
    AddMarimba(b, 0.065, Hz(note::A5), 0.55, 0.12);
    AddBell(b, 0.065, Hz(note::A6), 0.08, 0.08, 2.0, 0.8);
    ApplyReverb(b, 0.35, 0.5, 0.12);
    return b;
}

// Level points arrive: an airy rising triple chime.
Buffer LevelPointsAdd() {
    Buffer b = Make(0.6);
    Rng rng(0x6C706131);
    AddNoiseSwell(b, 0.0, 0.08, {.length = 0.12, .peakAt = 0.3, .f0 = 2000, .f1 = 8000, .q = 1.0},
                  rng);
    AddBell(b, 0.01, Hz(note::E6), 0.25, 0.12, 2.0, 1.0);
    AddBell(b, 0.05, Hz(note::G6), 0.25, 0.13, 2.0, 1.0);
    AddBell(b, 0.09, Hz(note::C7), 0.30, 0.2, 2.0, 1.0);
    ApplyReverb(b, 0.4, 0.5, 0.15);
    return b;
}

// The shop's purchase: a bright harp-like pluck run crowned by a bell chord.
Buffer Purchase() {
    Buffer b = Make(1.3);
    Rng rng(0x70757263);
    static constexpr double kRun[] = {note::C5, note::E5, note::G5, note::C6, note::E6};
    for (int i = 0; i < 5; ++i) AddPluck(b, 0.055 * i, Hz(kRun[i]), 0.3, 0.6, 0.85, rng);
    const double top = 0.055 * 5;
    AddBell(b, top, Hz(note::G6), 0.16, 0.5, 3.5, 1.4);
    AddBell(b, top, Hz(note::C7), 0.16, 0.55, 3.5, 1.4);
    AddBell(b, top + 0.02, Hz(note::E7), 0.1, 0.45, 1.41, 1.6);
    AddMarimba(b, top, Hz(note::C4), 0.3, 0.45);
    AddSparkles(b, top + 0.1, 0.5, 6, 0.05, rng);
    ApplyReverb(b, 0.6, 0.45, 0.25);
    return b;
}

// The coin sound of paying items: the classic two-step ring, kept short because it repeats.
Buffer Coins() {
    Buffer b = Make(0.45);
    AddSweep(b, 0.0, 0.22,
             {.f0 = Hz(note::B5),
              .f1 = Hz(note::B5),
              .sweepTime = 1,
              .attack = 0.001,
              .tau = 0.05,
              .length = 0.075},
             SoftSquare());
    AddSweep(b, 0.07, 0.22,
             {.f0 = Hz(note::E6),
              .f1 = Hz(note::E6),
              .sweepTime = 1,
              .attack = 0.001,
              .tau = 0.12,
              .length = 0.35},
             SoftSquare());
    AddBell(b, 0.0, Hz(note::B6), 0.18, 0.06, 1.41, 1.8);
    AddBell(b, 0.07, Hz(note::E7), 0.2, 0.16, 1.41, 1.8);
    LowPass(b, 9000);
    ApplyReverb(b, 0.3, 0.5, 0.12);
    return b;
}

// A claim or purchase is refused: a soft, muted "uh-uh" that sags at the end.
Buffer Refusal() {
    Buffer b = Make(0.5);
    AddSweep(b, 0.0, 0.5,
             {.f0 = Hz(note::E4),
              .f1 = Hz(note::E4),
              .sweepTime = 1,
              .attack = 0.008,
              .tau = 0.08,
              .length = 0.13},
             Triangle());
    AddSweep(b, 0.15, 0.55,
             {.f0 = Hz(note::C4),
              .f1 = Hz(note::B3),
              .sweepTime = 0.22,
              .attack = 0.008,
              .tau = 0.12,
              .length = 0.3},
             Triangle());
    AddSweep(b, 0.0, 0.12,
             {.f0 = Hz(note::E4 - 12),
              .f1 = Hz(note::E4 - 12),
              .sweepTime = 1,
              .attack = 0.008,
              .tau = 0.08,
              .length = 0.13});
    AddSweep(b, 0.15, 0.14,
             {.f0 = Hz(note::C3),
              .f1 = Hz(note::B3 - 12),
              .sweepTime = 0.22,
              .attack = 0.008,
              .tau = 0.12,
              .length = 0.3});
    LowPass(b, 1400);
    ApplyReverb(b, 0.3, 0.6, 0.08);
    return b;
}

// The item information opens: a bubble pop topped with a glassy dyad.
Buffer InfoPop() {
    Buffer b = Make(0.6);
    Rng rng(0x696E666F);
    AddSweep(
        b, 0.0, 0.5,
        {.f0 = 260, .f1 = 780, .sweepTime = 0.07, .attack = 0.002, .tau = 0.04, .length = 0.2});
    AddBell(b, 0.035, Hz(note::A5), 0.22, 0.22, 3.5, 1.2);
    AddBell(b, 0.075, Hz(note::E6), 0.18, 0.25, 3.5, 1.2);
    AddNoiseHit(b, 0.0, 0.05, {.mode = Svf::Mode::HighPass, .cutoff = 4000, .q = 0.7, .tau = 0.006},
                rng);
    ApplyReverb(b, 0.45, 0.5, 0.18);
    return b;
}

// Something mysterious is revealed: a pentatonic harp glissando into a shimmering add9 chord.
Buffer MysteryReveal() {
    Buffer b = Make(1.5);
    Rng rng(0x6D797374);
    static constexpr double kGliss[] = {note::C5, note::D5, note::E5, note::G5, note::A5, note::C6,
                                        note::D6, note::E6, note::G6, note::A6, note::C7};
    for (int i = 0; i < 11; ++i) {
        AddPluck(b, 0.032 * i, Hz(kGliss[i]), 0.2, 0.7, 0.8, rng);
    }
    const double land = 0.032 * 11;
    const Adsr pad{0.15, 0.3, 0.7, 0.6};
    static constexpr double kPad[] = {note::C4, note::G4, note::D5, note::E5};
    for (double n : kPad) {
        AddPadVoice(b, land - 0.1, Hz(n), 0.06, 0.5, pad, SoftSaw());
        AddPadVoice(b, land - 0.1, Hz(n) * 0.996, 0.06, 0.5, pad, SoftSaw());
    }
    AddBell(b, land, Hz(note::E6), 0.14, 0.6, 3.5, 1.6);
    AddBell(b, land + 0.04, Hz(note::D6 + 12), 0.1, 0.5, 3.5, 1.6);
    AddSparkles(b, land, 0.8, 9, 0.05, rng);
    LowPass(b, 7500);
    ApplyReverb(b, 0.8, 0.35, 0.35);
    return b;
}

// A plain interface click: crisp, tiny and dry.
Buffer ButtonClick() {
    Buffer b = Make(0.15);
    Rng rng(0x636C6B31);
    AddNoiseHit(b, 0.0, 0.5, {.mode = Svf::Mode::BandPass, .cutoff = 3500, .q = 1.2, .tau = 0.003},
                rng);
    AddSweep(
        b, 0.0, 0.45,
        {.f0 = 1900, .f1 = 1500, .sweepTime = 0.02, .attack = 0.0005, .tau = 0.01, .length = 0.06});
    AddSweep(
        b, 0.0, 0.3,
        {.f0 = 900, .f1 = 700, .sweepTime = 0.02, .attack = 0.0005, .tau = 0.016, .length = 0.08});
    ApplyReverb(b, 0.2, 0.6, 0.06);
    return b;
}

// An achievement's reward is claimed: horn "da-da-daaa" with bells and a cymbal shimmer.
Buffer Achievement() {
    Buffer b = Make(1.5);
    Rng rng(0x61636831);
    static constexpr double kStab[] = {note::G4, note::C5, note::E5};
    static constexpr double kHold[] = {note::C5, note::E5, note::G5, note::C6};
    for (double n : kStab) {
        AddBrass(b, 0.0, Hz(n), 0.1, 0.08);
        AddBrass(b, 0.13, Hz(n), 0.1, 0.08);
    }
    const double land = 0.27;
    for (double n : kHold) AddBrass(b, land, Hz(n), 0.1, 0.65);
    AddSweep(b, land, 0.3,
             {.f0 = 130, .f1 = 65, .sweepTime = 0.12, .attack = 0.003, .tau = 0.2, .length = 0.8});
    AddNoiseHit(
        b, land, 0.08,
        {.mode = Svf::Mode::HighPass, .cutoff = 6000, .q = 0.7, .attack = 0.002, .tau = 0.35}, rng);
    static constexpr double kBells[] = {note::C6, note::E6, note::G6, note::C7};
    for (int i = 0; i < 4; ++i) AddBell(b, land + 0.045 * i, Hz(kBells[i]), 0.12, 0.5, 3.5, 1.5);
    AddSparkles(b, land + 0.3, 0.7, 7, 0.05, rng);
    LowPass(b, 9000);
    ApplyReverb(b, 0.75, 0.4, 0.3);
    return b;
}

// A gift is unwrapped: paper rustles, a pop, and a little sparkle.
Buffer GiftOpen() {
    Buffer b = Make(1.0);
    Rng rng(0x67696674);
    static constexpr double kRustle[][3] = {
        {0.0, 0.09, 3200}, {0.07, 0.08, 4200}, {0.13, 0.1, 3600}, {0.21, 0.07, 5000}};
    for (const auto& r : kRustle) {
        AddNoiseSwell(b, r[0], 0.45,
                      {.length = r[1], .peakAt = 0.3, .f0 = r[2], .f1 = r[2] * 1.4, .q = 0.9}, rng);
    }
    const double pop = 0.28;
    AddSweep(
        b, pop, 0.5,
        {.f0 = 220, .f1 = 660, .sweepTime = 0.05, .attack = 0.001, .tau = 0.04, .length = 0.2});
    AddNoiseHit(b, pop, 0.2, {.mode = Svf::Mode::BandPass, .cutoff = 2000, .q = 1.0, .tau = 0.01},
                rng);
    AddBell(b, pop + 0.04, Hz(note::G6), 0.18, 0.2, 2.0, 1.0);
    AddBell(b, pop + 0.08, Hz(note::C7), 0.18, 0.22, 2.0, 1.0);
    AddBell(b, pop + 0.12, Hz(note::E7), 0.16, 0.3, 2.0, 1.0);
    AddSparkles(b, pop + 0.15, 0.4, 5, 0.05, rng);
    ApplyReverb(b, 0.5, 0.5, 0.18);
    return b;
}

// A particle flies across the screen: a band of noise that sweeps up and falls away.
Buffer Whoosh() {
    Buffer b = Make(0.6);
    Rng rng(0x77687368);
    AddNoiseSwell(b, 0.0, 0.8, {.length = 0.5, .peakAt = 0.55, .f0 = 350, .f1 = 2800, .q = 1.4},
                  rng);
    AddNoiseSwell(b, 0.0, 0.35, {.length = 0.5, .peakAt = 0.5, .f0 = 180, .f1 = 900, .q = 0.8},
                  rng);
    LowPass(b, 6000);
    return b;
}

}  // namespace

std::vector<Clip> RenderEffects() {
    std::vector<Clip> clips;
    // The `Sound` values, in order (0 to 9).
    clips.push_back(Finish("merge", Merge()));
    clips.push_back(Finish("mystry_box_animation", MystryBoxAnimation()));
    clips.push_back(Finish("mystry_box_item", MystryBoxItem()));
    clips.push_back(Finish("box_tap", BoxTap()));
    clips.push_back(Finish("box_button_tap", BoxButtonTap()));
    clips.push_back(Finish("item_purchased", ItemPurchased()));
    clips.push_back(Finish("level_up", LevelUp()));
    clips.push_back(Finish("new_item", NewItem()));
    clips.push_back(Finish("button_tap", ButtonTap()));
    clips.push_back(Finish("level_points_add", LevelPointsAdd()));
    // The effect table's entries 10 to 12.
    clips.push_back(Finish("achievement", Achievement()));
    clips.push_back(Finish("refusal", Refusal()));
    clips.push_back(Finish("info_pop", InfoPop()));
    // The coin source's clip and the scene's further sounds.
    clips.push_back(Finish("coins", Coins()));
    clips.push_back(Finish("purchase", Purchase()));
    clips.push_back(Finish("mystery_reveal", MysteryReveal()));
    clips.push_back(Finish("button_click", ButtonClick()));
    clips.push_back(Finish("gift_open", GiftOpen()));
    clips.push_back(Finish("whoosh", Whoosh()));
    return clips;
}

}  // namespace lm::sfx

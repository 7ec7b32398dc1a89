#pragma once
// Synthesis primitives for the build-time sound generator: oscillators, envelopes, filters, a
// small reverb and a handful of instruments that add single notes into mono buffers.
// Guarantees: everything is deterministic (noise comes from a seeded Rng, never from the C
// library), notes that run past the end of a buffer are cut there rather than growing it, and
// nothing here clips or normalises: levels are settled by the caller once a clip is mixed.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lm::sfx {

constexpr int kSampleRate = 44100;
using Buffer = std::vector<float>;

inline std::size_t Samples(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}
double MidiToHz(double note);

// xorshift32: the same stream on every compiler and standard library.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    std::uint32_t Next();
    float Uniform();  // [0, 1)
    float Bipolar();  // [-1, 1)

  private:
    std::uint32_t state_;
};

// Oscillator phase as a 32-bit fraction of a cycle: wraps for free and costs no floor().
using Phase = std::uint32_t;
inline Phase PhaseStep(double freq) {
    return static_cast<Phase>(static_cast<std::int64_t>(freq / kSampleRate * 4294967296.0));
}
// A signed offset in cycles (FM modulation); negative values wrap modulo one cycle.
inline Phase PhaseOffset(double cycles) {
    return static_cast<Phase>(static_cast<std::int64_t>(cycles * 4294967296.0));
}

// One cycle of a periodic waveform built from harmonic amplitudes, read with linear
// interpolation; far cheaper than calling sin for every partial of every sample.
class Wavetable {
  public:
    explicit Wavetable(const std::vector<double>& harmonics);
    float At(Phase phase) const {
        const Phase i = phase >> (32 - kBits);
        const float frac = static_cast<float>(phase & kFracMask) * kFracScale;
        return table_[i] + frac * (table_[i + 1] - table_[i]);
    }

  private:
    static constexpr int kBits = 12;
    static constexpr int kSize = 1 << kBits;
    static constexpr Phase kFracMask = (Phase{1} << (32 - kBits)) - 1;
    static constexpr float kFracScale = 1.0f / static_cast<float>(Phase{1} << (32 - kBits));
    std::vector<float> table_;
};
const Wavetable& Sine();
const Wavetable& SoftSaw();     // warm, rolled-off saw for pads
const Wavetable& SoftSquare();  // hollow odd-harmonic tone (coins, chip-like blips)
const Wavetable& Triangle();    // mellow odd-harmonic tone

struct Adsr {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.2;
    // gate: the time at which the release begins
    double At(double t, double gate) const {
        if (t < 0.0) return 0.0;
        if (t < gate) return Held(t);
        const double r = (t - gate) / release;
        return r >= 1.0 ? 0.0 : Held(gate) * (1.0 - r) * (1.0 - r);
    }
    double Held(double t) const {
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1.0 - (1.0 - sustain) * (t - attack) / decay;
        return sustain;
    }
};

// Short linear attack, then an exponential fall with time constant tau.
double PercEnv(double t, double attack, double tau);

// Topology-preserving state variable filter (stable under fast cutoff changes).
class Svf {
  public:
    enum class Mode { LowPass, BandPass, HighPass };
    Svf(Mode mode, double cutoffHz, double q);
    void Set(double cutoffHz, double q);
    float Process(float in);

  private:
    Mode mode_;
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// A Schroeder/Moorer reverb (eight damped combs, four allpasses per side).
class Reverb {
  public:
    Reverb(double roomSize, double damping);
    void Process(float in, float& outLeft, float& outRight);

  private:
    static constexpr int kCombs = 8;
    static constexpr int kAllpasses = 4;
    // All delay lines live in one block; a line is an offset and a length into it.
    struct Line {
        std::size_t start = 0;
        std::size_t length = 0;
        std::size_t pos = 0;
        float store = 0.0f;  // the comb's damping filter state
    };
    float feedback_;
    float damp_;
    Buffer storage_;
    Line combs_[2][kCombs];
    Line allpasses_[2][kAllpasses];
};

// ---- instruments: each adds one note into `out`, starting at `start` seconds ----

void AddMarimba(Buffer& out, double start, double freq, double amp, double decay);
// FM bell: `ratio` 3.5 gives a glassy bell, 2.0 a bright chime, 1.41 a metallic coin ring.
void AddBell(Buffer& out, double start, double freq, double amp, double decay, double ratio,
             double index);
// Karplus-Strong string; `decay` is the time to fall 60 dB, `brightness` in [0, 1].
void AddPluck(Buffer& out, double start, double freq, double amp, double decay, double brightness,
              Rng& rng);
// Soft FM brass for fanfares; `length` is how long the note is held.
void AddBrass(Buffer& out, double start, double freq, double amp, double length);
void AddPadVoice(Buffer& out, double start, double freq, double amp, double gate, const Adsr& env,
                 const Wavetable& wave);
void AddSoftBass(Buffer& out, double start, double freq, double amp, double length);

struct SweepShape {
    double f0 = 440.0;  // start pitch
    double f1 = 440.0;  // end pitch, reached exponentially after sweepTime
    double sweepTime = 0.1;
    double attack = 0.002;
    double tau = 0.1;     // amplitude decay time constant
    double length = 0.3;  // rendered length
};
void AddSweep(Buffer& out, double start, double amp, const SweepShape& shape,
              const Wavetable& wave = Sine());

struct NoiseHitShape {
    Svf::Mode mode = Svf::Mode::BandPass;
    double cutoff = 2000.0;
    double q = 1.0;
    double attack = 0.001;
    double tau = 0.02;
};
void AddNoiseHit(Buffer& out, double start, double amp, const NoiseHitShape& shape, Rng& rng);

// Filtered noise whose band glides from f0 to f1 and whose level swells to a peak at
// `peakAt` (fraction of the length) and falls away: whooshes, risers, rustles.
struct NoiseSwellShape {
    double length = 0.5;
    double peakAt = 0.5;
    double f0 = 400.0;
    double f1 = 4000.0;
    double q = 1.2;
};
void AddNoiseSwell(Buffer& out, double start, double amp, const NoiseSwellShape& shape, Rng& rng);

void AddKick(Buffer& out, double start, double amp, Rng& rng);

// ---- processing of whole buffers ----

void LowPass(Buffer& b, double cutoffHz, double q = 0.7071);
void HighPass(Buffer& b, double cutoffHz, double q = 0.7071);
void ApplyReverb(Buffer& b, double roomSize, double damping, double wet);  // mono in place
void FadeIn(Buffer& b, double seconds);
void FadeOut(Buffer& b, double seconds);
float Peak(const Buffer& b);
void Scale(Buffer& b, float gain);
double DbToGain(double db);

}  // namespace lm::sfx

/*
 * Provides the oscillators, filters, reverb and instrument voices from which clips are built. Each
 * Add function turns a start and a length in seconds into a sample range clipped to the buffer,
 * then adds its sound to what is already there, so voices can overlap in any order. Filters,
 * reverb, fades and scaling rework a whole buffer in place and belong after the voices they should
 * affect. Noise-based voices advance the caller's Rng, so the order and length of those calls
 * decide the noise that later ones get.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace lm::sfx {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kNyquistGuard = 0.45 * kSampleRate;  // partials above this are left out

// Sample range [first, last) that a note starting at `start` and lasting `length` covers in `out`.
struct Span {
    std::size_t first;
    std::size_t last;
};
// Both ends are clamped to the buffer, so a note starting beyond the end gets an empty span and
// adds nothing. With 1000 samples, a note of 200 starting at 900 covers [900, 1000). Voices that
// fade by the clipped count therefore still fade out at the buffer's end.
Span NoteSpan(const Buffer& out, double start, double length) {
    const std::size_t first = std::min(Samples(start), out.size());
    return {first, std::min(out.size(), first + Samples(length))};
}

// Raised-cosine edge so that cut notes end without a click.
double EdgeFade(std::size_t i, std::size_t count, std::size_t fadeSamples) {
    // Needs i < count, or the unsigned subtraction wraps. With a fade of 4 samples the gain is 1
    // while 4 or more remain and about 0.15 on the last one. A fade of 0 returns 1 before the
    // division.
    const std::size_t left = count - i;
    if (left >= fadeSamples) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * static_cast<double>(left) / fadeSamples);
}

}  // namespace

// Note 69 is 440 Hz and every 12 steps double the frequency, so 60 gives about 261.6 Hz.
// Fractional notes work too.
double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Amplitude decibels, hence the 20: -6 dB gives about 0.501.
double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// A 32-bit xorshift generator. The state must not be zero, since shifts and xors of zero give zero
// again for good.
std::uint32_t Rng::Next() {
    std::uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

float Rng::Uniform() {
    // Keeps the upper 24 bits, which a float holds exactly. The largest result is
    // 16777215/16777216, so 1.0 is never returned.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float Rng::Bipolar() {
    return Uniform() * 2.0f - 1.0f;
}

// Entry h of `harmonics` is the amplitude of harmonic h + 1. The summed cycle is scaled to a peak
// of 1, so waves of different shapes can share the same `amp`; an empty or all-zero list gives a
// silent table.
Wavetable::Wavetable(const std::vector<double>& harmonics) : table_(kSize + 1) {
    std::vector<double> cycle(kSize, 0.0);
    double peak = 0.0;
    for (int i = 0; i < kSize; ++i) {
        double x = 0.0;
        for (std::size_t h = 0; h < harmonics.size(); ++h) {
            x += harmonics[h] * std::sin(kTwoPi * static_cast<double>(h + 1) * i / kSize);
        }
        cycle[i] = x;
        peak = std::max(peak, std::abs(x));
    }
    const double norm = peak > 0.0 ? 1.0 / peak : 0.0;
    for (int i = 0; i < kSize; ++i) table_[i] = static_cast<float>(cycle[i] * norm);
    // The extra cell repeats the first one, so reading entry i + 1 needs no wrap at the last i.
    table_[kSize] = table_[0];
}

const Wavetable& Sine() {
    static const Wavetable table({1.0});
    return table;
}

// Built once, on first use. With 12 harmonics the highest stays below Nyquist for notes up to
// about 1837 Hz.
const Wavetable& SoftSaw() {
    static const Wavetable table = [] {
        std::vector<double> h;
        for (int n = 1; n <= 12; ++n) h.push_back(std::pow(n, -1.35) * std::exp(-0.08 * n));
        return Wavetable(h);
    }();
    return table;
}

const Wavetable& SoftSquare() {
    static const Wavetable table({1.0, 0.0, 0.30, 0.0, 0.14, 0.0, 0.06, 0.0, 0.025});
    return table;
}

// Odd harmonics at 1/n^2 with alternating signs, cut off after the seventh.
const Wavetable& Triangle() {
    static const Wavetable table({1.0, 0.0, -1.0 / 9.0, 0.0, 1.0 / 25.0, 0.0, -1.0 / 49.0});
    return table;
}

double PercEnv(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

Svf::Svf(Mode mode, double cutoffHz, double q) : mode_(mode) {
    Set(cutoffHz, q);
}

void Svf::Set(double cutoffHz, double q) {
    // The clamp keeps the tangent below finite and positive, as it would blow up at half the
    // sample rate. Set leaves ic1_ and ic2_ alone, so a sweep can move the cutoff while the filter
    // runs; q must not be zero.
    const double fc = std::clamp(cutoffHz, 10.0, 0.49 * kSampleRate);
    const double g = std::tan(kPi * fc / kSampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// A state-variable filter with trapezoidal integration. One pass yields the band signal v1 and the
// low signal v2, and the high-pass is what remains of the input. The two states carry over between
// calls, so samples must arrive in order and each signal needs its own filter.
float Svf::Process(float in) {
    const double v0 = in;
    const double v3 = v0 - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
        case Mode::LowPass:
            return static_cast<float>(v2);
        case Mode::BandPass:
            return static_cast<float>(k_ * v1);  // unity gain at the centre
        case Mode::HighPass:
            return static_cast<float>(v0 - k_ * v1 - v2);
    }
    return 0.0f;
}

// Room size 0 to 1 maps to a comb feedback of 0.70 to 0.98. It has to stay below 1, or the tail
// would grow instead of dying away.
Reverb::Reverb(double roomSize, double damping)
    : feedback_(static_cast<float>(0.70 + 0.28 * roomSize)),
      damp_(static_cast<float>(0.4 * damping)) {
    // Mutually prime delay lengths (in samples at 44.1 kHz); the right side is offset a little
    // so the tail is wide rather than centred.
    static constexpr std::size_t kCombLengths[kCombs] = {1116, 1188, 1277, 1356,
                                                         1422, 1491, 1557, 1617};
    static constexpr std::size_t kAllpassLengths[kAllpasses] = {556, 441, 341, 225};
    static constexpr std::size_t kSpread[2] = {0, 23};
    // All delay lines share one block and are held as offsets into it, so the total can be added
    // up first and the block allocated once, zeroed, at the end.
    std::size_t used = 0;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < kCombs; ++i) {
            combs_[side][i] = {used, kCombLengths[i] + kSpread[side], 0, 0.0f};
            used += combs_[side][i].length;
        }
        for (int i = 0; i < kAllpasses; ++i) {
            allpasses_[side][i] = {used, kAllpassLengths[i] + kSpread[side], 0, 0.0f};
            used += allpasses_[side][i].length;
        }
    }
    storage_.assign(used, 0.0f);
}

void Reverb::Process(float in, float& outLeft, float& outRight) {
    // The outputs carry only the reverberated signal; callers mix in the dry one. Nothing comes
    // out until the shortest comb has gone round, 1116 samples or about 25 ms on the left.
    const float input = in * 0.015f;  // eight combs summed: keep the tail near the dry level
    float* const lines = storage_.data();
    float out[2] = {0.0f, 0.0f};
    for (int side = 0; side < 2; ++side) {
        float acc = 0.0f;
        for (int i = 0; i < kCombs; ++i) {
            Line& c = combs_[side][i];
            // The old value is read before the cell is overwritten, which makes the delay exactly
            // `length` samples. The one-pole smoothing in `store` sits inside the feedback path,
            // so high frequencies lose more on each round.
            float& cell = lines[c.start + c.pos];
            const float y = cell;
            c.store = y * (1.0f - damp_) + c.store * damp_;
            cell = input + c.store * feedback_;
            if (++c.pos == c.length) c.pos = 0;
            acc += y;
        }
        for (int i = 0; i < kAllpasses; ++i) {
            Line& a = allpasses_[side][i];
            float& cell = lines[a.start + a.pos];
            const float y = cell;
            // The cell must take the incoming `acc` before the line below replaces it. The
            // allpasses run in series, each blurring the combs' echoes further.
            cell = acc + y * 0.5f;
            if (++a.pos == a.length) a.pos = 0;
            acc = y - acc;
        }
        out[side] = acc;
    }
    outLeft = out[0];
    outRight = out[1];
}

void AddMarimba(Buffer& out, double start, double freq, double amp, double decay) {
    const Wavetable& sine = Sine();
    // A tuned bar: fundamental, the fourth-harmonic mode tuned two octaves up and a faint, quickly
    // dying tenth-harmonic mode that gives the mallet its knock.
    struct Mode {
        double ratio, gain, tauScale;
    };
    static constexpr Mode kModes[] = {{1.0, 1.0, 1.0}, {3.99, 0.30, 0.22}, {10.05, 0.08, 0.07}};
    for (const Mode& m : kModes) {
        const double f = freq * m.ratio;
        // Skipped rather than folded back as a false pitch: at 2000 Hz the third mode would be
        // 20100 Hz, above the 19845 Hz guard.
        if (f > kNyquistGuard) continue;
        const Phase inc = PhaseStep(f);
        const double tau = decay * m.tauScale;
        // After 6.5 time constants about 0.15 % of the level is left. With decay 0.35 the
        // fundamental lasts 2.3 s, but the knock only 0.16 s.
        const Span span = NoteSpan(out, start, 6.5 * tau);  // each mode only while audible
        const std::size_t count = span.last - span.first;
        const std::size_t fadeOut = std::max<std::size_t>(1, count / 10);
        const double fall = std::exp(-1.0 / (tau * kSampleRate));
        const std::size_t attack = Samples(0.0015) + 1;
        Phase phase = 0;
        double env = 1.0;
        for (std::size_t i = span.first; i < span.last; ++i) {
            const std::size_t n = i - span.first;
            const double a = n < attack ? static_cast<double>(n) / attack : 1.0;
            out[i] += static_cast<float>(amp * m.gain * a * env * EdgeFade(n, count, fadeOut) *
                                         sine.At(phase));
            phase += inc;
            // The decay waits until the attack is over, so the ramp reaches full level first.
            if (n >= attack) env *= fall;
        }
    }
}

void AddBell(Buffer& out, double start, double freq, double amp, double decay, double ratio,
             double index) {
    const Wavetable& sine = Sine();
    const double fm = freq * ratio;
    // Keep the strongest sidebands below Nyquist: high bells get a gentler index.
    const double maxIndex = std::max(0.0, (kNyquistGuard - freq) / fm - 1.0);
    const double peakIndex = std::min(index, maxIndex);
    const Span span = NoteSpan(out, start, 6.0 * decay);
    const std::size_t count = span.last - span.first;
    const std::size_t fadeOut = std::max<std::size_t>(1, count / 10);
    const Phase incC = PhaseStep(freq);
    const Phase incM = PhaseStep(fm);
    const double fallC = std::exp(-1.0 / (decay * kSampleRate));
    // The modulation dies in 0.45 of the carrier's decay time, so the bell starts bright and ends
    // close to a sine.
    const double fallM = std::exp(-1.0 / (0.45 * decay * kSampleRate));
    const std::size_t attack = Samples(0.001) + 1;
    Phase pc = 0, pm = 0;
    double envC = 1.0, envM = 1.0;
    for (std::size_t i = span.first; i < span.last; ++i) {
        const std::size_t n = i - span.first;
        const double a = n < attack ? static_cast<double>(n) / attack : 1.0;
        const Phase mod = PhaseOffset(peakIndex * envM * sine.At(pm) / kTwoPi);
        out[i] +=
            static_cast<float>(amp * a * envC * EdgeFade(n, count, fadeOut) * sine.At(pc + mod));
        pc += incC;
        pm += incM;
        envC *= fallC;
        envM *= fallM;
    }
}

void AddPluck(Buffer& out, double start, double freq, double amp, double decay, double brightness,
              Rng& rng) {
    // Loop delay = integer line + half a sample (the averaging filter) + a fractional allpass.
    const double period = static_cast<double>(kSampleRate) / freq;
    // For 440 Hz the period is 100.23 samples, so line is 99, frac about 0.73 and c about 0.16.
    // The extra 0.1 keeps frac at 0.1 or more; near 0, c would approach 1 and the allpass would
    // ring.
    const int line = std::max(2, static_cast<int>(std::floor(period - 0.5 - 0.1)));
    const double frac = period - 0.5 - line;
    const double c = (1.0 - frac) / (1.0 + frac);
    // Gain per trip round the loop, chosen so that freq * decay trips end 60 dB down: at 440 Hz
    // and 0.7 s, 308 trips of about 0.978 each.
    const double loss = std::pow(0.001, 1.0 / (freq * decay));

    Buffer delay(line);
    // Brightness 1 gives 0.15 and leaves the noise nearly raw; 0 gives 0.95 and dulls it strongly.
    // One random value is drawn per delay cell, so lower notes use up more of `rng`.
    const double smooth = 0.15 + 0.8 * (1.0 - std::clamp(brightness, 0.0, 1.0));
    double lp = 0.0;
    for (float& s : delay) {
        lp += (1.0 - smooth) * (rng.Bipolar() - lp);
        s = static_cast<float>(lp);
    }
    double mean = 0.0;
    for (float s : delay) mean += s;
    mean /= line;
    float peak = 0.0f;
    for (float& s : delay) {
        s -= static_cast<float>(mean);  // no DC thump at the start
        peak = std::max(peak, std::abs(s));
    }
    if (peak > 0.0f) {
        for (float& s : delay) s /= peak;  // `amp` is the pluck's peak, whatever the noise drew
    }

    const Span span = NoteSpan(out, start, decay);
    const std::size_t count = span.last - span.first;
    const std::size_t fadeIn = Samples(0.001) + 1;
    const std::size_t fadeOut = std::max<std::size_t>(1, count / 8);
    std::size_t pos = 0;
    double prev = 0.0, apIn = 0.0, apOut = 0.0;
    for (std::size_t n = 0; n < count; ++n) {
        // The output uses the value read here, so the first trip plays the prepared noise itself.
        // Averaging with the previous sample is the half-sample delay counted above and also makes
        // high partials die first.
        const double y = delay[pos];
        const double avg = 0.5 * (y + prev) * loss;
        prev = y;
        const double ap = c * avg + apIn - c * apOut;
        apIn = avg;
        apOut = ap;
        delay[pos] = static_cast<float>(ap);
        if (++pos == delay.size()) pos = 0;
        const double a = n < fadeIn ? static_cast<double>(n) / fadeIn : 1.0;
        out[span.first + n] += static_cast<float>(amp * a * EdgeFade(n, count, fadeOut) * y);
    }
}

void AddBrass(Buffer& out, double start, double freq, double amp, double length) {
    const Wavetable& sine = Sine();
    const Adsr env{0.03, 0.18, 0.7, 0.16};
    const Span span = NoteSpan(out, start, length + env.release);
    // pc and pd are the two players' carriers and pm is the modulator they share. It runs at the
    // first player's own pitch, which places the sidebands on whole harmonics.
    Phase pc = 0, pm = 0, pd = 0;
    for (std::size_t i = span.first; i < span.last; ++i) {
        const double t = static_cast<double>(i - span.first) / kSampleRate;
        const double level = env.At(t, length);
        // The brightness follows the loudness, as with a real horn.
        const double index = 0.4 + 2.2 * level * (t < 0.05 ? t / 0.05 : 1.0);
        const double vibrato = 1.0 + 0.003 * std::min(1.0, t / 0.3) * std::sin(kTwoPi * 5.2 * t);
        const Phase mod = PhaseOffset(index * sine.At(pm) / kTwoPi);
        const double tone = 0.7 * sine.At(pc + mod) + 0.3 * sine.At(pd + mod);
        out[i] += static_cast<float>(amp * level * tone);
        // The phase is summed step by step rather than computed from t, so the changing vibrato
        // pitch causes no jumps in the wave.
        pc += PhaseStep(freq * vibrato);
        pm += PhaseStep(freq * vibrato);
        pd += PhaseStep(freq * 1.004 * vibrato);  // a second, slightly sharp player: a section
    }
}

// `gate` is how long the note is held and the release is added to it. There is no edge fade here,
// so the buffer needs room for the release if the voice is to end smoothly.
void AddPadVoice(Buffer& out, double start, double freq, double amp, double gate, const Adsr& env,
                 const Wavetable& wave) {
    const Span span = NoteSpan(out, start, gate + env.release);
    const Phase inc = PhaseStep(freq);
    Phase phase = 0;
    for (std::size_t i = span.first; i < span.last; ++i) {
        const double t = static_cast<double>(i - span.first) / kSampleRate;
        out[i] += static_cast<float>(amp * env.At(t, gate) * wave.At(phase));
        phase += inc;
    }
}

void AddSoftBass(Buffer& out, double start, double freq, double amp, double length) {
    const Wavetable& sine = Sine();
    const double release = 0.08;
    const Span span = NoteSpan(out, start, length + release);
    const Phase inc = PhaseStep(freq);
    Phase phase = 0;
    for (std::size_t i = span.first; i < span.last; ++i) {
        const double t = static_cast<double>(i - span.first) / kSampleRate;
        double level = PercEnv(t, 0.006, 0.55);
        // The decay already under way is multiplied by a straight line that reaches zero at the
        // end of the span.
        if (t > length) level *= std::max(0.0, 1.0 - (t - length) / release);
        // Second and third harmonics keep the line audible on small speakers.
        const double tone = sine.At(phase) + 0.35 * sine.At(2 * phase) +
                            0.12 * sine.At(3 * phase) * std::exp(-t / 0.15);
        out[i] += static_cast<float>(amp * level * tone);
        phase += inc;
    }
}

void AddSweep(Buffer& out, double start, double amp, const SweepShape& shape,
              const Wavetable& wave) {
    const Span span = NoteSpan(out, start, shape.length);
    const std::size_t count = span.last - span.first;
    const std::size_t fadeOut = std::min<std::size_t>(count, Samples(0.01) + 1);
    const double ratio = shape.f1 / shape.f0;
    Phase phase = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // The glide is exponential, so equal times cover equal musical intervals: 150 to 52 Hz in
        // 0.07 s passes about 88 Hz halfway. Equal ends hold the pitch steady. f0 and sweepTime
        // must not be zero.
        const double f = shape.f0 * std::pow(ratio, std::min(1.0, t / shape.sweepTime));
        const double level = PercEnv(t, shape.attack, shape.tau) * EdgeFade(n, count, fadeOut);
        out[span.first + n] += static_cast<float>(amp * level * wave.At(phase));
        phase += PhaseStep(f);
    }
}

void AddNoiseHit(Buffer& out, double start, double amp, const NoiseHitShape& shape, Rng& rng) {
    Svf filter(shape.mode, shape.cutoff, shape.q);
    // Seven time constants leave about 0.1 % of the level. One random value is drawn per rendered
    // sample, so changing tau, or a hit being cut by the buffer's end, shifts the noise of every
    // later voice.
    const Span span = NoteSpan(out, start, shape.attack + 7.0 * shape.tau);
    const std::size_t count = span.last - span.first;
    const std::size_t fadeOut = std::min<std::size_t>(count, Samples(0.005) + 1);
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        const double level = PercEnv(t, shape.attack, shape.tau) * EdgeFade(n, count, fadeOut);
        out[span.first + n] += static_cast<float>(amp * level * filter.Process(rng.Bipolar()));
    }
}

void AddNoiseSwell(Buffer& out, double start, double amp, const NoiseSwellShape& shape, Rng& rng) {
    Svf filter(Svf::Mode::BandPass, shape.f0, shape.q);
    const Span span = NoteSpan(out, start, shape.length);
    const std::size_t count = span.last - span.first;
    // Keeps both divisions below away from zero. With a peak at 0.55 the level is 0.25 at x =
    // 0.275, 1 at 0.55 and 0.25 again at 0.775.
    const double peak = std::clamp(shape.peakAt, 0.01, 0.99);
    const double ratio = shape.f1 / shape.f0;
    for (std::size_t n = 0; n < count; ++n) {
        const double x = static_cast<double>(n) / static_cast<double>(count);
        // The cutoff moves only every 16 samples, which saves most of the tangent and power calls.
        // This must stay above the local `shape`, which hides the parameter for the rest of the
        // loop body.
        if ((n & 15) == 0) filter.Set(shape.f0 * std::pow(ratio, x), shape.q);
        const double rise = x / peak;
        const double fall = (1.0 - x) / (1.0 - peak);
        const double shape = x < peak ? rise * rise : fall * fall;
        out[span.first + n] += static_cast<float>(amp * shape * filter.Process(rng.Bipolar()));
    }
}

// A falling sine gives the thump and a very short, dull noise burst gives the beater's click.
void AddKick(Buffer& out, double start, double amp, Rng& rng) {
    AddSweep(
        out, start, amp,
        {.f0 = 150.0, .f1 = 52.0, .sweepTime = 0.07, .attack = 0.002, .tau = 0.11, .length = 0.45});
    AddNoiseHit(
        out, start, 0.12 * amp,
        {.mode = Svf::Mode::LowPass, .cutoff = 2500.0, .q = 0.7, .attack = 0.0005, .tau = 0.004},
        rng);
}

void LowPass(Buffer& b, double cutoffHz, double q) {
    Svf f(Svf::Mode::LowPass, cutoffHz, q);
    for (float& s : b) s = f.Process(s);
}

void HighPass(Buffer& b, double cutoffHz, double q) {
    Svf f(Svf::Mode::HighPass, cutoffHz, q);
    for (float& s : b) s = f.Process(s);
}

// Both reverb sides are averaged to mono and added to the untouched dry sample. The buffer does
// not grow, so a tail that needs to be heard must have room left for it.
void ApplyReverb(Buffer& b, double roomSize, double damping, double wet) {
    Reverb reverb(roomSize, damping);
    const float w = static_cast<float>(wet);
    for (float& s : b) {
        float l = 0.0f, r = 0.0f;
        reverb.Process(s, l, r);
        s += w * 0.5f * (l + r);
    }
}

// The first sample becomes exactly 0. A buffer shorter than the fade is faded over its whole
// length, and an empty one is left alone.
void FadeIn(Buffer& b, double seconds) {
    const std::size_t n = std::min(b.size(), Samples(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / n));
    }
}

// The mirror image of FadeIn: the very last sample becomes exactly 0.
void FadeOut(Buffer& b, double seconds) {
    const std::size_t n = std::min(b.size(), Samples(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = b.size() - 1 - i;  // i samples before the end
        b[k] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / n));
    }
}

// Returns 0 for an empty or silent buffer, so callers must check before dividing by it.
float Peak(const Buffer& b) {
    float p = 0.0f;
    for (float s : b) p = std::max(p, std::abs(s));
    return p;
}

void Scale(Buffer& b, float gain) {
    for (float& s : b) s *= gain;
}

}  // namespace lm::sfx

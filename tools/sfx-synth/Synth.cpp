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
Span NoteSpan(const Buffer& out, double start, double length) {
    const std::size_t first = std::min(Samples(start), out.size());
    return {first, std::min(out.size(), first + Samples(length))};
}

// Raised-cosine edge so that cut notes end without a click.
double EdgeFade(std::size_t i, std::size_t count, std::size_t fadeSamples) {
    const std::size_t left = count - i;
    if (left >= fadeSamples) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * static_cast<double>(left) / fadeSamples);
}

}  // namespace

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

std::uint32_t Rng::Next() {
    std::uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

float Rng::Uniform() {
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float Rng::Bipolar() {
    return Uniform() * 2.0f - 1.0f;
}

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
    table_[kSize] = table_[0];
}

float Wavetable::At(double phaseCycles) const {
    const double pos = (phaseCycles - std::floor(phaseCycles)) * kSize;
    const int i = std::min(static_cast<int>(pos), kSize - 1);
    const float frac = static_cast<float>(pos - i);
    return table_[i] + frac * (table_[i + 1] - table_[i]);
}

const Wavetable& Sine() {
    static const Wavetable table({1.0});
    return table;
}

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

const Wavetable& Triangle() {
    static const Wavetable table({1.0, 0.0, -1.0 / 9.0, 0.0, 1.0 / 25.0, 0.0, -1.0 / 49.0});
    return table;
}

double Adsr::At(double t, double gate) const {
    auto held = [this](double u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < 0.0) return 0.0;
    if (t < gate) return held(t);
    const double r = (t - gate) / release;
    if (r >= 1.0) return 0.0;
    return held(gate) * (1.0 - r) * (1.0 - r);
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
    const double fc = std::clamp(cutoffHz, 10.0, 0.49 * kSampleRate);
    const double g = std::tan(kPi * fc / kSampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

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

Reverb::Reverb(double roomSize, double damping)
    : feedback_(static_cast<float>(0.70 + 0.28 * roomSize)),
      damp_(static_cast<float>(0.4 * damping)) {
    // Mutually prime delay lengths (in samples at 44.1 kHz); the right side is offset a little
    // so the tail is wide rather than centred.
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllpasses[] = {556, 441, 341, 225};
    static constexpr int kSpread[] = {0, 23};
    for (int side = 0; side < 2; ++side) {
        for (int len : kCombs) combs_[side].push_back({Buffer(len + kSpread[side], 0.0f), 0, 0.0f});
        for (int len : kAllpasses)
            allpasses_[side].push_back({Buffer(len + kSpread[side], 0.0f), 0});
    }
}

void Reverb::Process(float in, float& outLeft, float& outRight) {
    const float input = in * 0.015f;  // eight combs summed: keep the tail near the dry level
    float out[2] = {0.0f, 0.0f};
    for (int side = 0; side < 2; ++side) {
        float acc = 0.0f;
        for (Comb& c : combs_[side]) {
            const float y = c.line[c.pos];
            c.store = y * (1.0f - damp_) + c.store * damp_;
            c.line[c.pos] = input + c.store * feedback_;
            if (++c.pos == c.line.size()) c.pos = 0;
            acc += y;
        }
        for (Allpass& a : allpasses_[side]) {
            const float y = a.line[a.pos];
            a.line[a.pos] = acc + y * 0.5f;
            if (++a.pos == a.line.size()) a.pos = 0;
            acc = y - acc;
        }
        out[side] = acc;
    }
    outLeft = out[0];
    outRight = out[1];
}

void AddMarimba(Buffer& out, double start, double freq, double amp, double decay) {
    // A tuned bar: fundamental, the fourth-harmonic mode tuned two octaves up and a faint, quickly
    // dying tenth-harmonic mode that gives the mallet its knock.
    struct Mode {
        double ratio, gain, tauScale;
    };
    static constexpr Mode kModes[] = {{1.0, 1.0, 1.0}, {3.99, 0.30, 0.22}, {10.05, 0.08, 0.07}};
    const Span span = NoteSpan(out, start, 7.5 * decay);
    for (const Mode& m : kModes) {
        const double f = freq * m.ratio;
        if (f > kNyquistGuard) continue;
        const double inc = f / kSampleRate;
        const double tau = decay * m.tauScale;
        const double fall = std::exp(-1.0 / (tau * kSampleRate));
        const std::size_t attack = Samples(0.0015) + 1;
        double phase = 0.0;
        double env = 1.0;
        for (std::size_t i = span.first; i < span.last; ++i) {
            const std::size_t n = i - span.first;
            const double a = n < attack ? static_cast<double>(n) / attack : 1.0;
            out[i] += static_cast<float>(amp * m.gain * a * env * Sine().At(phase));
            phase += inc;
            if (n >= attack) env *= fall;
        }
    }
}

void AddBell(Buffer& out, double start, double freq, double amp, double decay, double ratio,
             double index) {
    const double fm = freq * ratio;
    // Keep the strongest sidebands below Nyquist: high bells get a gentler index.
    const double maxIndex = std::max(0.0, (kNyquistGuard - freq) / fm - 1.0);
    const double peakIndex = std::min(index, maxIndex);
    const Span span = NoteSpan(out, start, 6.5 * decay);
    const double incC = freq / kSampleRate;
    const double incM = fm / kSampleRate;
    const double fallC = std::exp(-1.0 / (decay * kSampleRate));
    const double fallM = std::exp(-1.0 / (0.45 * decay * kSampleRate));
    const std::size_t attack = Samples(0.001) + 1;
    double pc = 0.0, pm = 0.0, envC = 1.0, envM = 1.0;
    for (std::size_t i = span.first; i < span.last; ++i) {
        const std::size_t n = i - span.first;
        const double a = n < attack ? static_cast<double>(n) / attack : 1.0;
        const double mod = peakIndex * envM * Sine().At(pm) / kTwoPi;
        out[i] += static_cast<float>(amp * a * envC * Sine().At(pc + mod));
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
    const int line = std::max(2, static_cast<int>(std::floor(period - 0.5 - 0.1)));
    const double frac = period - 0.5 - line;
    const double c = (1.0 - frac) / (1.0 + frac);
    const double loss = std::pow(0.001, 1.0 / (freq * decay));

    Buffer delay(line);
    const double smooth = 0.15 + 0.8 * (1.0 - std::clamp(brightness, 0.0, 1.0));
    double lp = 0.0;
    for (float& s : delay) {
        lp += (1.0 - smooth) * (rng.Bipolar() - lp);
        s = static_cast<float>(lp);
    }
    double mean = 0.0;
    for (float s : delay) mean += s;
    mean /= line;
    for (float& s : delay) s -= static_cast<float>(mean);  // no DC thump at the start

    const Span span = NoteSpan(out, start, decay);
    const std::size_t count = span.last - span.first;
    const std::size_t fadeIn = Samples(0.001) + 1;
    const std::size_t fadeOut = std::max<std::size_t>(1, count / 8);
    std::size_t pos = 0;
    double prev = 0.0, apIn = 0.0, apOut = 0.0;
    for (std::size_t n = 0; n < count; ++n) {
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
    const Adsr env{0.03, 0.18, 0.7, 0.16};
    const Span span = NoteSpan(out, start, length + env.release);
    const double incC = freq / kSampleRate;
    double pc = 0.0, pm = 0.0, pd = 0.0;
    for (std::size_t i = span.first; i < span.last; ++i) {
        const double t = static_cast<double>(i - span.first) / kSampleRate;
        const double level = env.At(t, length);
        // The brightness follows the loudness, as with a real horn.
        const double index = 0.4 + 2.2 * level * (t < 0.05 ? t / 0.05 : 1.0);
        const double vibrato = 1.0 + 0.003 * std::min(1.0, t / 0.3) * std::sin(kTwoPi * 5.2 * t);
        const double mod = index * Sine().At(pm) / kTwoPi;
        const double tone = 0.7 * Sine().At(pc + mod) + 0.3 * Sine().At(pd + mod);
        out[i] += static_cast<float>(amp * level * tone);
        pc += incC * vibrato;
        pm += incC * vibrato;
        pd += incC * 1.004 * vibrato;  // a second, slightly sharp player for a section sound
    }
}

void AddPadVoice(Buffer& out, double start, double freq, double amp, double gate, const Adsr& env,
                 const Wavetable& wave) {
    const Span span = NoteSpan(out, start, gate + env.release);
    const double inc = freq / kSampleRate;
    double phase = 0.0;
    for (std::size_t i = span.first; i < span.last; ++i) {
        const double t = static_cast<double>(i - span.first) / kSampleRate;
        out[i] += static_cast<float>(amp * env.At(t, gate) * wave.At(phase));
        phase += inc;
    }
}

void AddSoftBass(Buffer& out, double start, double freq, double amp, double length) {
    const double release = 0.08;
    const Span span = NoteSpan(out, start, length + release);
    const double inc = freq / kSampleRate;
    double phase = 0.0;
    for (std::size_t i = span.first; i < span.last; ++i) {
        const double t = static_cast<double>(i - span.first) / kSampleRate;
        double level = PercEnv(t, 0.006, 0.55);
        if (t > length) level *= std::max(0.0, 1.0 - (t - length) / release);
        // Second and third harmonics keep the line audible on small speakers.
        const double tone = Sine().At(phase) + 0.35 * Sine().At(2.0 * phase) +
                            0.12 * Sine().At(3.0 * phase) * std::exp(-t / 0.15);
        out[i] += static_cast<float>(amp * level * tone);
        phase += inc;
    }
}

void AddSweep(Buffer& out, double start, double amp, const SweepSpec& spec, const Wavetable& wave) {
    const Span span = NoteSpan(out, start, spec.length);
    const std::size_t count = span.last - span.first;
    const std::size_t fadeOut = std::min<std::size_t>(count, Samples(0.01) + 1);
    const double ratio = spec.f1 / spec.f0;
    double phase = 0.0;
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        const double f = spec.f0 * std::pow(ratio, std::min(1.0, t / spec.sweepTime));
        const double level = PercEnv(t, spec.attack, spec.tau) * EdgeFade(n, count, fadeOut);
        out[span.first + n] += static_cast<float>(amp * level * wave.At(phase));
        phase += f / kSampleRate;
    }
}

void AddNoiseHit(Buffer& out, double start, double amp, const NoiseHitSpec& spec, Rng& rng) {
    Svf filter(spec.mode, spec.cutoff, spec.q);
    const Span span = NoteSpan(out, start, spec.attack + 7.0 * spec.tau);
    const std::size_t count = span.last - span.first;
    const std::size_t fadeOut = std::min<std::size_t>(count, Samples(0.005) + 1);
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        const double level = PercEnv(t, spec.attack, spec.tau) * EdgeFade(n, count, fadeOut);
        out[span.first + n] += static_cast<float>(amp * level * filter.Process(rng.Bipolar()));
    }
}

void AddNoiseSwell(Buffer& out, double start, double amp, const NoiseSwellSpec& spec, Rng& rng) {
    Svf filter(Svf::Mode::BandPass, spec.f0, spec.q);
    const Span span = NoteSpan(out, start, spec.length);
    const std::size_t count = span.last - span.first;
    const double peak = std::clamp(spec.peakAt, 0.01, 0.99);
    const double ratio = spec.f1 / spec.f0;
    for (std::size_t n = 0; n < count; ++n) {
        const double x = static_cast<double>(n) / static_cast<double>(count);
        if ((n & 15) == 0) filter.Set(spec.f0 * std::pow(ratio, x), spec.q);
        const double rise = x / peak;
        const double fall = (1.0 - x) / (1.0 - peak);
        const double shape = x < peak ? rise * rise : fall * fall;
        out[span.first + n] += static_cast<float>(amp * shape * filter.Process(rng.Bipolar()));
    }
}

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

void ApplyReverb(Buffer& b, double roomSize, double damping, double wet) {
    Reverb reverb(roomSize, damping);
    const float w = static_cast<float>(wet);
    for (float& s : b) {
        float l = 0.0f, r = 0.0f;
        reverb.Process(s, l, r);
        s += w * 0.5f * (l + r);
    }
}

void FadeIn(Buffer& b, double seconds) {
    const std::size_t n = std::min(b.size(), Samples(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / n));
    }
}

void FadeOut(Buffer& b, double seconds) {
    const std::size_t n = std::min(b.size(), Samples(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = b.size() - 1 - i;  // i samples before the end
        b[k] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / n));
    }
}

float Peak(const Buffer& b) {
    float p = 0.0f;
    for (float s : b) p = std::max(p, std::abs(s));
    return p;
}

void Scale(Buffer& b, float gain) {
    for (float& s : b) s *= gain;
}

}  // namespace lm::sfx

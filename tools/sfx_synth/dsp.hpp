// Small signal-processing kit for the sound synthesiser: a seeded noise source, oscillators,
// envelopes, simple filters and a float buffer that renders into 16-bit samples. Everything is
// deterministic, so a build always writes the same bytes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sb::synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// xorshift64*: fast, seeded, the same on every machine.
class Noise {
  public:
    explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // Uniform in [0, 1).
    double uniform() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<double>((state_ * 2685821657736338717ull) >> 11) * (1.0 / 9007199254740992.0);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // White noise in [-1, 1).
    double white() { return 2.0 * uniform() - 1.0; }

  private:
    uint64_t state_;
};

// A mono or stereo float signal at a fixed rate; writes past the end grow it.
struct Buffer {
    int rate = 22050;
    int channels = 1;
    std::vector<float> data;  // interleaved

    Buffer(int sampleRate, double seconds, int channelCount = 1)
        : rate(sampleRate),
          channels(channelCount),
          data(static_cast<size_t>(std::lround(seconds * sampleRate)) * static_cast<size_t>(channelCount),
               0.0f) {}

    size_t frames() const { return data.size() / static_cast<size_t>(channels); }
    double seconds() const { return static_cast<double>(frames()) / rate; }
    size_t frameAt(double t) const { return static_cast<size_t>(std::max(0.0, t) * rate); }

    // Adds a sample to one frame (every channel of a stereo buffer, panned: -1 left, +1 right).
    void add(size_t frame, double value, double pan = 0.0) {
        if (frame >= frames()) data.resize((frame + 1) * static_cast<size_t>(channels), 0.0f);
        if (channels == 1) {
            data[frame] += static_cast<float>(value);
        } else {
            const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
            data[frame * 2] += static_cast<float>(value * std::cos(angle) * std::sqrt(2.0));
            data[frame * 2 + 1] += static_cast<float>(value * std::sin(angle) * std::sqrt(2.0));
        }
    }
    // Adds another mono buffer starting at time t, scaled.
    void mix(const Buffer& other, double t, double gain = 1.0, double pan = 0.0) {
        const size_t at = frameAt(t);
        for (size_t i = 0; i < other.frames(); ++i)
            add(at + i, other.data[i * static_cast<size_t>(other.channels)] * gain, pan);
    }
    double peak() const {
        double p = 0.0;
        for (float s : data) p = std::max(p, static_cast<double>(std::fabs(s)));
        return p;
    }
    // Scales so the loudest sample reaches `target` (0..1).
    void normalize(double target) {
        const double p = peak();
        if (p <= 0.0) return;
        const auto g = static_cast<float>(target / p);
        for (float& s : data) s *= g;
    }
    // Short fades at both ends so a clip never starts or stops on a click.
    void fadeEdges(double inSeconds, double outSeconds) {
        const size_t n = frames();
        const auto in = std::min(n, static_cast<size_t>(inSeconds * rate));
        const auto out = std::min(n, static_cast<size_t>(outSeconds * rate));
        for (size_t i = 0; i < n; ++i) {
            double g = 1.0;
            if (i < in) g = static_cast<double>(i) / static_cast<double>(in);
            if (i >= n - out) g = std::min(g, static_cast<double>(n - 1 - i) / static_cast<double>(out));
            for (int c = 0; c < channels; ++c)
                data[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] *= static_cast<float>(g);
        }
    }
    std::vector<int16_t> toPcm16() const {
        std::vector<int16_t> out(data.size());
        for (size_t i = 0; i < data.size(); ++i)
            out[i] = static_cast<int16_t>(
                std::lround(std::clamp(static_cast<double>(data[i]), -1.0, 1.0) * 32767.0));
        return out;
    }
};

// Exponential decay to 1/1000 (-60 dB) over `seconds`.
inline double decay(double t, double seconds) {
    return t < 0.0 ? 0.0 : std::exp(-6.9077 * t / seconds);
}

// Linear attack, then exponential decay.
inline double attackDecay(double t, double attack, double decaySeconds) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return decay(t - attack, decaySeconds);
}

// Smooth bell from 0 up to 1 and back over `length`, peaking at `peakAt` (0..1 of the length).
inline double bell(double t, double length, double peakAt) {
    if (t <= 0.0 || t >= length) return 0.0;
    const double x = t / length;
    const double y = x < peakAt ? x / peakAt : (1.0 - x) / (1.0 - peakAt);
    return 0.5 - 0.5 * std::cos(kPi * y);
}

// A sine whose frequency glides exponentially from f0 to f1 over `glide` seconds.
class Sweep {
  public:
    Sweep(double f0, double f1, double glide) : f0_(f0), f1_(f1), glide_(glide) {}
    double next(double t, int rate) {
        const double k = std::clamp(t / glide_, 0.0, 1.0);
        const double f = f0_ * std::pow(f1_ / f0_, k);
        phase_ += kTwoPi * f / rate;
        return std::sin(phase_);
    }

  private:
    double f0_, f1_, glide_;
    double phase_ = 0.0;
};

// One-pole low-pass; cutoff may change per sample.
class LowPass {
  public:
    double next(double x, double cutoff, int rate) {
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
        y_ += a * (x - y_);
        return y_;
    }

  private:
    double y_ = 0.0;
};

// State-variable filter (Chamberlin); band-pass and high-pass outputs.
class StateVariable {
  public:
    struct Out {
        double low, band, high;
    };
    Out next(double x, double cutoff, double q, int rate) {
        const double f = 2.0 * std::sin(kPi * std::min(cutoff, rate / 6.0) / rate);
        const double damp = 1.0 / std::max(q, 0.5);
        low_ += f * band_;
        const double high = x - low_ - damp * band_;
        band_ += f * high;
        return {low_, band_, high};
    }

  private:
    double low_ = 0.0, band_ = 0.0;
};

// Band-limited-ish oscillators from a phase in cycles.
inline double saw(double cycles) {
    return 2.0 * (cycles - std::floor(cycles)) - 1.0;
}
inline double square(double cycles, double width = 0.5) {
    return cycles - std::floor(cycles) < width ? 1.0 : -1.0;
}
inline double triangle(double cycles) {
    return 1.0 - 4.0 * std::fabs(cycles - std::floor(cycles + 0.5));
}

// Equal-tempered frequency of a MIDI note number.
inline double noteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Gentle saturation that keeps peaks below 1.
inline double softClip(double x) {
    return std::tanh(x);
}

}  // namespace sb::synth

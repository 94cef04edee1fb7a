// Writes the game's three sounds as 16-bit PCM mono WAV files: a click
// (s1.wav), a soft step tick (s2.wav) and a die rattle (s3.wav). Everything
// is synthesized from a fixed seed, so every build writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A small fixed-seed generator: std::rand and the <random> distributions
// are not guaranteed to give the same numbers on every library.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double next() {  // -1 .. 1
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    uint32_t state_;
};

using Samples = std::vector<double>;

Samples silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate + 0.5), 0.0); }

// A struck hard surface: a damped resonance excited by a burst of noise,
// with a touch of the raw burst left in for the attack. q sets how long the
// surface rings; each knock is brought to peak gain on its own so that a
// sequence of knocks fades as its gains do, whatever their pitch.
void add_knock(Samples& out, double at, double length, double freq, double q, double decay, double gain,
               double noise_mix, Noise& noise) {
    const size_t start = static_cast<size_t>(at * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    const double r = std::exp(-kPi * freq / q / kRate);
    const double c = 2.0 * r * std::cos(2.0 * kPi * freq / kRate);
    Samples knock(count, 0.0);
    double y1 = 0.0, y2 = 0.0, ring_peak = 0.0, burst_peak = 0.0;
    Samples burst(count, 0.0);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        burst[i] = t < 0.004 ? noise.next() * (1.0 - t / 0.004) : 0.0;
        const double y = burst[i] + c * y1 - r * r * y2;
        y2 = y1;
        y1 = y;
        knock[i] = y * std::exp(-t / decay) * std::min(1.0, t / 0.0005);
        ring_peak = std::max(ring_peak, std::fabs(knock[i]));
        burst_peak = std::max(burst_peak, std::fabs(burst[i]));
    }
    for (size_t i = 0; i < count && start + i < out.size(); ++i) {
        const double ring = ring_peak > 0 ? knock[i] / ring_peak : 0.0;
        const double raw = burst_peak > 0 ? burst[i] / burst_peak : 0.0;
        out[start + i] += gain * ((1.0 - noise_mix) * ring + noise_mix * raw);
    }
}

// Scales to a given peak and fades the last few milliseconds so the file
// ends on silence without a pop.
void finish(Samples& s, double peak) {
    double max = 0.0;
    for (double v : s) max = std::max(max, std::fabs(v));
    if (max > 0.0)
        for (double& v : s) v *= peak / max;
    const size_t fade = std::min<size_t>(s.size(), kRate / 200);
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / fade;
}

void put16(std::string& b, uint32_t v) {
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& b, uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

bool write_wav(const std::string& path, const Samples& s) {
    const uint32_t data_bytes = static_cast<uint32_t>(s.size() * 2);
    std::string b;
    b += "RIFF";
    put32(b, 36 + data_bytes);
    b += "WAVE";
    b += "fmt ";
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, kRate);
    put32(b, kRate * 2);  // bytes per second
    put16(b, 2);          // block align
    put16(b, 16);         // bits per sample
    b += "data";
    put32(b, data_bytes);
    for (double v : s) {
        long q = std::lround(std::max(-1.0, std::min(1.0, v)) * 32767.0);
        put16(b, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xffff);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    if (std::fclose(f) != 0 || !ok) {
        std::perror(path.c_str());
        return false;
    }
    return true;
}

Samples click() {
    Noise noise(0x51u);
    Samples s = silence(0.050);
    add_knock(s, 0.0, 0.050, 2400.0, 40.0, 0.010, 1.0, 0.25, noise);
    add_knock(s, 0.0, 0.050, 1100.0, 20.0, 0.010, 0.5, 0.0, noise);
    finish(s, 0.6);
    return s;
}

// Short enough that the steps of a move, 200 ms apart, never overlap.
Samples step() {
    Noise noise(0x52u);
    Samples s = silence(0.100);
    add_knock(s, 0.0, 0.100, 520.0, 25.0, 0.025, 1.0, 0.15, noise);
    add_knock(s, 0.0, 0.100, 1500.0, 12.0, 0.008, 0.3, 0.0, noise);
    finish(s, 0.35);
    return s;
}

// A die thrown on a board: hits come closer together and softer as it
// settles, each with a slightly different ring.
Samples rattle() {
    Noise noise(0x53u);
    Samples s = silence(1.0);
    double at = 0.0, gap = 0.17, gain = 1.0;
    while (at < 0.92) {
        const double freq = 1700.0 + 900.0 * noise.next();
        add_knock(s, at, 0.06, freq, 14.0, 0.012, gain, 0.35, noise);
        // A second face touching right after the first makes it sound wooden.
        add_knock(s, at + 0.006, 0.05, freq * 0.62, 12.0, 0.010, gain * 0.5, 0.2, noise);
        at += gap * (0.85 + 0.3 * (noise.next() * 0.5 + 0.5));
        gap *= 0.82;
        gain *= 0.86;
        if (gap < 0.03) gap = 0.03;
    }
    finish(s, 0.7);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = write_wav(dir + "/s1.wav", click()) && write_wav(dir + "/s2.wav", step()) &&
                    write_wav(dir + "/s3.wav", rattle());
    return ok ? 0 : 1;
}

// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the cue sounds of the breathing page as WAV files (16-bit mono PCM,
// 44.1 kHz): "nadech.wav" (a rising glide), "zadrz.wav" (one soft tone),
// "vydech.wav" (a falling glide) and "zvonek.wav" (the bell at the end of a
// session). Usage: ombrava-sounds <output folder>
//
// The output is the same to the byte on every run and machine: the waveforms
// use only additions and multiplications of doubles (a polynomial sine, a
// table-free exponential), never the C library's transcendental functions,
// whose last bits may differ between library versions.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// sin(x) for any x: reduced to [-pi, pi], then to [-pi/2, pi/2], then an odd
// polynomial of degree 11 (error below 1e-8, far below one 16-bit step).
double Sine(double x)
{
    const double turns = x / kTwoPi;
    long long whole = static_cast<long long>(turns);
    if (turns < 0 && static_cast<double>(whole) != turns)
        --whole;
    x -= static_cast<double>(whole) * kTwoPi;  // now 0 <= x < 2 pi
    if (x > kPi)
        x -= kTwoPi;  // -pi < x <= pi
    if (x > kPi / 2)
        x = kPi - x;
    else if (x < -kPi / 2)
        x = -kPi - x;
    const double x2 = x * x;
    return x * (1.0 +
                x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 + x2 * (-1.0 / 39916800))))));
}

// e^x for x <= 0: x / 2^k brought near zero, a Taylor series, squared k times.
double Exp(double x)
{
    int k = 0;
    while (x < -0.5) {
        x /= 2;
        ++k;
    }
    double term = 1, sum = 1;
    for (int n = 1; n < 14; ++n) {
        term *= x / n;
        sum += term;
    }
    for (int i = 0; i < k; ++i)
        sum *= sum;
    return sum;
}

// 0 -> 0, 1 -> 1, smooth at both ends.
double Smooth(double t) { return t <= 0 ? 0 : t >= 1 ? 1 : t * t * (3 - 2 * t); }

// A raised-cosine rise and fall of the given lengths (seconds) over a sound of `length` seconds.
double Envelope(double t, double length, double attack, double release)
{
    if (t < attack)
        return 0.5 - 0.5 * Sine(kPi * t / attack + kPi / 2);
    if (t > length - release)
        return 0.5 + 0.5 * Sine(kPi * (t - (length - release)) / release + kPi / 2);
    return 1;
}

// A glide from `from` to `to` Hz with a soft timbre (fundamental, a little of
// the octave and the twelfth): the breathing cues.
std::vector<double> Glide(double length, double from, double to)
{
    const int n = static_cast<int>(length * kRate);
    std::vector<double> out(static_cast<std::size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = from + (to - from) * Smooth(t / length);
        phase += kTwoPi * f / kRate;
        const double v = Sine(phase) + 0.25 * Sine(2 * phase) + 0.08 * Sine(3 * phase);
        out[static_cast<std::size_t>(i)] = v / 1.33 * Envelope(t, length, 0.04, 0.18);
    }
    return out;
}

// One soft tone that fades away: the hold.
std::vector<double> Tone(double length, double freq)
{
    const int n = static_cast<int>(length * kRate);
    std::vector<double> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double phase = kTwoPi * freq * t;
        const double v = Sine(phase) + 0.15 * Sine(2 * phase);
        out[static_cast<std::size_t>(i)] = v / 1.15 * Exp(-3.0 * t) * Envelope(t, length, 0.05, 0.12);
    }
    return out;
}

// A small bell: inharmonic partials, each dying away at its own rate.
std::vector<double> Bell(double length, double freq)
{
    struct Partial {
        double ratio, gain, decay;
    };
    const Partial partials[] = {{0.5, 0.35, 1.2}, {1.0, 1.0, 1.6},   {1.19, 0.45, 2.2}, {1.5, 0.35, 2.6},
                                {2.0, 0.30, 3.2}, {2.74, 0.18, 4.5}, {3.76, 0.10, 6.0}};
    const int n = static_cast<int>(length * kRate);
    std::vector<double> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (const Partial& p : partials)
            v += p.gain * Exp(-p.decay * t) * Sine(kTwoPi * freq * p.ratio * t);
        out[static_cast<std::size_t>(i)] = v / 2.73 * Envelope(t, length, 0.004, 0.3);
    }
    return out;
}

void PutLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A canonical 44-byte RIFF header and the samples at `gain` of full scale.
std::string Wav(const std::vector<double>& samples, double gain)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);         // size of the format chunk
    PutLe(out, 1, 2);          // PCM
    PutLe(out, 1, 2);          // mono
    PutLe(out, kRate, 4);      // samples a second
    PutLe(out, kRate * 2, 4);  // bytes a second
    PutLe(out, 2, 2);          // bytes a frame
    PutLe(out, 16, 2);         // bits a sample
    out += "data";
    PutLe(out, dataBytes, 4);
    for (double s : samples) {
        double v = s * gain * 32767.0;
        v = v > 32767 ? 32767 : v < -32767 ? -32767 : v;
        // Round half away from zero, by hand, exactly as the shipped files were
        // made (std::lround differs on values just below one half).
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        const auto q = static_cast<std::int16_t>(v >= 0 ? static_cast<int>(v + 0.5) : -static_cast<int>(-v + 0.5));
        PutLe(out, static_cast<std::uint16_t>(q), 2);
    }
    return out;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    struct Sound {
        const char* name;
        std::string bytes;
    };
    // G4 up to D5, a soft C5, D5 down to G4, and a bell on E5.
    const Sound sounds[] = {
        {"nadech.wav", Wav(Glide(0.6, 392.0, 587.33), 0.30)},
        {"zadrz.wav", Wav(Tone(0.7, 523.25), 0.30)},
        {"vydech.wav", Wav(Glide(0.6, 587.33, 392.0), 0.30)},
        {"zvonek.wav", Wav(Bell(2.5, 659.25), 0.40)},
    };
    for (const Sound& s : sounds) {
        if (!WriteFile(dir + s.name, s.bytes)) {
            std::fprintf(stderr, "cannot write %s%s\n", dir.c_str(), s.name);
            return 1;
        }
    }
    return 0;
}

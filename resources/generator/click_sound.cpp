#include "resources/generator/click_sound.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kRate = 22050;
// 3,800 bytes in all: the 44-byte header and 1,878 samples (85 ms).
constexpr int kSamples = 1878;

void Append16(QByteArray* out, uint16_t value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out->append(bytes, 2);
}

void Append32(QByteArray* out, uint32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out->append(bytes, 4);
}

}  // namespace

QByteArray MakeClickWave() {
    // A bright, quickly damped tone over a softer body and a breath of noise at the attack:
    // it reads as a key being pressed rather than a beep. The tail is silence, so the click
    // never ends in a step.
    constexpr double kPi = 3.14159265358979323846;
    uint32_t noise = 0x2545F491u;
    QByteArray samples;
    for (int i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.0004);
        const double tone = std::sin(2 * kPi * 2350.0 * t) * std::exp(-t / 0.0035);
        const double body = std::sin(2 * kPi * 620.0 * t) * std::exp(-t / 0.0080);
        noise = noise * 1664525u + 1013904223u;
        const double white = (static_cast<double>(noise >> 8) / (1u << 24)) * 2.0 - 1.0;
        const double breath = white * std::exp(-t / 0.0012);
        // Fades the last 10 ms to exact silence.
        const double fade = std::clamp((0.085 - t) / 0.010, 0.0, 1.0);
        const double value = attack * fade * (0.45 * tone + 0.30 * body + 0.12 * breath);
        const auto sample = static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
        Append16(&samples, static_cast<uint16_t>(sample));
    }

    QByteArray wave("RIFF");
    Append32(&wave, static_cast<uint32_t>(36 + samples.size()));
    wave.append("WAVEfmt ");
    Append32(&wave, 16);         // size of the format chunk
    Append16(&wave, 1);          // PCM
    Append16(&wave, 1);          // mono
    Append32(&wave, kRate);      // samples per second
    Append32(&wave, kRate * 2);  // bytes per second
    Append16(&wave, 2);          // bytes per sample frame
    Append16(&wave, 16);         // bits per sample
    wave.append("data");
    Append32(&wave, static_cast<uint32_t>(samples.size()));
    wave.append(samples);
    return wave;
}

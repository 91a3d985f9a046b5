// The key click's timing: a click is skipped while the previous one still sounds, measured by
// the wave's own length, with or without an audio device.
#include <QByteArray>
#include <QUrl>

#include <gtest/gtest.h>

#include "platform/click_sound.h"

namespace {

void Append32(QByteArray* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes->append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}
void Append16(QByteArray* bytes, uint16_t value) {
    bytes->append(static_cast<char>(value & 0xFF));
    bytes->append(static_cast<char>(value >> 8));
}

// A 16-bit mono PCM wave at 22050 samples per second with dataBytes of silence.
QByteArray Wave(uint32_t dataBytes, bool withFormat = true) {
    QByteArray chunks;
    if (withFormat) {
        chunks += "fmt ";
        Append32(&chunks, 16);
        Append16(&chunks, 1);          // PCM
        Append16(&chunks, 1);          // mono
        Append32(&chunks, 22050);      // samples per second
        Append32(&chunks, 22050 * 2);  // bytes per second
        Append16(&chunks, 2);
        Append16(&chunks, 16);
    }
    chunks += "data";
    Append32(&chunks, dataBytes);
    chunks += QByteArray(static_cast<int>(dataBytes), '\0');
    QByteArray wave = "RIFF";
    Append32(&wave, static_cast<uint32_t>(4 + chunks.size()));
    wave += "WAVE" + chunks;
    return wave;
}

TEST(ClickSound, AClickWhileOneSoundsIsSkipped) {
    CClickSound sound;
    EXPECT_FALSE(sound.Play(0)) << "nothing plays before the back end is started";
    sound.Start(Wave(4410), QUrl());
    // 4410 bytes at 44100 bytes per second: a tenth of a second, a million ticks.
    ASSERT_EQ(sound.DurationTicks(), 1000000);
    EXPECT_TRUE(sound.Play(5000000));
    EXPECT_FALSE(sound.Play(5000001));
    EXPECT_FALSE(sound.Play(5999999));
    EXPECT_TRUE(sound.Play(6000000));
    EXPECT_TRUE(sound.Play(7500000));
}

TEST(ClickSound, AWaveWithoutALengthNeverHoldsClicksBack) {
    for (const QByteArray& wave : {QByteArray("not a wave"), Wave(100, false), QByteArray()}) {
        CClickSound sound;
        sound.Start(wave, QUrl());
        EXPECT_EQ(sound.DurationTicks(), 0);
        EXPECT_TRUE(sound.Play(10));
        EXPECT_TRUE(sound.Play(10));
    }
    // An absurd length is capped, so a broken header cannot silence the keys for long.
    CClickSound sound;
    sound.Start(Wave(44100 * 3), QUrl());
    EXPECT_EQ(sound.DurationTicks(), 5000000);
}

}  // namespace

// The application's own resources: the Groups page's list ticks pixel for pixel, the menu's
// check mark, the click sound's format and the icon's sizes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

#include <QByteArray>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QtEndian>

#include <gtest/gtest.h>

#include "resources/app_resources.h"

namespace {

// Bitmap 154 as the Groups page describes it, in image coordinates: a black 14 x 14 box
// outline with its top-left corner at (2, 1) in both images, and in image 0 this tick.
const std::set<std::pair<int, int>>& TickPixels() {
    static const std::set<std::pair<int, int>> pixels = {
        {12, 4}, {11, 5}, {12, 5}, {10, 6}, {11, 6}, {12, 6}, {5, 7},  {9, 7},
        {10, 7}, {11, 7}, {5, 8},  {6, 8},  {8, 8},  {9, 8},  {10, 8}, {5, 9},
        {6, 9},  {7, 9},  {8, 9},  {9, 9},  {6, 10}, {7, 10}, {8, 10}, {7, 11}};
    return pixels;
}

bool OnBoxOutline(int x, int y) {
    const bool inside = x >= 2 && x <= 15 && y >= 1 && y <= 14;
    return inside && (x == 2 || x == 15 || y == 1 || y == 14);
}

uint16_t Word(const QByteArray& bytes, int at) {
    return qFromLittleEndian<uint16_t>(bytes.constData() + at);
}

uint32_t Dword(const QByteArray& bytes, int at) {
    return qFromLittleEndian<uint32_t>(bytes.constData() + at);
}

}  // namespace

TEST(AppResourcesTest, ListTicksArePixelForPixelTheGroupsPagesBoxes) {
    const QImage ticks = ListTicksBitmap().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ticks.size(),
              QSize(2 * app_resources::kListTickWidth, app_resources::kListTickHeight));
    int wrong = 0;
    for (int y = 0; y < ticks.height(); ++y) {
        for (int x = 0; x < ticks.width(); ++x) {
            const int image = x / app_resources::kListTickWidth;
            const int ix = x % app_resources::kListTickWidth;
            const bool black =
                OnBoxOutline(ix, y) || (image == 0 && TickPixels().count({ix, y}) > 0);
            const QRgb expected = black ? qRgb(0, 0, 0) : qRgb(255, 0, 255);
            if ((ticks.pixel(x, y) & 0xFFFFFF) != (expected & 0xFFFFFF)) {
                ++wrong;
                ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(ticks.pixel(0, 0) & 0xFFFFFF, app_resources::kListTicksTransparent);
}

TEST(AppResourcesTest, CheckMarkIsTenByTenBlackOnWhite) {
    const QImage mark = CheckMarkBitmap().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(mark.size(), QSize(10, 10));
    int black = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const QRgb pixel = mark.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(pixel == 0 || pixel == 0xFFFFFF) << x << "," << y;
            black += pixel == 0;
        }
    }
    // A mark, drawn away from the border so it does not touch the entry's text.
    EXPECT_GE(black, 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(mark.pixel(i, 0) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(mark.pixel(i, 9) & 0xFFFFFF, 0xFFFFFFu);
    }
}

TEST(AppResourcesTest, TickIsAShortSixteenBitMonoWaveAt22050Hertz) {
    const QByteArray wave = TickWave();
    ASSERT_GE(wave.size(), 44);
    EXPECT_EQ(wave.left(4), QByteArray("RIFF"));
    EXPECT_EQ(Dword(wave, 4), static_cast<uint32_t>(wave.size() - 8));
    EXPECT_EQ(wave.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(Dword(wave, 16), 16u);
    EXPECT_EQ(Word(wave, 20), 1);  // PCM
    EXPECT_EQ(Word(wave, 22), 1);  // mono
    EXPECT_EQ(Dword(wave, 24), 22050u);
    EXPECT_EQ(Dword(wave, 28), 44100u);
    EXPECT_EQ(Word(wave, 32), 2);
    EXPECT_EQ(Word(wave, 34), 16);
    EXPECT_EQ(wave.mid(36, 4), QByteArray("data"));
    const uint32_t dataSize = Dword(wave, 40);
    EXPECT_EQ(dataSize, static_cast<uint32_t>(wave.size() - 44));
    // "About 3.8 KB".
    EXPECT_GE(wave.size(), 3600);
    EXPECT_LE(wave.size(), 4000);

    // Audible, and starting and ending in silence so it never clicks twice.
    const int samples = static_cast<int>(dataSize / 2);
    int peak = 0;
    for (int i = 0; i < samples; ++i) {
        peak = std::max(peak, std::abs(static_cast<int16_t>(Word(wave, 44 + 2 * i))));
    }
    EXPECT_GT(peak, 8000);
    EXPECT_LT(peak, 32767);
    EXPECT_EQ(static_cast<int16_t>(Word(wave, 44)), 0);
    EXPECT_EQ(static_cast<int16_t>(Word(wave, 44 + 2 * (samples - 1))), 0);
    EXPECT_TRUE(QFile::exists(QString::fromLatin1(app_resources::kTickPath)));
    EXPECT_EQ(TickWaveUrl().scheme(), QStringLiteral("qrc"));
}

TEST(AppResourcesTest, IconComesInEverySizeDrawnForThatSize) {
    const QIcon icon = AppIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : app_resources::kIconSizes) {
        const QImage image(QString::fromLatin1(app_resources::kIconPathPattern).arg(size));
        ASSERT_EQ(image.size(), QSize(size, size)) << size;
        EXPECT_TRUE(image.hasAlphaChannel()) << size;
        // Rounded corners are clear; the middle is solid.
        EXPECT_LT(qAlpha(image.pixel(0, 0)), 128) << size;
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    }
    // The window holds what task bars and switchers ask for, not the largest size.
    const QList<QSize> windowSizes = WindowIcon().availableSizes();
    EXPECT_TRUE(windowSizes.contains(QSize(16, 16)));
    EXPECT_TRUE(windowSizes.contains(QSize(128, 128)));
    EXPECT_FALSE(windowSizes.contains(QSize(256, 256)));
}

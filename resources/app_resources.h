#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QUrl>

// The application's own resources, embedded in every program that links numvex_resources.
// The names follow the resource numbers of the design: icon 138, bitmap 151 (the group menu's
// check mark), bitmap 154 (the Groups page's list ticks) and the wave "TICK".
namespace app_resources {

inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The largest size a window carries (WindowIcon()).
inline constexpr int kWindowIconLargest = 128;
// Icon 138 in each size: ":/icons/numvex_<size>.png".
inline constexpr char kIconPathPattern[] = ":/icons/numvex_%1.png";
// Bitmap 151: 10 x 10, black check on white; only its black pixels are meant to show.
inline constexpr char kCheckMarkPath[] = ":/bitmaps/checkmark.bmp";
// Bitmap 154: two 18 x 16 images side by side (ticked box, empty box) on magenta, which the
// list draws transparent.
inline constexpr char kListTicksPath[] = ":/bitmaps/listticks.bmp";
inline constexpr int kListTickWidth = 18;
inline constexpr int kListTickHeight = 16;
inline constexpr unsigned kListTicksTransparent = 0xFF00FF;
// The click "TICK": 16-bit mono PCM at 22050 samples per second.
inline constexpr char kTickPath[] = ":/sounds/tick.wav";
inline constexpr char kTickUrl[] = "qrc:/sounds/tick.wav";

}  // namespace app_resources

// Registers the embedded resources. Programs linking numvex_resources already have them; the
// call is for code that runs before static initialisation is certain (it may be repeated).
void InitAppResources();

QIcon AppIcon();
// The sizes a window carries for the desktop's task bar and switcher, 16 to 128 pixels: the
// desktop takes larger views from the installed theme icon, and every size a window carries is
// held decoded for as long as the window lives.
QIcon WindowIcon();
QImage CheckMarkBitmap();
QImage ListTicksBitmap();
QByteArray TickWave();
QUrl TickWaveUrl();

#pragma once

#include <cstdint>

// The window's 240 x 296 client area and where each part of it sits, in client pixels: the
// Display panel on top, the band that shows one group below it, the Main keypad at the bottom;
// a tool view covers display and band. Skins are drawn to fit exactly this.
namespace window_layout {

constexpr int kWidth = 240;
constexpr int kHeight = 296;
constexpr int kDisplayTop = 0;
constexpr int kDisplayHeight = 54;
constexpr int kBandTop = kDisplayTop + kDisplayHeight;
constexpr int kBandHeight = 80;
constexpr int kKeypadTop = kBandTop + kBandHeight;
constexpr int kKeypadHeight = kHeight - kKeypadTop;
constexpr int kViewTop = kDisplayTop;
constexpr int kViewHeight = kDisplayHeight + kBandHeight;

// What shows where a panel or a view has no background picture: RGB(140, 140, 140) behind
// panels, RGB(0, 0, 255) behind the tool views (0x00BBGGRR).
constexpr uint32_t kPanelColor = 0x8C8C8C;
constexpr uint32_t kViewColor = 0xFF0000;

}  // namespace window_layout

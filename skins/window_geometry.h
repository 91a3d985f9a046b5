#pragma once

#include <QRect>
#include <QSize>

// Where the application puts things in its 240 x 296 window, as the skins must fit them.
inline constexpr QSize kKeypadSize(240, 162);  // rows 134 to 295
inline constexpr QSize kBandSize(240, 80);     // rows 54 to 133
inline constexpr QSize kDisplaySize(240, 54);  // rows 0 to 53
inline constexpr QSize kViewSize(240, 134);    // the views cover display and band
// The converter views' value rows, edges included; they take clicks before any selector.
inline constexpr QRect kTopRow(48, 54, 190, 38);
inline constexpr QRect kBottomRow(48, 94, 190, 38);

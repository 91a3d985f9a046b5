#pragma once

// The size every page of the options sheet is laid out for, in pixels: about what the six tabs
// above it take, and tall enough for the Customize page's preview band.
inline constexpr int kOptionPageWidth = 420;
inline constexpr int kOptionPageHeight = 250;

#pragma once

class QWidget;

// Puts a top-level dialog centred on anchor (or on the screen without one) and wholly on the
// anchor's screen, title bar included: the calculator's window is small and often sits at a
// screen corner, where plain centring would push a larger dialog off the screen.
void PlaceOnScreenNear(QWidget* dialog, const QWidget* anchor);

#pragma once

#include <QByteArray>

// The key click "TICK": a short, soft tick as a complete wave file (16-bit mono PCM at
// 22050 samples per second, about 3.8 KB). The same bytes on every run.
QByteArray MakeClickWave();

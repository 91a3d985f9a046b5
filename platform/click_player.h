#pragma once

#include <QUrl>

// The audio device's side of the key click, built as the module kClickPlayerModuleFile: the
// audio libraries load when the click sound is started, after the window is on screen.
class CClickPlayer {
public:
    virtual ~CClickPlayer() = default;
    // Starts the click; never blocks.
    virtual void Play() = 0;
};

// The module's one entry point: a player of source on the default audio device; nullptr when
// the system has no audio output.
using ClickPlayerFactory = CClickPlayer* (*)(const QUrl& source);

inline constexpr char kClickPlayerModuleFile[] = "libnumvex_click.so";
inline constexpr char kClickPlayerFactorySymbol[] = "NumvexCreateClickPlayer";

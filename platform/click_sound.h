#pragma once

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QUrl>

class CClickPlayer;

// The key click played asynchronously. The audio back end is brought up by Start(), which the
// application calls when the pointer first reaches its window (only clicked buttons sound), so
// it never delays start-up nor costs memory for a user of the keyboard alone. Play() never
// blocks and skips a click while the previous one still sounds; without an audio device nothing
// is heard, but the timing rule still holds. Before Start nothing is played.
class CClickSound {
public:
    CClickSound();
    ~CClickSound();

    // wave: the click's RIFF bytes (for its length); source: the same wave for the device.
    void Start(const QByteArray& wave, const QUrl& source);
    bool IsStarted() const { return m_started; }
    // Releases the audio back end; the application calls it before its QApplication goes.
    // A later Start brings it up again.
    void Stop();
    // True when a click was due at time now (10 MHz ticks); it went to the device if there is one.
    bool Play(int64_t now);
    // How long one click sounds, from the wave's own header (10 MHz ticks).
    int64_t DurationTicks() const { return m_durationTicks; }
    // The clicks played so far.
    int Clicks() const { return m_clicks; }

private:
    std::unique_ptr<CClickPlayer> m_player;
    bool m_started = false;
    int64_t m_durationTicks = 0;
    int64_t m_lastStart = 0;
    bool m_playedOnce = false;
    int m_clicks = 0;
};

// Plays sound's click now (see CClickSound::Play).
void PlayClick(CClickSound& sound);

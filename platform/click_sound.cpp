#include "platform/click_sound.h"

#include <algorithm>

#include <QByteArray>

#include "platform/click_player.h"
#include "platform/module_loader.h"
#include "platform/tick_clock.h"

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
// A click longer than this is taken as a broken header rather than waited for.
constexpr int64_t kLongestClick = kTicksPerSecond / 2;

uint32_t ReadLittle(const QByteArray& bytes, int at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes.at(at + i));
    }
    return value;
}

// The length of a RIFF wave's "data" chunk at its "fmt " chunk's byte rate.
int64_t WaveDuration(const QByteArray& wave) {
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE") {
        return 0;
    }
    uint32_t byteRate = 0;
    int at = 12;
    while (at + 8 <= wave.size()) {
        const QByteArray id = wave.mid(at, 4);
        const uint32_t size = ReadLittle(wave, at + 4, 4);
        if (id == "fmt " && size >= 12 && at + 20 <= wave.size()) {
            byteRate = ReadLittle(wave, at + 16, 4);
        } else if (id == "data") {
            if (byteRate == 0) {
                return 0;
            }
            return static_cast<int64_t>(size) * kTicksPerSecond / byteRate;
        }
        at += 8 + static_cast<int>(size) + static_cast<int>(size & 1);
    }
    return 0;
}

ClickPlayerFactory PlayerFactory() {
    static const ClickPlayerFactory factory = reinterpret_cast<ClickPlayerFactory>(
        LoadModuleSymbol(kClickPlayerModuleFile, kClickPlayerFactorySymbol));
    return factory;
}

}  // namespace

CClickSound::CClickSound() = default;

CClickSound::~CClickSound() = default;

void CClickSound::Stop() {
    m_player.reset();
    m_started = false;
}

void CClickSound::Start(const QByteArray& wave, const QUrl& source) {
    if (m_started) {
        return;
    }
    m_started = true;
    m_durationTicks = std::min(WaveDuration(wave), kLongestClick);
    // Without the player module or an audio device the clicks are timed but never heard.
    if (const ClickPlayerFactory factory = PlayerFactory()) {
        m_player.reset(factory(source));
    }
}

bool CClickSound::Play(int64_t now) {
    if (!m_started) {
        return false;
    }
    // The device's own playing state is not trusted (it stays set without a device), so the
    // click's length decides.
    if (m_playedOnce && now - m_lastStart < m_durationTicks) {
        return false;
    }
    m_playedOnce = true;
    m_lastStart = now;
    ++m_clicks;
    if (m_player) {
        m_player->Play();
    }
    return true;
}

void PlayClick(CClickSound& sound) {
    sound.Play(TickCount());
}

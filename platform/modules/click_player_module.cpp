// The click player module (libnumvex_click.so): the key click through Qt Multimedia.
#include "platform/click_player.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

namespace {

class CSoundEffectPlayer final : public CClickPlayer {
public:
    explicit CSoundEffectPlayer(const QUrl& source) { m_effect.setSource(source); }
    void Play() override { m_effect.play(); }

private:
    QSoundEffect m_effect;
};

}  // namespace

// The entry point the application looks up; everything else stays inside the module.
extern "C" __attribute__((visibility("default"))) CClickPlayer* NumvexCreateClickPlayer(
    const QUrl& source) {
    if (QMediaDevices::audioOutputs().isEmpty()) {
        return nullptr;
    }
    return new CSoundEffectPlayer(source);
}

#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QImage>
#include <QString>

#include "skins/skin_model.h"

// The files of one skin as they are written: the skin file, the button file and the pictures.
// Compose checks everything the application's readers would trip over (their fixed capacities,
// buttons that do not fit their panel, pictures that are named but not drawn) so a broken
// description fails the build instead of showing messages at start-up.
class SkinWriter {
public:
    explicit SkinWriter(const SkinModel& skin) : m_skin(skin) {}

    bool Compose(QString* error);
    bool WriteTo(const QString& skinsFolder, QString* error) const;

    const QByteArray& SkinFile() const { return m_skinFile; }
    const QByteArray& ButtonFile() const { return m_buttonFile; }
    const QMap<QString, QImage>& Pictures() const { return m_pictures; }
    // Every picture drawn again at twice the size, under the same names; written as
    // "name@2x.png" beside "name.png", where the application looks for them.
    const QMap<QString, QImage>& DoublePictures() const { return m_doublePictures; }
    static QString DoubleName(const QString& file);

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> keys;
    };
    bool BuildSkinSections(QList<Section>* sections, QString* error) const;
    bool BuildButtonSections(QList<Section>* sections, QString* error) const;
    bool CheckPlacement(QString* error) const;
    static bool Serialise(const QList<Section>& sections, int valueLimit, QByteArray* out,
                          QString* error);

    const SkinModel& m_skin;
    QByteArray m_skinFile;
    QByteArray m_buttonFile;
    QMap<QString, QImage> m_pictures;
    QMap<QString, QImage> m_doublePictures;
};

// Capacities of the application's INI reader and of the skin resources.
constexpr int kMaxIniSections = 125;
constexpr int kMaxIniKeys = 82;
constexpr int kMaxIniKeyLength = 39;
constexpr int kMaxIniValueLength = 255;
constexpr int kMaxSkinValueLength = 39;  // skin-file values pass through 40-byte buffers
constexpr int kMaxSavedSkinFile = 9999;  // the reader's Save composes at most this much
constexpr int kMaxReadIniFile = 30000;   // the reader reads this much of a file
constexpr int kMaxSkinPictures = 40;
constexpr int kMaxPanelButtons = 60;

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A skin description: an INI-style text file in UTF-8. Lines starting with ";" or "#" are
// remarks. Keys keep their file order and may repeat (drawing steps are listed that way).
// "Include=<file>" in section [Skin] reads another description first; a section of the including
// file replaces a section of the same name from the included one as a whole.
class DescFile {
public:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };

    bool Load(const QString& path, QString* error);

    const Section* Find(const QString& name) const;
    QString Value(const QString& section, const QString& key, const QString& def = {}) const;
    // Sections whose name starts with prefix, in file order.
    QList<const Section*> WithPrefix(const QString& prefix) const;
    // Every file read, the includes first (for build dependencies).
    const QStringList& Files() const { return m_files; }

private:
    bool LoadInto(const QString& path, int depth, QList<Section>* out, QString* error);

    QList<Section> m_sections;
    QStringList m_files;
};

// Shared value parsing for descriptions. Each returns false on malformed text.
// Exactly count comma-separated integers.
bool ParseIntList(const QString& text, int count, int* out);
// The first count of parts as integers; further parts are the caller's.
bool ParseLeadingInts(const QStringList& parts, int count, int* out);

/*
 * Parses a skin description, with the descriptions it includes, into one list of sections and
 * answers lookups in it. Load empties the earlier result and starts LoadInto at depth 0, which
 * parses a file into a list of its own, recurses for its includes and merges its own sections
 * last. Section and key names are compared without regard to case. After a failed load the lists
 * may still hold what included files had contributed.
 */
#include "skins/desc_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool DescFile::Load(const QString& path, QString* error) {
    m_sections.clear();
    m_files.clear();
    return LoadInto(path, 0, &m_sections, error);
}

bool DescFile::LoadInto(const QString& path, int depth, QList<Section>* out, QString* error) {
    // This limit also ends a file that includes itself. The file given to Load has depth 0, so
    // four levels of includes can follow.
    if (depth > 4) {
        *error = path + ": includes nest too deeply";
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + ": cannot be read";
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QList<Section> own;
    int lineNo = 0;
    for (const QString& raw : lines) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            own.append(Section{line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // The first "=" splits the line, so "a=b=c" gives key a and value b=c. An empty value is
        // accepted, an empty key is not.
        if (eq <= 0 || own.isEmpty()) {
            *error = QStringLiteral("%1:%2: expected a section or key=value").arg(path).arg(lineNo);
            return false;
        }
        own.last().entries.append(Entry{line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }

    // Includes are read before this file's sections are merged in.
    for (const Section& section : own) {
        if (section.name.compare(QLatin1String("Skin"), Qt::CaseInsensitive) != 0) {
            continue;
        }
        for (const Entry& entry : section.entries) {
            if (entry.key.compare(QLatin1String("Include"), Qt::CaseInsensitive) == 0) {
                // A relative name counts from the including file's folder, not from the working
                // directory.
                const QString included = QFileInfo(path).dir().filePath(entry.value);
                if (!LoadInto(included, depth + 1, out, error)) {
                    return false;
                }
            }
        }
    }
    m_files.append(QFileInfo(path).absoluteFilePath());
    for (const Section& section : own) {
        bool replaced = false;
        for (Section& existing : *out) {
            if (existing.name.compare(section.name, Qt::CaseInsensitive) == 0) {
                // The replacement keeps the old section's place in the order. Two sections of one
                // name within a file meet here too, and the later wins.
                existing = section;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out->append(section);
        }
    }
    return true;
}

const DescFile::Section* DescFile::Find(const QString& name) const {
    for (const Section& section : m_sections) {
        if (section.name.compare(name, Qt::CaseInsensitive) == 0) {
            // The pointer goes into m_sections, so it holds only until the next Load.
            return &section;
        }
    }
    return nullptr;
}

QString DescFile::Value(const QString& section, const QString& key, const QString& def) const {
    const Section* found = Find(section);
    if (found == nullptr) {
        return def;
    }
    for (const Entry& entry : found->entries) {
        // Of repeated keys the first counts; a key with an empty value returns that, not def.
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0) {
            return entry.value;
        }
    }
    return def;
}

QList<const DescFile::Section*> DescFile::WithPrefix(const QString& prefix) const {
    QList<const Section*> result;
    for (const Section& section : m_sections) {
        if (section.name.startsWith(prefix, Qt::CaseInsensitive)) {
            result.append(&section);
        }
    }
    return result;
}

bool ParseLeadingInts(const QStringList& parts, int count, int* out) {
    if (parts.size() < count) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        // On failure the numbers before the bad part have already been written to out.
        out[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool ParseIntList(const QString& text, int count, int* out) {
    const QStringList parts = text.split(QLatin1Char(','));
    // Empty parts count, so "1,2," has three and fails for a count of 2.
    return parts.size() == count && ParseLeadingInts(parts, count, out);
}

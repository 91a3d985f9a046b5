/*
 * Turns a loaded skin model into the files of a skin: its pictures at single and double size, the
 * skin file and Button.ini. Compose does the work in memory, drawing the pictures, checking where
 * the buttons lie and building both texts. WriteTo then puts on disk what Compose left in the
 * members, so it should follow a Compose that returned true. The pictures come first because the
 * section builders check file names against them. The checks stop at the first problem and
 * describe it in *error.
 */
#include "skins/skin_writer.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QSaveFile>
#include <QSet>

#include "skins/face_painter.h"
#include "skins/picture_painter.h"
#include "skins/window_geometry.h"

namespace {

// CheckPlacement demands each of these groups and measures its layouts. A new group has to be
// entered here as well to be checked in the same way.
const char* const kGroupSections[] = {
    "Main",   "Default",   "Algebra",         "Trig1",   "Trig2",   "BaseConversions",
    "Memory", "Constants", "StatsConversion", "Custom1", "Custom2", "Custom3"};
// The sections whose "...Location" keys place single buttons outside the group layouts.
const char* const kViewSections[] = {"Display", "UnitConverter", "Currency", "TipCalculator"};

// Accepts printable characters from space to "~". This keeps line ends out of names and values,
// where they would break the file's lines, and makes toLatin1() lossless. An empty text passes, so
// Serialise tests values for that separately.
bool IsAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
            return false;
        }
    }
    return true;
}

// Also used for sizes, which the button file writes in the same "x,y" form.
QString Point(const QPoint& p) {
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

// Cells of a layout, or an error naming the first that leaves the panel or covers another.
bool CheckCells(const QString& what, const QList<QPoint>& points, QSize cell, QSize panel,
                QString* error) {
    QList<QRect> placed;
    for (int i = 0; i < points.size(); ++i) {
        // A QRect includes its last pixel: a cell 40 wide at x = 200 covers 200 to 239 and fits a
        // panel of 240, while at 201 it does not. Cells that merely touch do not intersect.
        const QRect rect(points[i], cell);
        if (!QRect(QPoint(0, 0), panel).contains(rect)) {
            *error = QStringLiteral("%1: button %2 leaves its panel").arg(what).arg(i + 1);
            return false;
        }
        for (const QRect& other : placed) {
            if (other.intersects(rect)) {
                *error = QStringLiteral("%1: button %2 covers another").arg(what).arg(i + 1);
                return false;
            }
        }
        placed.append(rect);
    }
    return true;
}

}  // namespace

QString SkinWriter::DoubleName(const QString& file) {
    const int dot = static_cast<int>(file.lastIndexOf(QLatin1Char('.')));
    return dot > 0 ? file.left(dot) + QStringLiteral("@2x") + file.mid(dot)
                   : file + QStringLiteral("@2x");
}

// Returns true only when pictures and both files are complete and within the limits. After a
// failure the members may hold part of the result.
bool SkinWriter::Compose(QString* error) {
    // Without this a second call would keep pictures under names the model no longer uses.
    m_pictures.clear();
    m_doublePictures.clear();
    // Both passes use the same file names as keys. WriteTo relies on that to find the double-size
    // partner of a picture.
    for (const int scale : {1, 2}) {
        QMap<QString, QImage>& pictures = scale == 1 ? m_pictures : m_doublePictures;
        const FacePainter faces(m_skin, scale);
        pictures.insert(m_skin.keysLarge, faces.Keys(false));
        pictures.insert(m_skin.keysSmall, faces.Keys(true));
        for (int strip = 0; strip < m_skin.labelStrips.size(); ++strip) {
            for (const bool small : {false, true}) {
                QImage labels;
                if (!faces.Labels(small, strip, &labels, error)) {
                    return false;
                }
                pictures.insert(m_skin.LabelFile(small, strip), labels);
            }
        }
        for (const PictureDef& picture : m_skin.pictures) {
            QImage image;
            if (!PaintPicture(picture, m_skin, &image, error, scale)) {
                return false;
            }
            pictures.insert(picture.file, image);
        }
    }
    // Counting one map is enough, since the double-size pictures share its names.
    if (m_pictures.size() > kMaxSkinPictures) {
        *error = QStringLiteral("more than %1 pictures").arg(kMaxSkinPictures);
        return false;
    }
    if (!CheckPlacement(error)) {
        return false;
    }

    QList<Section> skinSections;
    QList<Section> buttonSections;
    // The order counts: each builder fills the list that Serialise turns into bytes, and the first
    // failure skips the rest. The two files have different limits for the length of a value.
    if (!BuildSkinSections(&skinSections, error) || !BuildButtonSections(&buttonSections, error) ||
        !Serialise(skinSections, kMaxSkinValueLength, &m_skinFile, error) ||
        !Serialise(buttonSections, kMaxIniValueLength, &m_buttonFile, error)) {
        return false;
    }
    // The limits on file size are in bytes, so they can be tested only once the text exists.
    if (m_skinFile.size() > kMaxSavedSkinFile) {
        *error = QStringLiteral("the skin file has %1 bytes; the application saves at most %2")
                     .arg(m_skinFile.size())
                     .arg(kMaxSavedSkinFile);
        return false;
    }
    if (m_buttonFile.size() > kMaxReadIniFile) {
        *error = QStringLiteral("the button file has %1 bytes; the application reads %2")
                     .arg(m_buttonFile.size())
                     .arg(kMaxReadIniFile);
        return false;
    }
    return true;
}

// Checks three things in turn: that each group's layouts fit their panel, that single buttons sit
// where their view has room, and that no button is left unused.
bool SkinWriter::CheckPlacement(QString* error) const {
    for (const char* name : kGroupSections) {
        const GroupDef* group = m_skin.FindGroup(QLatin1String(name));
        if (group == nullptr) {
            *error = QStringLiteral("no [Group.%1]").arg(QLatin1String(name));
            return false;
        }
        const bool keypad = group->section == QLatin1String("Main");
        int widest = 0;
        // The alternates are measured along with the group's own layout, because the group may be
        // switched to them. Each name must exist among the locations, as the pointer found for it
        // is used directly.
        const QStringList layouts = QStringList(group->alternates) << group->location;
        for (const QString& layout : layouts) {
            const LocationDef* location = m_skin.FindLocation(layout);
            const int count = static_cast<int>(location->points.size());
            widest = std::max(widest, count);
            // The keypad may have no layout but its own, so any other name among its alternates is
            // refused.
            if (count > kMaxPanelButtons || (keypad && layout != group->location)) {
                *error = QStringLiteral("%1: layout %2 not usable").arg(group->section, layout);
                return false;
            }
            // The panel picks its size from the count; the keypad is always Large.
            const bool small = !keypad && count >= 12;
            const QString what = group->section + QLatin1Char('/') + layout;
            if (!CheckCells(what, location->points, small ? m_skin.smallCell : m_skin.largeCell,
                            keypad ? kKeypadSize : kBandSize, error)) {
                return false;
            }
        }
        // Every position of every layout needs its key, or the Customize page cannot edit it.
        if (group->buttons.size() != widest) {
            *error = QStringLiteral("%1 lists %2 buttons for %3 positions")
                         .arg(group->section)
                         .arg(group->buttons.size())
                         .arg(widest);
            return false;
        }
    }

    // Names are gathered in lower case, so a button counts as used even if a group spells it with
    // other capitals.
    QSet<QString> used;
    for (const GroupDef& group : m_skin.groups) {
        for (const QString& button : group.buttons) {
            used.insert(button.toLower());
        }
    }
    for (const char* name : kViewSections) {
        const DescFile::Section* section = m_skin.FindSkinSection(QLatin1String(name));
        if (section == nullptr) {
            *error = QStringLiteral("no [Skin.%1]").arg(QLatin1String(name));
            return false;
        }
        const QSize panel = section->name == QLatin1String("Display") ? kDisplaySize : kViewSize;
        // These two views show a value in the top and the bottom row, so their buttons must keep
        // clear of both.
        const bool rows = section->name == QLatin1String("UnitConverter") ||
                          section->name == QLatin1String("Currency");
        for (const DescFile::Entry& entry : section->entries) {
            if (!entry.key.endsWith(QLatin1String("Location"))) {
                continue;
            }
            int v[2];
            if (!ParseIntList(entry.value, 2, v)) {
                *error = QStringLiteral("[%1] %2: not a point").arg(section->name, entry.key);
                return false;
            }
            const QString buttonKey = entry.key.left(entry.key.size() - 8);
            // The lambda runs at once and fetches the button's name from the same section: for
            // "BtnMenuLocation" it reads "BtnMenu". Resolve then replaces a "$Name". A missing key
            // leaves the name empty.
            const QString button = m_skin.Resolve([&]() {
                for (const DescFile::Entry& e : section->entries) {
                    if (e.key == buttonKey) {
                        return e.value;
                    }
                }
                return QString();
            }());
            if (m_skin.FindButton(button) == nullptr) {
                *error = QStringLiteral("[%1] %2 names no button").arg(section->name, buttonKey);
                return false;
            }
            used.insert(button.toLower());
            // Buttons placed this way are measured as large cells, the size the preview draws them
            // in as well.
            const QRect cell(QPoint(v[0], v[1]), m_skin.largeCell);
            if (!QRect(QPoint(0, 0), panel).contains(cell) ||
                (rows && (cell.intersects(kTopRow) || cell.intersects(kBottomRow)))) {
                *error = QStringLiteral("[%1] %2 is out of place").arg(section->name, entry.key);
                return false;
            }
        }
    }
    // Runs last, when both the groups and the views have added their names to the set.
    for (const ButtonDef& button : m_skin.buttons) {
        if (!used.contains(button.section.toLower())) {
            *error = QStringLiteral("button %1 is used nowhere").arg(button.section);
            return false;
        }
    }
    return true;
}

// Appends the skin's own sections, then the groups, then the layouts, and Serialise keeps that
// order in the file.
bool SkinWriter::BuildSkinSections(QList<Section>* sections, QString* error) const {
    for (const DescFile::Section& source : m_skin.skinSections) {
        Section section{source.name, {}};
        for (const DescFile::Entry& entry : source.entries) {
            section.keys.append({entry.key, entry.value});
        }
        sections->append(section);
    }
    for (const GroupDef& group : m_skin.groups) {
        // A group becomes its layout's name followed by Btn1, Btn2 and so on. Button n goes with
        // Coord n of that layout, so both lists count from 1 in the same order.
        Section section{group.section, {{QStringLiteral("Location"), group.location}}};
        for (int i = 0; i < group.buttons.size(); ++i) {
            section.keys.append({QStringLiteral("Btn%1").arg(i + 1), group.buttons[i]});
        }
        sections->append(section);
    }
    for (const LocationDef& location : m_skin.locations) {
        Section section{
            location.name,
            {{QStringLiteral("NumberOfButtons"), QString::number(location.points.size())}}};
        // A layout with the points (5,3) and (53,3) gives NumberOfButtons=2, Coord1=5,3 and
        // Coord2=53,3.
        for (int i = 0; i < location.points.size(); ++i) {
            section.keys.append({QStringLiteral("Coord%1").arg(i + 1), Point(location.points[i])});
        }
        sections->append(section);
    }
    // Pictures the skin file names must be among those drawn.
    for (const Section& section : *sections) {
        if (section.name != QLatin1String("Init")) {
            continue;
        }
        for (const auto& key : section.keys) {
            // Button is the one key of [Init] that names no picture. Its value is fixed because
            // WriteTo stores the button file under that very name.
            if (key.first == QLatin1String("Button")) {
                if (key.second != QLatin1String("Button.ini")) {
                    *error = QStringLiteral("[Init] Button must name Button.ini");
                    return false;
                }
            } else if (!m_pictures.contains(key.second)) {
                *error = QStringLiteral("[Init] %1 names an undrawn picture").arg(key.first);
                return false;
            }
        }
    }
    return true;
}

// Writes the common cell and label sizes to [Init], then a section for each button, which repeats
// the picture names in both sizes.
bool SkinWriter::BuildButtonSections(QList<Section>* sections, QString* error) const {
    Section init{QStringLiteral("Init"),
                 {{QStringLiteral("BtnDimensionSmall"),
                   Point(QPoint(m_skin.smallCell.width(), m_skin.smallCell.height()))},
                  {QStringLiteral("BtnDimensionLarge"),
                   Point(QPoint(m_skin.largeCell.width(), m_skin.largeCell.height()))},
                  {QStringLiteral("FntDimensionSmall"),
                   Point(QPoint(m_skin.smallLabel.width(), m_skin.smallLabel.height()))},
                  {QStringLiteral("FntDimensionLarge"),
                   Point(QPoint(m_skin.largeLabel.width(), m_skin.largeLabel.height()))},
                  {QStringLiteral("FntOffSetSmall"), Point(m_skin.smallLabelOffset)},
                  {QStringLiteral("FntOffSetLarge"), Point(m_skin.largeLabelOffset)}}};
    sections->append(init);
    for (const ButtonDef& button : m_skin.buttons) {
        // FontStyle is the label's column within its strip, not a number for the whole skin. It
        // therefore means something only together with the FontImage files of the same button.
        Section section{
            button.section,
            {{QStringLiteral("BtnType"), QString::number(button.type)},
             {QStringLiteral("BtnId"), QString::number(button.id)},
             {QStringLiteral("BtnStyle"), QString::number(button.style)},
             {QStringLiteral("FontStyle"), QString::number(button.column)},
             {QStringLiteral("BtnImageSmall"), m_skin.keysSmall},
             {QStringLiteral("BtnImageLarge"), m_skin.keysLarge},
             {QStringLiteral("FontImageSmall"), m_skin.LabelFile(true, button.strip)},
             {QStringLiteral("FontImageLarge"), m_skin.LabelFile(false, button.strip)}}};
        // Extra keys go after the standard ones. Section names are compared without regard to
        // case, and if several match, the keys of all are added in their order.
        for (const DescFile::Section& extra : m_skin.buttonExtras) {
            if (extra.name.compare(button.section, Qt::CaseInsensitive) != 0) {
                continue;
            }
            for (const DescFile::Entry& entry : extra.entries) {
                if (entry.key == QLatin1String("Background") && !m_pictures.contains(entry.value)) {
                    *error = QStringLiteral("[%1] Background names an undrawn picture")
                                 .arg(button.section);
                    return false;
                }
                section.keys.append({entry.key, entry.value});
            }
        }
        sections->append(section);
    }
    return true;
}

// Turns the sections into the bytes of an .ini file and refuses whatever exceeds the reader's
// limits. On failure *out may hold the sections written up to then.
bool SkinWriter::Serialise(const QList<Section>& sections, int valueLimit, QByteArray* out,
                           QString* error) {
    if (sections.size() > kMaxIniSections) {
        *error = QStringLiteral("%1 sections; the reader keeps %2")
                     .arg(sections.size())
                     .arg(kMaxIniSections);
        return false;
    }
    // The layout the application's reader writes back: CR LF, no blanks around "=", one empty
    // line after each section, so a skin file saved unchanged stays byte for byte the same.
    out->clear();
    QSet<QString> names;
    for (const Section& section : sections) {
        // Names that differ only in case count as repeated, so [Main] and [main] cannot both be
        // written. This also catches a button, group or layout that takes a name already used in
        // the same file.
        if (names.contains(section.name.toLower()) || !IsAscii(section.name) ||
            section.name.size() > kMaxIniValueLength) {
            *error = QStringLiteral("section [%1] repeated or unusable").arg(section.name);
            return false;
        }
        names.insert(section.name.toLower());
        if (section.keys.size() > kMaxIniKeys) {
            *error =
                QStringLiteral("[%1] has more than %2 keys").arg(section.name).arg(kMaxIniKeys);
            return false;
        }
        out->append("[" + section.name.toLatin1() + "]\r\n");
        for (const auto& key : section.keys) {
            // An empty value is an error here, so a key without a value has to be left out of the
            // description.
            if (key.first.size() > kMaxIniKeyLength || key.second.size() > valueLimit ||
                !IsAscii(key.first) || !IsAscii(key.second) || key.second.isEmpty()) {
                *error = QStringLiteral("[%1] %2=%3 is unusable")
                             .arg(section.name, key.first, key.second);
                return false;
            }
            out->append(key.first.toLatin1() + "=" + key.second.toLatin1() + "\r\n");
        }
        out->append("\r\n");
    }
    return true;
}

// Writes <name>.ini into the skins folder and the rest into <name>/ beneath it. The first failure
// ends the work, and files written before it stay.
bool SkinWriter::WriteTo(const QString& skinsFolder, QString* error) const {
    const QDir skins(skinsFolder);
    const QString folder = skins.filePath(m_skin.name);
    if (!QDir().mkpath(folder)) {
        *error = folder + QStringLiteral(": cannot be created");
        return false;
    }
    auto write = [error](const QString& path, const QByteArray& bytes) {
        // QSaveFile writes to a temporary file and replaces the real one on commit, so a failed
        // write leaves the earlier file whole.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit()) {
            *error = path + QStringLiteral(": cannot be written");
            return false;
        }
        return true;
    };
    if (!write(skins.filePath(m_skin.name + QStringLiteral(".ini")), m_skinFile) ||
        !write(QDir(folder).filePath(QStringLiteral("Button.ini")), m_buttonFile)) {
        return false;
    }
    for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it) {
        const QString path = QDir(folder).filePath(it.key());
        const QString doublePath = QDir(folder).filePath(DoubleName(it.key()));
        // A picture without a double-size partner gives a null image here. Saving that fails, so
        // the gap is reported as an error.
        if (!it.value().save(path, "PNG") ||
            !m_doublePictures.value(it.key()).save(doublePath, "PNG")) {
            *error = path + QStringLiteral(": cannot be written");
            return false;
        }
    }
    // A picture an earlier description drew and this one does not would be installed with it.
    QSet<QString> written;
    // Both names of each picture are listed, or the clean-up below would delete the double-size
    // files just written.
    for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it) {
        written.insert(it.key());
        written.insert(DoubleName(it.key()));
    }
    // Comes after all saving, so a failed save removes nothing. Any other PNG in the folder goes,
    // including one put there by hand; files of other types stay.
    const QStringList present = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files);
    for (const QString& name : present) {
        if (!written.contains(name) && !QFile::remove(QDir(folder).filePath(name))) {
            *error = QDir(folder).filePath(name) + QStringLiteral(": cannot be removed");
            return false;
        }
    }
    return true;
}

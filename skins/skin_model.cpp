/*
 * Turns a parsed description into the lists the painters and writers work from, checking
 * references between sections on the way. Load is the entry point and its order matters: palette
 * and skin values come first because Color and Resolve read them, cell sizes before faces, faces
 * before buttons, buttons before the groups that name them. When all lists are complete, the
 * buttons are dealt out to label strips. Loading stops at the first error with a message, leaving
 * the lists filled so far. The Find methods look names up without regard to case and return
 * pointers into these lists.
 */
#include "skins/skin_model.h"

#include <QRegularExpression>

namespace {

// Both numbers must be above zero; on failure the target keeps its old value, which lets
// LoadPictures recognise a picture whose Size never came.
bool ParseSize(const QString& text, QSize* out) {
    int v[2];
    if (!ParseIntList(text, 2, v) || v[0] <= 0 || v[1] <= 0) {
        return false;
    }
    *out = QSize(v[0], v[1]);
    return true;
}

// Unlike a size, a point may hold zeros.
bool ParsePoint(const QString& text, QPoint* out) {
    int v[2];
    if (!ParseIntList(text, 2, v)) {
        return false;
    }
    *out = QPoint(v[0], v[1]);
    return true;
}

// "13" or "13 bold".
bool ParseFont(const QString& text, LabelFont* out) {
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2) {
        return false;
    }
    bool ok = false;
    out->pixelSize = parts[0].toInt(&ok);
    out->bold = parts.size() == 2 && parts[1] == QLatin1String("bold");
    // The size must be at least 5, and a second word is accepted only when it is "bold": "13" and
    // "13 bold" pass, "13 italic" and "4" do not.
    return ok && out->pixelSize > 4 && (parts.size() == 1 || out->bold);
}

QString Fail(QString* error, const QString& text) {
    *error = text;
    return {};
}

}  // namespace

// Meant for a freshly made model: the lists are appended to, not cleared, so a second call would
// add to what the first one loaded.
bool SkinModel::Load(const DescFile& desc, QString* error) {
    const DescFile::Section* skin = desc.Find(QStringLiteral("Skin"));
    if (skin == nullptr) {
        *error = QStringLiteral("no [Skin] section");
        return false;
    }
    for (const DescFile::Entry& entry : skin->entries) {
        // Kept as a whole, not just the two read below, because Resolve can put any of these
        // values in place of a $ name.
        m_skinValues.insert(entry.key, entry.value);
    }
    name = m_skinValues.value(QStringLiteral("Name"));
    labelFamily = m_skinValues.value(QStringLiteral("LabelFont"), QStringLiteral("DejaVu Sans"));
    if (name.isEmpty()) {
        *error = QStringLiteral("[Skin] has no Name");
        return false;
    }

    // The palette is optional. Its entries are read directly as colours, so one entry cannot refer
    // to another.
    if (const DescFile::Section* colorSection = desc.Find(QStringLiteral("Colors"))) {
        for (const DescFile::Entry& entry : colorSection->entries) {
            const QColor color = QColor::fromString(entry.value);
            if (!color.isValid()) {
                *error = QStringLiteral("[Colors] %1: not a colour").arg(entry.key);
                return false;
            }
            colors.insert(entry.key, color);
        }
    }

    const QString geometry = QStringLiteral("Geometry");
    // These sizes have no defaults: the first value that is missing or malformed fails the load.
    if (!ParseSize(desc.Value(geometry, QStringLiteral("LargeButton")), &largeCell) ||
        !ParseSize(desc.Value(geometry, QStringLiteral("SmallButton")), &smallCell) ||
        !ParseSize(desc.Value(geometry, QStringLiteral("LargeLabel")), &largeLabel) ||
        !ParseSize(desc.Value(geometry, QStringLiteral("SmallLabel")), &smallLabel) ||
        !ParsePoint(desc.Value(geometry, QStringLiteral("LargeLabelOffset")), &largeLabelOffset) ||
        !ParsePoint(desc.Value(geometry, QStringLiteral("SmallLabelOffset")), &smallLabelOffset)) {
        *error = QStringLiteral("[Geometry] needs Large/Small Button, Label and LabelOffset");
        return false;
    }
    // The pressed label moves one pixel down and must stay inside its button.
    if (largeLabelOffset.x() + largeLabel.width() > largeCell.width() ||
        largeLabelOffset.y() + largeLabel.height() + 1 > largeCell.height() ||
        smallLabelOffset.x() + smallLabel.width() > smallCell.width() ||
        smallLabelOffset.y() + smallLabel.height() + 1 > smallCell.height()) {
        *error = QStringLiteral("[Geometry] a label cell does not fit inside its button");
        return false;
    }

    const QString files = QStringLiteral("Files");
    // The two label names are only patterns: LabelFile puts the strip's name into them.
    keysLarge = desc.Value(files, QStringLiteral("KeysLarge"), QStringLiteral("keys_l.png"));
    keysSmall = desc.Value(files, QStringLiteral("KeysSmall"), QStringLiteral("keys_s.png"));
    labelsLarge = desc.Value(files, QStringLiteral("LabelsLarge"), QStringLiteral("text_l.png"));
    labelsSmall = desc.Value(files, QStringLiteral("LabelsSmall"), QStringLiteral("text_s.png"));

    // Evaluated left to right and stopped at the first failure, so each loader can rely on the
    // lists of those before it.
    if (!LoadFaces(desc, error) || !LoadButtons(desc, error) || !LoadLayouts(desc, error) ||
        !LoadPictures(desc, error)) {
        return false;
    }
    // Needs the final buttons and groups: strips are recorded by list position and follow group
    // order.
    AssignLabelStrips();
    return true;
}

void SkinModel::AssignLabelStrips() {
    // A button's labels go with the first group, in the description's order, that shows it;
    // buttons no group shows share a last strip.
    labelStrips.clear();
    // Runs parallel to the button list, by index, so that each button gets exactly one strip and
    // column even when several groups show it.
    QList<bool> placed(buttons.size(), false);
    const auto place = [&](const QStringList& names, const QString& stripName) {
        // The number this strip will have once its name is appended. If no button is placed,
        // nothing is appended and the next call uses the same number, so strip numbers have no
        // gaps.
        const int strip = static_cast<int>(labelStrips.size());
        int column = 0;
        for (const QString& name : names) {
            const ButtonDef* found = FindButton(name);
            if (found == nullptr) {
                continue;
            }
            // FindButton returns a read-only pointer into the list; its distance from the start is
            // the index needed to write to the button.
            const auto index = static_cast<int>(found - buttons.constData());
            if (placed[index]) {
                continue;
            }
            placed[index] = true;
            buttons[index].strip = strip;
            // Columns count only buttons placed here. If the first group shows A, B and C, and the
            // second C and D, then C keeps strip 0, column 2, and D gets strip 1, column 0.
            buttons[index].column = column++;
        }
        if (column > 0) {
            labelStrips.append(stripName);
        }
    };
    for (const GroupDef& group : groups) {
        // The lower-case name ends up in the label file's name.
        place(group.buttons, group.section.toLower());
    }
    QStringList rest;
    for (int i = 0; i < buttons.size(); ++i) {
        if (!placed[i]) {
            rest.append(buttons[i].section);
        }
    }
    place(rest, QStringLiteral("more"));
}

QString SkinModel::LabelFile(bool small, int strip) const {
    const QString& file = small ? labelsSmall : labelsLarge;
    const QString part = QLatin1Char('_') + labelStrips.value(strip);
    // The strip's name goes before the extension: "text_l.png" with strip "more" becomes
    // "text_l_more.png". A name without a dot, or with only a leading one, gets it at the end.
    const auto dot = file.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? file.left(dot) + part + file.mid(dot) : file + part;
}

// Builds the face list in the sequence given by Order. That sequence matters afterwards, because a
// button stores its face as an index into this list.
bool SkinModel::LoadFaces(const DescFile& desc, QString* error) {
    const QStringList order =
        desc.Value(QStringLiteral("Faces"), QStringLiteral("Order")).split(QLatin1Char(','));
    for (const QString& rawName : order) {
        const QString faceName = rawName.trimmed();
        const QString section = QStringLiteral("Face.") + faceName;
        if (desc.Find(section) == nullptr) {
            *error = QStringLiteral("face style %1 has no [%2]").arg(faceName, section);
            return false;
        }
        FaceStyle face;
        face.name = faceName;
        // An optional colour that is absent leaves its field untouched, but one that is written
        // must be valid. Values may be palette names, which is why the palette is loaded earlier.
        auto color = [&](const char* key, bool required, QColor* out) {
            const QString value = desc.Value(section, QLatin1String(key));
            if (value.isEmpty() && !required) {
                return true;
            }
            *out = Color(value);
            if (!out->isValid()) {
                Fail(error, QStringLiteral("[%1] %2: not a colour").arg(section, key));
                return false;
            }
            return true;
        };
        if (!color("On", true, &face.on) || !color("Fill", true, &face.fill) ||
            !color("PressedFill", true, &face.pressedFill) ||
            !color("Border", false, &face.border) ||
            !color("PressedBorder", false, &face.pressedBorder) ||
            !color("Shadow", false, &face.shadow) || !color("Text", true, &face.text)) {
            return false;
        }
        face.radius = desc.Value(section, QStringLiteral("Radius"), QStringLiteral("4")).toInt();
        // Falls back to this face's large radius, not to the general default: Radius 6 without
        // SmallRadius gives 6 for both sizes.
        face.smallRadius =
            desc.Value(section, QStringLiteral("SmallRadius"), QString::number(face.radius))
                .toInt();
        if (!ParseFont(desc.Value(section, QStringLiteral("LargeFont")), &face.largeFont) ||
            !ParseFont(desc.Value(section, QStringLiteral("SmallFont")), &face.smallFont)) {
            *error = QStringLiteral("[%1] needs LargeFont and SmallFont").arg(section);
            return false;
        }
        // Without a rectangle of its own, a face fills the whole cell.
        face.largeFace = QRect(QPoint(0, 0), largeCell);
        face.smallFace = QRect(QPoint(0, 0), smallCell);
        int r[4];
        const QString largeRect = desc.Value(section, QStringLiteral("LargeRect"));
        if (!largeRect.isEmpty()) {
            if (!ParseIntList(largeRect, 4, r)) {
                *error = QStringLiteral("[%1] LargeRect: x,y,w,h").arg(section);
                return false;
            }
            face.largeFace = QRect(r[0], r[1], r[2], r[3]);
        }
        const QString smallRect = desc.Value(section, QStringLiteral("SmallRect"));
        if (!smallRect.isEmpty()) {
            if (!ParseIntList(smallRect, 4, r)) {
                *error = QStringLiteral("[%1] SmallRect: x,y,w,h").arg(section);
                return false;
            }
            face.smallFace = QRect(r[0], r[1], r[2], r[3]);
        }
        // A face may touch the cell's edges but not cross them. In a cell 40 wide, x 2 with width
        // 38 still fits; width 39 does not.
        if (!QRect(QPoint(0, 0), largeCell).contains(face.largeFace) ||
            !QRect(QPoint(0, 0), smallCell).contains(face.smallFace)) {
            *error = QStringLiteral("[%1] face rectangle outside its cell").arg(section);
            return false;
        }
        faces.append(face);
    }
    return true;
}

// Reads the buttons in description order, then the extra sections that belong to them. Faces must
// already be loaded, since each button's face name is turned into an index here.
bool SkinModel::LoadButtons(const DescFile& desc, QString* error) {
    const DescFile::Section* section = desc.Find(QStringLiteral("Buttons"));
    if (section == nullptr) {
        *error = QStringLiteral("no [Buttons] section");
        return false;
    }
    for (const DescFile::Entry& entry : section->entries) {
        // type, id, face style, label (the label may itself hold commas)
        const QStringList parts = entry.value.split(QLatin1Char(','));
        bool typeOk = false;
        bool idOk = false;
        ButtonDef button;
        button.section = entry.key;
        if (parts.size() >= 4) {
            button.type = parts[0].trimmed().toInt(&typeOk);
            button.id = parts[1].trimmed().toInt(&idOk);
        }
        // With fewer than four parts neither flag was set, so this one test covers short entries
        // as well as bad numbers.
        if (!typeOk || !idOk) {
            *error = QStringLiteral("[Buttons] %1: expected type, id, face, label").arg(entry.key);
            return false;
        }
        const QString faceName = parts[2].trimmed();
        // Stays -1 when no face has this name, which is the unknown-face error below. Face names
        // are compared with case, unlike button names.
        button.style = -1;
        for (int i = 0; i < faces.size(); ++i) {
            if (faces[i].name == faceName) {
                button.style = i;
            }
        }
        if (button.style < 0) {
            *error = QStringLiteral("[Buttons] %1: unknown face %2").arg(entry.key, faceName);
            return false;
        }
        // Puts back the commas the split removed: "1, 20, digit, f(x,y)" gives the label "f(x,y)".
        button.label = parts.mid(3).join(QLatin1Char(',')).trimmed();
        // Checked before the button is added, or it would find itself. Names that differ only in
        // case count as the same button.
        if (FindButton(button.section) != nullptr) {
            *error = QStringLiteral("[Buttons] %1 listed twice").arg(entry.key);
            return false;
        }
        buttons.append(button);
    }
    for (const DescFile::Section* extra : desc.WithPrefix(QStringLiteral("ButtonFile."))) {
        DescFile::Section copy = *extra;
        // Cuts off the 11 characters of "ButtonFile." so that the copy carries the button's own
        // name.
        copy.name = extra->name.mid(11);
        if (FindButton(copy.name) == nullptr) {
            *error = QStringLiteral("[%1] names no button").arg(extra->name);
            return false;
        }
        // Values are stored as written; LoadLayouts replaces their $ names later.
        buttonExtras.append(copy);
    }
    return true;
}

bool SkinModel::LoadLayouts(const DescFile& desc, QString* error) {
    // name = x,y, step x, step y, columns, count: a grid filled row by row.
    if (const DescFile::Section* section = desc.Find(QStringLiteral("Locations"))) {
        for (const DescFile::Entry& entry : section->entries) {
            int v[6];
            // The column count divides below, so it has to be above zero.
            if (!ParseIntList(entry.value, 6, v) || v[4] <= 0 || v[5] <= 0) {
                *error = QStringLiteral("[Locations] %1: x,y,dx,dy,columns,count").arg(entry.key);
                return false;
            }
            LocationDef location{entry.key, {}};
            for (int i = 0; i < v[5]; ++i) {
                // The remainder picks the column and the quotient the row. For "10,20,30,25,4,6"
                // point 5 is in column 1 of row 1, at 40,45.
                location.points.append(QPoint(v[0] + (i % v[4]) * v[2], v[1] + (i / v[4]) * v[3]));
            }
            locations.append(location);
        }
    }
    // Collects all entries of a group before checking any name, so their order within the section
    // does not matter.
    for (const DescFile::Section* section : desc.WithPrefix(QStringLiteral("Group."))) {
        GroupDef group;
        group.section = section->name.mid(6);
        for (const DescFile::Entry& entry : section->entries) {
            if (entry.key == QLatin1String("Location")) {
                group.location = entry.value;
            } else if (entry.key == QLatin1String("Alternates")) {
                for (const QString& name : entry.value.split(QLatin1Char(','))) {
                    group.alternates.append(name.trimmed());
                }
            } else if (entry.key == QLatin1String("Row")) {
                // Several Row entries add to one list, so the breaks between rows are not kept,
                // only the order of the buttons.
                for (const QString& name : entry.value.split(QLatin1Char(','))) {
                    group.buttons.append(name.trimmed());
                }
            }
        }
        for (const QString& button : group.buttons) {
            if (FindButton(button) == nullptr) {
                *error = QStringLiteral("[%1] names unknown button %2").arg(section->name, button);
                return false;
            }
        }
        // The main location goes through the same check as the alternates.
        const QStringList layouts = QStringList(group.alternates) << group.location;
        for (const QString& location : layouts) {
            if (FindLocation(location) == nullptr) {
                *error =
                    QStringLiteral("[%1] names unknown layout %2").arg(section->name, location);
                return false;
            }
        }
        groups.append(group);
    }
    for (const DescFile::Section* section : desc.WithPrefix(QStringLiteral("Skin."))) {
        DescFile::Section copy;
        copy.name = section->name.mid(5);
        for (const DescFile::Entry& entry : section->entries) {
            copy.entries.append(DescFile::Entry{entry.key, Resolve(entry.value)});
            // Resolve stops at a name it does not know and leaves its $ in place, so a $ left over
            // here marks the failure.
            if (copy.entries.last().value.contains(QLatin1Char('$'))) {
                *error = QStringLiteral("[%1] %2: unknown $ name").arg(section->name, entry.key);
                return false;
            }
        }
        skinSections.append(copy);
    }
    // These were copied by LoadButtons, so their values are replaced in place.
    for (DescFile::Section& section : buttonExtras) {
        for (DescFile::Entry& entry : section.entries) {
            entry.value = Resolve(entry.value);
        }
    }
    return true;
}

// Keeps the drawing steps unparsed and in order; PaintPicture checks them when it draws.
bool SkinModel::LoadPictures(const DescFile& desc, QString* error) {
    for (const DescFile::Section* section : desc.WithPrefix(QStringLiteral("Picture."))) {
        PictureDef picture;
        picture.file = section->name.mid(8);
        for (const DescFile::Entry& entry : section->entries) {
            // Size is taken out of the steps, so it may stand anywhere in the section and never
            // reaches the painter as a step.
            if (entry.key == QLatin1String("Size")) {
                if (!ParseSize(entry.value, &picture.size)) {
                    *error = QStringLiteral("[%1] Size: w,h").arg(section->name);
                    return false;
                }
            } else {
                picture.steps.append(entry);
            }
        }
        // A default QSize is invalid, so this catches a section without a Size entry.
        if (!picture.size.isValid()) {
            *error = QStringLiteral("[%1] has no Size").arg(section->name);
            return false;
        }
        pictures.append(picture);
    }
    return true;
}

// The pointer leads into the button list and must not be kept across an append. Null means no such
// button, which callers use both to reject unknown names and to detect duplicates.
const ButtonDef* SkinModel::FindButton(const QString& section) const {
    for (const ButtonDef& button : buttons) {
        if (button.section.compare(section, Qt::CaseInsensitive) == 0) {
            return &button;
        }
    }
    return nullptr;
}

const LocationDef* SkinModel::FindLocation(const QString& locationName) const {
    for (const LocationDef& location : locations) {
        if (location.name.compare(locationName, Qt::CaseInsensitive) == 0) {
            return &location;
        }
    }
    return nullptr;
}

const GroupDef* SkinModel::FindGroup(const QString& section) const {
    for (const GroupDef& group : groups) {
        if (group.section.compare(section, Qt::CaseInsensitive) == 0) {
            return &group;
        }
    }
    return nullptr;
}

const DescFile::Section* SkinModel::FindSkinSection(const QString& sectionName) const {
    for (const DescFile::Section& section : skinSections) {
        if (section.name.compare(sectionName, Qt::CaseInsensitive) == 0) {
            return &section;
        }
    }
    return nullptr;
}

// Text starting with # is read as a colour value; anything else must be a palette name, so even
// "red" works only if [Colors] defines it. An unknown name gives an invalid colour, which callers
// test for.
QColor SkinModel::Color(const QString& text) const {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('#'))) {
        return QColor::fromString(trimmed);
    }
    return colors.value(trimmed);
}

// Replaces $ names one at a time, from left to right, with palette colours or [Skin] values.
QString SkinModel::Resolve(const QString& value) const {
    static const QRegularExpression reference(QStringLiteral("\\$([A-Za-z0-9]+)"));
    QString result = value;
    QRegularExpressionMatch match = reference.match(result);
    while (match.hasMatch()) {
        const QString key = match.captured(1);
        QString replacement;
        // The palette goes first, so a colour hides a skin value of the same name. The colour is
        // written as decimal numbers: #102030 becomes "16,32,48".
        if (colors.contains(key)) {
            const QColor c = colors.value(key);
            replacement = QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
        } else if (m_skinValues.contains(key)) {
            replacement = m_skinValues.value(key);
        } else {
            return result;  // left unresolved; the caller reports it
        }
        result.replace(match.capturedStart(), match.capturedLength(), replacement);
        // Searches again from the start of the changed text, so a $ name inside an inserted skin
        // value is replaced too.
        match = reference.match(result);
    }
    return result;
}

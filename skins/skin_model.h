#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "skins/desc_file.h"

// Everything one skin is made of, read from its description: cell geometry, face styles, the
// buttons with their codes and labels, the panels' layouts, the skin-file sections and the
// pictures drawn from simple steps.
struct LabelFont {
    int pixelSize = 12;
    bool bold = false;
};

struct FaceStyle {
    QString name;
    QColor on;           // the surface the face sits on; its corners blend into it
    QColor fill;         // released face
    QColor pressedFill;  // pressed face
    QColor border;       // optional 1-pixel outline (invalid: none)
    QColor pressedBorder;
    QColor shadow;  // optional 1-pixel line under the released face (invalid: none)
    QColor text;    // label colour
    int radius = 4;
    int smallRadius = 4;
    QRect largeFace;  // the drawn part of a Large cell (default: the whole cell)
    QRect smallFace;
    LabelFont largeFont;
    LabelFont smallFont;
};

struct ButtonDef {
    QString section;  // button-file section, also the name the Customize page lists
    int type = 0;
    int id = 0;
    int style = 0;   // row of the face pictures
    QString label;   // text with ^{superscript} and _{subscript} runs
    int strip = 0;   // the label strip that holds its labels (SkinModel::labelStrips)
    int column = 0;  // its cell in that strip
};

struct LocationDef {
    QString name;
    QList<QPoint> points;
};

struct GroupDef {
    QString section;
    QString location;
    QStringList alternates;  // further layouts the Customize page may switch the group to
    QStringList buttons;
};

struct PictureDef {
    QString file;
    QSize size;
    QList<DescFile::Entry> steps;
};

struct SkinModel {
    QString name;  // base name: <name>.ini and the folder <name>/
    QString labelFamily;
    QMap<QString, QColor> colors;
    QSize largeCell;
    QSize smallCell;
    QSize largeLabel;
    QSize smallLabel;
    QPoint largeLabelOffset;
    QPoint smallLabelOffset;
    QList<FaceStyle> faces;
    QList<ButtonDef> buttons;
    QList<LocationDef> locations;
    QList<GroupDef> groups;
    QList<DescFile::Section> skinSections;  // written into the skin file, "$Name" resolved
    QList<DescFile::Section> buttonExtras;  // further keys of button-file sections
    QList<PictureDef> pictures;
    QString keysLarge, keysSmall, labelsLarge, labelsSmall;  // picture file names
    // What each label strip adds to the labels' file names ("main", "default", ...): every
    // panel has its labels in a strip of its own, so a screen decodes the labels it shows.
    QStringList labelStrips;

    bool Load(const DescFile& desc, QString* error);

    const ButtonDef* FindButton(const QString& section) const;
    // The file of a label strip: "text_l.png" becomes "text_l_main.png".
    QString LabelFile(bool small, int strip) const;
    const LocationDef* FindLocation(const QString& name) const;
    const GroupDef* FindGroup(const QString& section) const;
    const DescFile::Section* FindSkinSection(const QString& name) const;
    // A "#rrggbb" value or the name of a colour of the skin; invalid when neither.
    QColor Color(const QString& text) const;
    // Replaces "$Name" by the colour as "r,g,b" or by the value of key Name in [Skin].
    QString Resolve(const QString& value) const;

private:
    bool LoadFaces(const DescFile& desc, QString* error);
    bool LoadButtons(const DescFile& desc, QString* error);
    bool LoadLayouts(const DescFile& desc, QString* error);
    bool LoadPictures(const DescFile& desc, QString* error);
    void AssignLabelStrips();

    QMap<QString, QString> m_skinValues;
};

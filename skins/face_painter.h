#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include "skins/skin_model.h"

// Draws the button pictures (one row per face style: released, pressed, mask) and the label
// pictures (one column per button: label above its mask). Anti-aliased edges are blended into
// the colour the face sits on and the face colour under a label, because a mask only knows
// opaque and clear.
class FacePainter {
public:
    // scale 2 draws every picture at twice the size, for high-density screens; the cells and
    // the layout stay those of the description, doubled.
    explicit FacePainter(const SkinModel& skin, int scale = 1) : m_skin(skin), m_scale(scale) {}

    QImage Keys(bool small) const;
    // The labels of one strip (SkinModel::labelStrips), each in its button's column. Fails
    // when a label does not fit inside its face.
    bool Labels(bool small, int strip, QImage* out, QString* error) const;

    // The part of a cell that a face style covers, without its shadow line; pressed faces
    // sit one pixel lower when the style has a shadow.
    QRect Body(const FaceStyle& face, bool small, bool pressed) const;

private:
    void PaintFace(QImage* image, QPoint at, const FaceStyle& face, bool small, bool pressed) const;

    const SkinModel& m_skin;
    int m_scale = 1;
};

// Coverage at or above this (of 255) makes a label pixel opaque.
constexpr int kLabelOpaqueCoverage = 28;

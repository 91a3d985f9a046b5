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
    explicit FacePainter(const SkinModel& skin) : m_skin(skin) {}

    QImage Keys(bool small) const;
    // Fails when a label does not fit inside its face.
    bool Labels(bool small, QImage* out, QString* error) const;

    // The part of a cell that a face style covers, without its shadow line; pressed faces
    // sit one pixel lower when the style has a shadow.
    QRect Body(const FaceStyle& face, bool small, bool pressed) const;

private:
    void PaintFace(QImage* image, QPoint at, const FaceStyle& face, bool small, bool pressed) const;

    const SkinModel& m_skin;
};

// Coverage at or above this (of 255) makes a label pixel opaque.
constexpr int kLabelOpaqueCoverage = 28;

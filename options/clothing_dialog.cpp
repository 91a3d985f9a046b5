/*
 * Shows one size list per region and keeps them on the same row. When a drop-down closes, its
 * handler runs from the event loop: the type list refills the size lists, while a size list hands
 * its row to the others. Boxes and lists are stored by region number, the index the clothing table
 * also uses, so one loop can walk them together. Selecting a row from code opens no drop-down and
 * so sets off no handler.
 */
#include "options/clothing_dialog.h"

#include "platform/window_placement.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/fonts_qt.h"
#include "platform/text_qt.h"

namespace {

constexpr int kFontPoints = 9;

// Ties a region's index in the clothing table to its box title and its cell in the grid.
struct RegionBox {
    int region;
    const char* title;
    int row;
    int column;
};
// Two by two: U.S. and U.K. above, Europe and Japan below.
constexpr RegionBox kRegionBoxes[kClothingRegionCount] = {
    {kClothingUs, "U.S.", 0, 0},
    {kClothingUk, "U.K.", 0, 1},
    {kClothingEurope, "Europe", 1, 0},
    {kClothingJapan, "Japan", 1, 1},
};

}  // namespace

void CCloseUpComboBox::hidePopup() {
    // Hiding the list also runs this when the box itself is hidden; only a list that was open
    // closes up.
    const bool wasOpen = view() != nullptr && view()->isVisible();
    // The open state has to be read before this call, which hides the view.
    QComboBox::hidePopup();
    if (wasOpen) {
        // The choice clicked in the list is taken after the list has gone; report once it is.
        QTimer::singleShot(0, this, [this] {
            // The box is the timer's context object, so if it is destroyed first, this does not
            // run.
            if (m_onCloseUp) {
                m_onCloseUp();
            }
        });
    }
}

CClothingDialog::CClothingDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Numvex"));
    const QString face = QStringLiteral("Tahoma");
    RegisterSkinFonts(face);
    setFont(QFont(face, kFontPoints));

    auto* layout = new QVBoxLayout(this);
    // Holds the dialog at the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QLabel(QStringLiteral("International Clothing Size Conversions"), this));
    auto* typeLabel = new QLabel(QStringLiteral("Select Clothing Type"), this);
    layout->addWidget(typeLabel);
    m_typeList = new CCloseUpComboBox(this);
    typeLabel->setBuddy(m_typeList);
    for (const ClothingType& type : kClothingTypes) {
        m_typeList->addItem(FromSystemText(type.name));
    }
    // Closing the type list on the type already shown also rebuilds, which puts the sizes back to
    // row 0.
    m_typeList->SetCloseUpHandler([this] { BuildSizeLists(); });
    layout->addWidget(m_typeList);

    auto* grid = new QGridLayout();
    for (const RegionBox& box : kRegionBoxes) {
        auto* group = new QGroupBox(QString::fromLatin1(box.title), this);
        // A hidden region leaves its place empty, so the other boxes do not move.
        QSizePolicy policy = group->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        group->setSizePolicy(policy);
        auto* groupLayout = new QVBoxLayout(group);
        auto* list = new CCloseUpComboBox(group);
        // A screen reader names the list by the region its box shows.
        list->setAccessibleName(group->title());
        list->SetCloseUpHandler([this, list] { SelectRowEverywhere(list->currentIndex()); });
        groupLayout->addWidget(list);
        grid->addWidget(group, box.row, box.column);
        m_groups[box.region] = group;
        m_sizeLists[box.region] = list;
    }
    layout->addLayout(grid);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    // Selecting the type from code does not run the close-up handler, so the size lists are filled
    // by hand.
    m_typeList->setCurrentIndex(0);
    BuildSizeLists();
}

void CClothingDialog::Run(QWidget* parent) {
    CClothingDialog dialog(parent);
    PlaceOnScreenNear(&dialog, parent != nullptr ? parent->window() : nullptr);
    dialog.exec();
}

void CClothingDialog::BuildSizeLists() {
    const int typeIndex = m_typeList->currentIndex();
    // Clearing comes before the checks below, so the lists of absent regions end up empty and not
    // with the previous type's sizes.
    for (CCloseUpComboBox* list : m_sizeLists) {
        list->clear();
    }
    if (typeIndex < 0 || typeIndex >= kClothingTypeCount) {
        return;
    }
    const ClothingType& type = kClothingTypes[typeIndex];
    for (int region = 0; region < kClothingRegionCount; ++region) {
        const bool present = type.HasRegion(region);
        m_groups[region]->setVisible(present);
        m_sizeLists[region]->setVisible(present);
        if (!present) {
            continue;
        }
        // Stops at the type's own count, not the table's width: Men's Hats fills 5 of 8 places,
        // and the other pointers are null.
        for (int row = 0; row < type.sizeCount; ++row) {
            m_sizeLists[region]->addItem(FromSystemText(type.sizes[region][row]));
        }
    }
    SelectRowEverywhere(0);
}

void CClothingDialog::SelectRowEverywhere(int row) {
    // An empty list reports -1 as its current index; the others then keep their rows.
    if (row < 0) {
        return;
    }
    for (CCloseUpComboBox* list : m_sizeLists) {
        // Lists of absent regions have a count of 0 and are passed over. The list that was clicked
        // gets its own row again, which changes nothing.
        if (row < list->count()) {
            list->setCurrentIndex(row);
        }
    }
}

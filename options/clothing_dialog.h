#pragma once

#include <array>
#include <functional>

#include <QComboBox>
#include <QDialog>

#include "options/clothing_table.h"

class QGroupBox;

// A drop-down list that reports when its list closes, whether or not the choice changed; a
// change made with the keyboard while the list is closed is not reported.
class CCloseUpComboBox : public QComboBox {
public:
    explicit CCloseUpComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}
    void SetCloseUpHandler(std::function<void()> handler) { m_onCloseUp = std::move(handler); }
    void hidePopup() override;

private:
    std::function<void()> m_onCloseUp;
};

// The international clothing sizes: a clothing type, and one size list for each of the U.S.,
// the U.K., continental Europe and Japan. Choosing a size in one list shows the same row in the
// others. Nothing is kept between openings.
class CClothingDialog : public QDialog {
public:
    explicit CClothingDialog(QWidget* parent = nullptr);

    // Shows the dialog modally over parent until "OK" or the close box ends it.
    static void Run(QWidget* parent);

    QComboBox* TypeList() const { return m_typeList; }
    // Indexed by ClothingRegion.
    QComboBox* SizeList(int region) const { return m_sizeLists[region]; }
    QGroupBox* RegionGroup(int region) const { return m_groups[region]; }

private:
    // Fills the size lists with the sizes of the type the type list shows.
    void BuildSizeLists();
    void SelectRowEverywhere(int row);

    CCloseUpComboBox* m_typeList = nullptr;
    std::array<CCloseUpComboBox*, kClothingRegionCount> m_sizeLists{};
    std::array<QGroupBox*, kClothingRegionCount> m_groups{};
};

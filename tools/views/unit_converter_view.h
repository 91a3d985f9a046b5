#pragma once

#include <functional>
#include <string>

#include "skin/skin_drop_list.h"
#include "tools/core/unit_converter.h"
#include "tools/views/tool_view.h"

// The unit converter over the display and the group band (group code 7): the calculator's
// value in one row (the input row), its conversion in the other (the result row), a category
// list and one unit list beside each row. A click on the result row makes its value the
// calculator's value and turns the direction around. Category, units and direction are kept in
// the Convertor settings.
class CUnitConverterView : public CToolView {
public:
    // The drop lists' messages to the view.
    static constexpr int kCategoryMessage = 1025;
    static constexpr int kTopUnitMessage = 1026;
    static constexpr int kBottomUnitMessage = 1027;
    // The category list's last row, after the twelve categories.
    static constexpr int kClothingRow = 12;
    static constexpr const char* kClothingText = "Clothing...";

    struct RowRect {
        int left;
        int top;
        int right;
        int bottom;
    };
    static constexpr RowRect kTopRow = {48, 54, 237, 91};
    static constexpr RowRect kBottomRow = {48, 94, 237, 131};
    // Row values longer than this are cut.
    static constexpr int kShownDigits = 14;

    // Runs the clothing size dialog modally over parent (the dialog lives in a layer above this
    // one). Without one, "Clothing..." only resets the category.
    using ClothingDialogRunner = std::function<void(QWidget* parent)>;

    CUnitConverterView(CSkinBitmap* background, uint32_t color, const char* name, QWidget* parent,
                       const ToolViewContext& context,
                       ClothingDialogRunner runClothingDialog = nullptr);

    const CUnitConverter& Converter() const { return m_converter; }
    // 1 when the top row holds the input.
    int IsTopRowInput() const { return m_topRowIsInput; }

    CSkinDropList& CategoryList() { return m_categoryList; }
    CSkinDropList& TopUnitList() { return m_topUnitList; }
    CSkinDropList& BottomUnitList() { return m_bottomUnitList; }
    CSkinBitmap* Marker() const { return m_marker; }
    bool SwapRows() override;

protected:
    std::vector<Selector> Selectors() override;
    std::vector<Readout> Readouts() override;
    void OnViewMessage(int number, int row) override;
    void DrawControls(QImage* image, const QRect& r) override;
    void DrawTexts(QImage* image, const QRect& r) override;
    void MouseDown(int x, int y) override;
    void MouseUp(int x, int y) override;
    void MouseMove(int x, int y) override;

private:
    bool CreateControls();
    void RestoreSelections();
    void FillUnitLists();
    // Each unit list selects the unit of its row.
    void SelectUnits();
    void ChooseCategory(int row);
    void ChooseTopUnit(int row);
    void ChooseBottomUnit(int row);
    void Swap(int newTopRowIsInput);
    // Abbreviation, value digits and exponent of one row.
    void DrawRow(QImage* image, const QRect& r, int rowTop, const std::string& abbreviation,
                 const std::string& digits, const std::string& exponent);
    void StoreUnits();

    CUnitConverter m_converter;
    ClothingDialogRunner m_runClothingDialog;
    CSkinDropList m_categoryList;
    CSkinDropList m_topUnitList;
    CSkinDropList m_bottomUnitList;
    CSkinBitmap* m_marker = nullptr;
    int m_topRowIsInput = 1;
};

/*
 * Shows the calculator's value in one unit and its conversion in another, in two rows of which
 * either can be the input. The unit lists belong to the rows, while the converter's from and to
 * units belong to the direction, and m_topRowIsInput links the two. A choice arrives as a message,
 * changes the converter first and is then copied to the settings. The texts are worked out from
 * the calculator and the converter at each paint, so update() is enough to show a change.
 */
#include "tools/views/unit_converter_view.h"

#include <QPointer>

#include "config/app_settings.h"
#include "engine/calculator.h"
#include "engine/number_formatter.h"
#include "skin/raster_ops.h"
#include "skin/skin_bitmap.h"
#include "skin/skin_keys.h"
#include "skin/skin_resources.h"

namespace {

constexpr int kCategoryListHeight = 165;
constexpr int kUnitListHeight = 150;
// Right edges and offsets of the texts, in view pixels.
constexpr int kCategoryRight = 231;
constexpr int kCategoryTop = 10;
constexpr int kRowRight = 230;
// Where the digits end when an exponent follows: 230 - 193 leaves 37 pixels for the exponent at
// the right edge.
constexpr int kDigitsBesideExponentRight = 193;
constexpr int kAbbreviationOffset = 1;
constexpr int kValueOffset = 8;
constexpr int kAbbreviationHeight = 12;
constexpr int kAbbreviationWeight = 400;
constexpr int kExponentSmaller = 6;
// Applies to the drawn result; the spoken one in Readouts is formatted with 0 instead.
constexpr int kResultLimit = 13;

}  // namespace

// A null name selects the "UnitConverter" skin section. The marker is loaded only when all
// controls were built, and DrawControls leaves it out when there is none. The selections are
// restored in either case, because the texts need the converter's category and units even without
// lists.
CUnitConverterView::CUnitConverterView(CSkinBitmap* background, uint32_t color, const char* name,
                                       QWidget* parent, const ToolViewContext& context,
                                       ClothingDialogRunner runClothingDialog)
    : CToolView(background, color, name != nullptr ? name : "UnitConverter", parent, context),
      m_runClothingDialog(std::move(runClothingDialog)) {
    if (CreateControls()) {
        CSkinResources& skin = Skin();
        m_marker = skin.GetBitmap(skin.SkinFolder() +
                                  skin.GetSkinString(skin_keys::kInit, skin_keys::kConvMarkerImage,
                                                     skin_keys::kConvMarkerImageDefault));
    }
    RestoreSelections();
}

// A control that cannot be built leaves the ones after it out; the view works with the rest.
bool CUnitConverterView::CreateControls() {
    // Each position read from the skin becomes the fallback for the next control. Without a
    // location of its own, the top unit list lands on the category list's point, and the category
    // list on the menu button's.
    QPoint point = MenuButtonPoint();
    if (!HasMenuButton()) {
        return false;
    }
    point = SkinPoint(skin_keys::kConversionLocation, point);
    std::string section = SkinString(skin_keys::kConversion, skin_keys::kConversionDefault);
    if (!m_categoryList.Create(Skin(), point.x(), point.y(), section.c_str(), this, this,
                               kCategoryMessage, kCategoryListHeight, false)) {
        return false;
    }
    point = SkinPoint(skin_keys::kFromLocation, point);
    section = SkinString(skin_keys::kFrom, skin_keys::kFromDefault);
    if (!m_topUnitList.Create(Skin(), point.x(), point.y(), section.c_str(), this, this,
                              kTopUnitMessage, kUnitListHeight, false)) {
        return false;
    }
    point = SkinPoint(skin_keys::kToLocation, point);
    section = SkinString(skin_keys::kTo, skin_keys::kToDefault);
    return m_bottomUnitList.Create(Skin(), point.x(), point.y(), section.c_str(), this, this,
                                   kBottomUnitMessage, kUnitListHeight, false);
}

void CUnitConverterView::RestoreSelections() {
    CAppSettings& settings = Settings();
    // The category goes first because unit numbers count within it and choosing a category brings
    // in its own first units, which would replace saved units set earlier.
    m_converter.SetCategory(settings.ConvertorSection);
    m_converter.SetToUnit(settings.ConvertorTo);
    m_converter.SetFromUnit(settings.ConvertorFrom);
    // A damaged setting is refused by the converter; the settings keep what it took, so that
    // the swap and the lists never work from units the category does not have.
    settings.ConvertorSection = m_converter.GetCategory();
    StoreUnits();
    // Any non-zero setting counts as the top row and is written back as 1, so a stored 5 becomes
    // 1.
    m_topRowIsInput = settings.ConvertorFromSelect != 0 ? 1 : 0;
    settings.ConvertorFromSelect = m_topRowIsInput;

    std::string text;
    for (int i = 0; i < m_converter.GetCategoryCount(); ++i) {
        if (m_converter.GetCategoryName(i, &text)) {
            m_categoryList.AddItem(i, text.c_str());
        }
    }
    // This row stands among the categories but is not one of the converter's. Its number must stay
    // outside their indexes, or ChooseCategory would open the dialog for a real category.
    m_categoryList.AddItem(kClothingRow, kClothingText);
    FillUnitLists();
    m_categoryList.SetSelection(m_converter.GetCategory());
    SelectUnits();
}

void CUnitConverterView::FillUnitLists() {
    std::string name;
    for (int i = 0; i < m_converter.GetUnitCount(); ++i) {
        // Each row is added under the converter's own unit number, so a unit without a name leaves
        // a gap and does not renumber those after it. ChooseTopUnit and ChooseBottomUnit pass that
        // number straight back to the converter.
        if (m_converter.GetUnitName(i, &name)) {
            m_topUnitList.AddItem(i, name.c_str());
            m_bottomUnitList.AddItem(i, name.c_str());
        }
    }
}

void CUnitConverterView::SelectUnits() {
    const int from = m_converter.GetFromUnit();
    const int to = m_converter.GetToUnit();
    // With from 2, to 5 and the bottom row as input, the top list shows 5 and the bottom list 2.
    m_topUnitList.SetSelection(m_topRowIsInput ? from : to);
    m_bottomUnitList.SetSelection(m_topRowIsInput ? to : from);
}

void CUnitConverterView::StoreUnits() {
    Settings().ConvertorFrom = m_converter.GetFromUnit();
    Settings().ConvertorTo = m_converter.GetToUnit();
}

void CUnitConverterView::OnViewMessage(int number, int row) {
    switch (number) {
        case kCategoryMessage:
            ChooseCategory(row);
            break;
        case kTopUnitMessage:
            ChooseTopUnit(row);
            break;
        case kBottomUnitMessage:
            ChooseBottomUnit(row);
            break;
        default:
            break;
    }
}

void CUnitConverterView::ChooseCategory(int row) {
    if (row == kClothingRow) {
        // The view may be destroyed while the dialog runs. The pointer then turns null, and no
        // member may be touched after that.
        QPointer<CUnitConverterView> self(this);
        if (m_runClothingDialog) {
            m_runClothingDialog(window());
        }
        if (self.isNull()) {
            return;
        }
        // Clothing cannot stay selected as it has no units here, so the list returns to the first
        // category. Row 0 then takes the ordinary path below, which also resets the units,
        // whatever category was chosen before.
        m_categoryList.SetSelection(0);
        row = 0;
    }
    // A refused row leaves the settings and both unit lists as they were.
    if (!m_converter.SetCategory(row)) {
        return;
    }
    Settings().ConvertorSection = row;
    // The lists are emptied after the converter has changed category, since FillUnitLists reads
    // the new category's units and only adds rows.
    m_topUnitList.ResetItems();
    m_bottomUnitList.ResetItems();
    FillUnitLists();
    // The new category starts with its first two units whichever row is the input.
    StoreUnits();
    SelectUnits();
    update();
}

// The top row's unit is the from unit while that row is the input, and the to unit otherwise.
// StoreUnits reads the units back from the converter instead of saving row, so the settings hold
// what the converter really has.
void CUnitConverterView::ChooseTopUnit(int row) {
    if (m_topRowIsInput) {
        m_converter.SetFromUnit(row);
    } else {
        m_converter.SetToUnit(row);
    }
    StoreUnits();
    update();
}

void CUnitConverterView::ChooseBottomUnit(int row) {
    if (m_topRowIsInput) {
        m_converter.SetToUnit(row);
    } else {
        m_converter.SetFromUnit(row);
    }
    StoreUnits();
    update();
}

// The result row's value becomes the calculator's, and that row becomes the input: each row
// keeps its unit, so from and to change places.
void CUnitConverterView::Swap(int newTopRowIsInput) {
    CCalculator& calculator = Calculator();
    std::string plain;
    // The value and both abbreviations are taken while the old direction still holds. With 5 km in
    // the input row and m in the other, the calculator receives 5000 and the description "5 km to
    // m"; m then becomes the from unit and km the to unit.
    calculator.GetDisplayTexts(&plain, nullptr, nullptr, false, false);
    std::string result;
    m_converter.Convert(plain.c_str(), &result);
    std::string fromName;
    std::string toName;
    m_converter.GetFromAbbreviation(&fromName);
    m_converter.GetToAbbreviation(&toName);
    calculator.SetConvertedValue(result, plain + " " + fromName + " to " + toName);
    // Both units are read before either is set. With from 2 and to 5, setting from to 5 first and
    // reading it afterwards would put 5 on both sides.
    const int from = m_converter.GetToUnit();
    const int to = m_converter.GetFromUnit();
    m_converter.SetFromUnit(from);
    m_converter.SetToUnit(to);
    // The lists need no new selection, because each row keeps the unit it had.
    StoreUnits();
    m_topRowIsInput = newTopRowIsInput;
    Settings().ConvertorFromSelect = newTopRowIsInput;
    update();
}

void CUnitConverterView::MouseDown(int x, int y) {
    // The rows are tested before the controls, so a press inside one never reaches a list or the
    // menu button. On the row that is already the input it does nothing.
    if (CSkinResources::PointInBox(x, y, kTopRow.left, kTopRow.top, kTopRow.right,
                                   kTopRow.bottom)) {
        if (!m_topRowIsInput) {
            Swap(1);
        }
        return;
    }
    if (CSkinResources::PointInBox(x, y, kBottomRow.left, kBottomRow.top, kBottomRow.right,
                                   kBottomRow.bottom)) {
        if (m_topRowIsInput) {
            Swap(0);
        }
        return;
    }
    m_categoryList.OnLButtonDown(x, y);
    m_topUnitList.OnLButtonDown(x, y);
    m_bottomUnitList.OnLButtonDown(x, y);
    MenuButton().OnLButtonDown(x, y);
}

void CUnitConverterView::MouseUp(int x, int y) {
    // Unlike a press, a release is not tested against the rows, so a control pressed earlier still
    // hears of it when the mouse has moved onto a row.
    m_categoryList.OnLButtonUp(x, y);
    m_topUnitList.OnLButtonUp(x, y);
    m_bottomUnitList.OnLButtonUp(x, y);
    MenuButton().OnLButtonUp(x, y);
}

void CUnitConverterView::MouseMove(int x, int y) {
    m_categoryList.OnMouseMove(x, y);
    m_topUnitList.OnMouseMove(x, y);
    m_bottomUnitList.OnMouseMove(x, y);
    MenuButton().OnMouseMove(x, y);
}

void CUnitConverterView::DrawControls(QImage* image, const QRect& r) {
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    m_categoryList.Draw(image, r.left(), r.top(), right, bottom);
    m_topUnitList.Draw(image, r.left(), r.top(), right, bottom);
    m_bottomUnitList.Draw(image, r.left(), r.top(), right, bottom);
    if (m_marker != nullptr) {
        // The marker sits at the top left corner of the result row and so changes rows with a
        // swap. Subtracting r's corner turns view pixels into image pixels: in a paint starting at
        // column 10 it is drawn 10 pixels further left.
        const RowRect& result = m_topRowIsInput ? kBottomRow : kTopRow;
        CopyPixels(image, result.left - r.left(), result.top - r.top(), m_marker->Width(),
                   m_marker->Height(), m_marker->ImageFor(SurfaceScale(*image)), 0, 0);
    }
}

void CUnitConverterView::DrawRow(QImage* image, const QRect& r, int rowTop,
                                 const std::string& abbreviation, const std::string& digits,
                                 const std::string& exponent) {
    DrawText(image, r, kRowRight, rowTop + kAbbreviationOffset + CaptionShift(),
             kAbbreviationHeight, kAbbreviationWeight, abbreviation);
    // Surplus digits are cut off, not rounded; shorter text is left whole.
    const std::string shown = digits.substr(0, kShownDigits);
    if (exponent.empty()) {
        DrawText(image, r, kRowRight, rowTop + kValueOffset + ValueShift(), TextHeight(),
                 TextWeight(), shown);
        return;
    }
    DrawText(image, r, kDigitsBesideExponentRight, rowTop + kValueOffset + ValueShift(),
             TextHeight(), TextWeight(), shown);
    // The exponent shares the digits' top edge in smaller type, so a text height of 30 gives an
    // exponent of 24.
    DrawText(image, r, kRowRight, rowTop + kValueOffset + ValueShift(),
             TextHeight() - kExponentSmaller, TextWeight(), exponent);
}

void CUnitConverterView::DrawTexts(QImage* image, const QRect& r) {
    std::string category;
    m_converter.GetCategoryName(m_converter.GetCategory(), &category);
    DrawText(image, r, kCategoryRight, kCategoryTop, TextHeight(), TextWeight(), category);

    CCalculator& calculator = Calculator();
    const bool regional = Settings().RegionalSettings != 0;
    std::string full;
    std::string digits;
    std::string exponent;
    calculator.GetDisplayTexts(&full, &digits, &exponent, true, regional);
    const int inputTop = m_topRowIsInput ? kTopRow.top : kBottomRow.top;
    const int resultTop = m_topRowIsInput ? kBottomRow.top : kTopRow.top;
    std::string abbreviation;
    m_converter.GetFromAbbreviation(&abbreviation);
    DrawRow(image, r, inputTop, abbreviation, digits, exponent);

    // The regional display text carries the locale's grouping and decimal characters, which the
    // conversion does not read; the plain value converts the same number.
    std::string source = full;
    if (regional) {
        calculator.GetDisplayTexts(&source, nullptr, nullptr, false, false);
    }
    std::string converted;
    m_converter.Convert(source.c_str(), &converted);
    // The input's strings are reused for the result, so the input row has to be drawn before this
    // call overwrites them.
    Formatter().FormatForDisplay(converted, &full, &digits, &exponent, regional, kResultLimit);
    // Without this, a lookup that leaves the string untouched would show the input's unit beside
    // the result.
    abbreviation.clear();
    m_converter.GetToAbbreviation(&abbreviation);
    DrawRow(image, r, resultTop, abbreviation, digits, exponent);
}

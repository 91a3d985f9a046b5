#include "tools/views/currency_view.h"

#include <utility>

#include "config/app_settings.h"
#include "engine/calculator.h"
#include "engine/number_formatter.h"
#include "platform/app_message.h"
#include "platform/text_qt.h"
#include "skin/raster_ops.h"
#include "skin/skin_bitmap.h"
#include "skin/skin_keys.h"
#include "skin/skin_resources.h"
#include "tools/core/currency_converter.h"
#include "tools/views/currency_downloader.h"
#include "tools/views/rates_date_text.h"

namespace {

constexpr int kListHeight = 150;
// Right edges and offsets of the texts, in view pixels.
constexpr int kRowRight = 230;
constexpr int kDigitsBesideExponentRight = 193;
constexpr int kCodeOffset = 1;
constexpr int kValueOffset = 8;
constexpr int kCodeHeight = 12;
constexpr int kCodeWeight = 400;
constexpr int kExponentSmaller = 6;
constexpr int kAmountLimit = 13;
// A money text in the user's format may take two characters beyond the limit (a sign, brackets
// or a spaced symbol); the row shows it whole rather than cut inside its digits.
constexpr size_t kShownCharacters = kAmountLimit + 2;
// The choices taken when the saved ones lie outside the table.
constexpr int kDefaultFrom = 0;
constexpr int kDefaultTo = 1;

}  // namespace

CCurrencyView::CCurrencyView(CSkinBitmap* background, uint32_t color, const char* name,
                             QWidget* parent, const ToolViewContext& context,
                             CurrencyRateContext rates)
    : CToolView(background, color, name != nullptr ? name : "Currency", parent, context),
      m_rates(std::move(rates)) {
    CreateControls();
    CSkinResources& skin = Skin();
    m_marker = skin.GetBitmap(skin.SkinFolder() +
                              skin.GetSkinString(skin_keys::kInit, skin_keys::kConvMarkerImage,
                                                 skin_keys::kConvMarkerImageDefault));
    RestoreSelections();
    setToolTip(RatesToolTip());
    m_rates.state.ratesView = this;
}

// A control that cannot be built leaves the ones after it out; the view works with the rest.
bool CCurrencyView::CreateControls() {
    QPoint point = MenuButtonPoint();
    if (!HasMenuButton()) {
        return false;
    }
    point = SkinPoint(skin_keys::kToLocation, point);
    std::string section = SkinString(skin_keys::kTo, skin_keys::kToDefault);
    if (!m_bottomList.Create(Skin(), point.x(), point.y(), section.c_str(), this, this,
                             kBottomListMessage, kListHeight, false)) {
        return false;
    }
    point = SkinPoint(skin_keys::kFromLocation, point);
    section = SkinString(skin_keys::kFrom, skin_keys::kFromDefault);
    return m_topList.Create(Skin(), point.x(), point.y(), section.c_str(), this, this,
                            kTopListMessage, kListHeight, false);
}

void CCurrencyView::RestoreSelections() {
    CAppSettings& settings = Settings();
    CCurrencyConverter& converter = Converter();
    const int count = converter.GetCurrencyCount();
    m_topRowIsInput = settings.CurrencyFromSelect != 0 ? 1 : 0;
    // A saved choice outside the table (a damaged settings file) would leave its row without a
    // currency while the amount is still converted with another one: take the default instead.
    if (settings.CurrencyFrom < 0 || settings.CurrencyFrom >= count) {
        settings.CurrencyFrom = kDefaultFrom;
    }
    if (settings.CurrencyTo < 0 || settings.CurrencyTo >= count) {
        settings.CurrencyTo = kDefaultTo;
    }

    for (int i = 0; i < count; ++i) {
        CurrencyTexts texts;
        converter.GetCurrency(i, &texts.code, &texts.name, &texts.symbol);
        const std::string row = "(" + texts.code + ") " + texts.name;
        m_topList.AddItem(i, row.c_str());
        m_bottomList.AddItem(i, row.c_str());
    }
    m_topList.SetSelection(m_topRowIsInput ? settings.CurrencyFrom : settings.CurrencyTo);
    m_bottomList.SetSelection(m_topRowIsInput ? settings.CurrencyTo : settings.CurrencyFrom);
    converter.SetFromCurrency(settings.CurrencyFrom);
    converter.SetToCurrency(settings.CurrencyTo);
    FetchTexts();
}

void CCurrencyView::FetchTexts() {
    const CAppSettings& settings = Settings();
    const CCurrencyConverter& converter = Converter();
    m_from = CurrencyTexts();
    m_to = CurrencyTexts();
    converter.GetCurrency(settings.CurrencyFrom, &m_from.code, &m_from.name, &m_from.symbol);
    converter.GetCurrency(settings.CurrencyTo, &m_to.code, &m_to.name, &m_to.symbol);
}

void CCurrencyView::ChooseCurrency(bool topList, int row) {
    CAppSettings& settings = Settings();
    CCurrencyConverter& converter = Converter();
    // Each list shows the currency of its row: the top one the from currency while the top row
    // is the input.
    if (topList == (m_topRowIsInput != 0)) {
        if (converter.SetFromCurrency(row)) {
            settings.CurrencyFrom = row;
        }
    } else if (converter.SetToCurrency(row)) {
        settings.CurrencyTo = row;
    }
    FetchTexts();
    update();
}

void CCurrencyView::Swap(int newTopRowIsInput) {
    CAppSettings& settings = Settings();
    CCurrencyConverter& converter = Converter();
    // Converted afresh rather than taken from the last paint, so the calculator gets the amount
    // the result row shows for the value it holds now.
    std::string value;
    Calculator().GetDisplayTexts(&value, nullptr, nullptr, false, false);
    converter.SetInput(value.c_str());
    std::string result;
    converter.GetResultText(&result);
    Calculator().SetConvertedValue(result, value + " " + m_from.code + " to " + m_to.code);

    std::swap(settings.CurrencyFrom, settings.CurrencyTo);
    converter.SetFromCurrency(settings.CurrencyFrom);
    converter.SetToCurrency(settings.CurrencyTo);
    FetchTexts();
    m_topRowIsInput = newTopRowIsInput;
    settings.CurrencyFromSelect = newTopRowIsInput;
    update();
}

int CCurrencyView::StartDownload() {
    if (!IsAutomaticDownloadDue(Settings(), Today())) {
        return 0;
    }
    return StartRateDownload(Downloader(), {Settings(), Converter(), m_rates.state, m_rates.today},
                             this);
}

QString CCurrencyView::RatesToolTip() {
    const CAppSettings& settings = Settings();
    const CCurrencyConverter& converter = Converter();
    const RatesAge age = GetRatesAge(converter, Today());
    std::string text = RatesDateText(age, Skin());
    if (text.empty()) {
        // A rate file without a date of its own is as old as the download that brought it.
        std::string date;
        Skin().FormatShortDate(&date, settings.Download_Day, settings.Download_Month,
                               settings.Download_Year);
        text = "Last Update: " + date;
    }
    if (age.kind != RatesAge::Kind::kBuiltIn && !converter.GetRatesSource().empty()) {
        text += "\n" + converter.GetRatesSource();
    }
    return FromSystemText(text);
}

void CCurrencyView::OnRateDownload(intptr_t status) {
    // A failure changes nothing: the main window tries again when it next gains the focus. A
    // success is recorded already, whoever started it; the amounts are shown at the new rates.
    if (status == CCurrencyDownloader::kStatusSuccess) {
        update();
    }
}

bool CCurrencyView::event(QEvent* event) {
    if (static_cast<int>(event->type()) == WM_RATE_DOWNLOAD) {
        OnRateDownload(static_cast<AppMessage*>(event)->LParam());
        return true;
    }
    return CToolView::event(event);
}

void CCurrencyView::OnViewMessage(int number, int row) {
    if (number == kTopListMessage || number == kBottomListMessage) {
        ChooseCurrency(number == kTopListMessage, row);
    }
}

void CCurrencyView::DrawControls(QImage* image, const QRect& r) {
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    m_topList.Draw(image, r.left(), r.top(), right, bottom);
    m_bottomList.Draw(image, r.left(), r.top(), right, bottom);
    if (m_marker != nullptr) {
        const RowRect& resultRow = m_topRowIsInput ? kBottomRow : kTopRow;
        CopyPixels(image, resultRow.left - r.left(), resultRow.top - r.top(), m_marker->Width(),
                   m_marker->Height(), m_marker->ImageFor(SurfaceScale(*image)), 0, 0);
    }
}

void CCurrencyView::DrawRow(QImage* image, const QRect& r, int rowTop, const std::string& code,
                            const std::string& digits, const std::string& exponent) {
    DrawText(image, r, kRowRight, rowTop + kCodeOffset + CaptionShift(), kCodeHeight, kCodeWeight,
             code);
    const std::string shown = digits.substr(0, kShownCharacters);
    if (exponent.empty()) {
        DrawText(image, r, kRowRight, rowTop + kValueOffset + ValueShift(), TextHeight(),
                 TextWeight(), shown);
        return;
    }
    DrawText(image, r, kDigitsBesideExponentRight, rowTop + kValueOffset + ValueShift(),
             TextHeight(), TextWeight(), shown);
    // The exponent shares its right edge with the currency code above it: set level with the
    // bottom of the digits, it stays clear of the code instead of running into it.
    DrawText(image, r, kRowRight, rowTop + kValueOffset + ValueShift() + kExponentSmaller,
             TextHeight() - kExponentSmaller, TextWeight(), exponent);
}

void CCurrencyView::DrawTexts(QImage* image, const QRect& r) {
    const QString tip = RatesToolTip();
    if (toolTip() != tip) {
        setToolTip(tip);
    }
    const int inputTop = m_topRowIsInput ? kTopRow.top : kBottomRow.top;
    const int resultTop = m_topRowIsInput ? kBottomRow.top : kTopRow.top;
    Amount input;
    Amount result;
    FormatAmounts(&input, &result);
    DrawRow(image, r, inputTop, m_from.code, input.digits, input.exponent);
    DrawRow(image, r, resultTop, m_to.code, result.digits, result.exponent);
}

void CCurrencyView::FormatAmounts(Amount* input, Amount* result) {
    CNumberFormatter& formatter = Formatter();
    const bool regional = Settings().RegionalCurrency != 0;
    std::string value;
    Calculator().GetDisplayTexts(&value, nullptr, nullptr, false, false);
    std::string full;
    formatter.FormatCurrency(value, m_from.symbol, &full, &input->digits, &input->exponent,
                             regional, kAmountLimit);

    CCurrencyConverter& converter = Converter();
    converter.SetInput(value.c_str());
    std::string converted;
    converter.GetResultText(&converted);
    formatter.FormatCurrency(converted, m_to.symbol, &full, &result->digits, &result->exponent,
                             regional, kAmountLimit);
}

void CCurrencyView::MouseDown(int x, int y) {
    if (kTopRow.Contains(x, y)) {
        if (!m_topRowIsInput) {
            Swap(1);
        }
        return;
    }
    if (kBottomRow.Contains(x, y)) {
        if (m_topRowIsInput) {
            Swap(0);
        }
        return;
    }
    // Every control hears the press: a press outside an open list closes it.
    MenuButton().OnLButtonDown(x, y);
    m_topList.OnLButtonDown(x, y);
    m_bottomList.OnLButtonDown(x, y);
}

void CCurrencyView::MouseUp(int x, int y) {
    MenuButton().OnLButtonUp(x, y);
    m_topList.OnLButtonUp(x, y);
    m_bottomList.OnLButtonUp(x, y);
}

void CCurrencyView::MouseMove(int x, int y) {
    MenuButton().OnMouseMove(x, y);
    m_topList.OnMouseMove(x, y);
    m_bottomList.OnMouseMove(x, y);
}

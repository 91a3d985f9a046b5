#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "skin/skin_drop_list.h"
#include "tools/views/rate_download_qt.h"
#include "tools/views/rate_download_view.h"
#include "tools/views/tool_view.h"

class CCurrencyConverter;
class CCurrencyDownloader;

// The rates and their download for the currency view (all borrowed): the one currency table,
// the one downloader and the run's download state.
struct CurrencyRateContext {
    CCurrencyConverter& converter;
    CCurrencyDownloader& downloader;
    CRateDownloadState& state;
    std::function<RateDownloadDate()> today;  // the local date when empty
};

// The currency converter over the display and the group band (group code 8): the calculator's
// value in the "from" currency in one row (the input row) and converted into the "to" currency
// in the other (the result row), with a currency list beside each row. A click on the result
// row makes the converted amount the calculator's value and turns the direction around. The
// choices are kept in the Currency settings. The view also starts the automatic rate download
// and takes the fresh rates when it succeeds.
class CCurrencyView : public CToolView, public IRateDownloadView {
public:
    // The drop lists' messages to the view.
    static constexpr int kTopListMessage = 1025;
    static constexpr int kBottomListMessage = 1026;

    // Left and top edges inside, right and bottom edges outside.
    struct RowRect {
        int left;
        int top;
        int right;
        int bottom;
        bool Contains(int x, int y) const {
            return left <= x && x < right && top <= y && y < bottom;
        }
    };
    static constexpr RowRect kTopRow = {48, 54, 237, 91};
    static constexpr RowRect kBottomRow = {48, 94, 237, 131};

    // Builds the controls from the skin section name ("Currency") and takes the saved choices.
    CCurrencyView(CSkinBitmap* background, uint32_t color, const char* name, QWidget* parent,
                  const ToolViewContext& context, CurrencyRateContext rates);

    // Starts the automatic rate download unless one already succeeded today; 1 when a worker
    // started.
    int StartDownload() override;
    // The tool tip tells how old the rates are and where they came from; kept current at every
    // paint, which follows every reload of the rates.
    QString RatesToolTip();

    // 1 when the top row holds the input (the from currency).
    int IsTopRowInput() const { return m_topRowIsInput; }
    CSkinDropList& TopList() { return m_topList; }
    CSkinDropList& BottomList() { return m_bottomList; }
    CSkinBitmap* Marker() const { return m_marker; }
    bool SwapRows() override;

protected:
    std::vector<Selector> Selectors() override;
    std::vector<Readout> Readouts() override;
    bool event(QEvent* event) override;
    void OnViewMessage(int number, int row) override;
    void DrawControls(QImage* image, const QRect& r) override;
    void DrawTexts(QImage* image, const QRect& r) override;
    void MouseDown(int x, int y) override;
    void MouseUp(int x, int y) override;
    void MouseMove(int x, int y) override;

private:
    struct CurrencyTexts {
        std::string code;
        std::string name;
        std::string symbol;
    };

    bool CreateControls();
    void RestoreSelections();
    void FetchTexts();
    void ChooseCurrency(bool topList, int row);
    void Swap(int newTopRowIsInput);
    void OnRateDownload(intptr_t status);
    void DrawRow(QImage* image, const QRect& r, int rowTop, const std::string& code,
                 const std::string& digits, const std::string& exponent);
    // The calculator's value in the from currency and converted into the to currency, each as
    // the rows show it (digits and exponent).
    struct Amount {
        std::string digits;
        std::string exponent;
    };
    void FormatAmounts(Amount* input, Amount* result);

    RateDownloadDate Today() const { return m_rates.today ? m_rates.today() : LocalToday(); }
    CCurrencyConverter& Converter() { return m_rates.converter; }
    CCurrencyDownloader& Downloader() { return m_rates.downloader; }

    CurrencyRateContext m_rates;
    CSkinDropList m_bottomList;
    CSkinDropList m_topList;
    CSkinBitmap* m_marker = nullptr;
    int m_topRowIsInput = 1;
    CurrencyTexts m_from;
    CurrencyTexts m_to;
};

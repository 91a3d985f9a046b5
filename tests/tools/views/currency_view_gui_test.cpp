/*
 * Exercises CCurrencyView as the main window uses it: saved choices and a skin go in, and the
 * outcome is read from the texts recorded during a paint, from pixels of the composed picture, and
 * from the settings and the calculator. The view has two rows, one the input and one the converted
 * result, and a flag that says whether the top one is the input. Clicks on the result row and
 * choices in the drop lists change the same settings. MakeView has to come before any of this, as
 * it loads the skin and builds the view. Derived fixtures add a rate server for downloads and
 * write pictures of the view to disk.
 */
#include "tools/views/currency_view.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "skin/keypad_panel.h"
#include "skin/raster_ops.h"
#include "skin/slide_effect.h"
#include "tests/skin/skin_test_base.h"
#include "tests/support/currency_window_env.h"
#include "tests/support/file_text.h"
#include "tests/support/http_test_server.h"
#include "tests/support/proxy_environment.h"
#include "tests/support/shipped_skins.h"
#include "tools/core/currency_converter.h"
#include "tools/views/rate_download_qt.h"
#include "tools/views/rate_download_rules.h"

using currency_window_env::Engine;
using currency_window_env::kNewRates;
using currency_window_env::ScopedDefaultRateServer;
using currency_window_env::ShortLimits;
using currency_window_env::WaitForWorker;
using skin_fixture::FixtureSkin;
using skin_fixture::MessageWindow;

namespace {

// Blue is in the high byte here, unlike in the QRgb values used for pixels.
constexpr uint32_t kBlue = 0xFF0000;  // RGB(0, 0, 255)
const QRgb kMarkerColor = qRgb(250, 10, 250);
// Positions in the currency table, which are also the rows of both drop lists and the values saved
// in the settings; the table runs from 0 to 80.
constexpr int kUsd = 0;
constexpr int kEur = 1;
constexpr int kJpy = 42;
constexpr int kGbp = 62;
// Day, month, year. Handed to the view as the current date, so that ages and recorded dates do not
// depend on the clock.
const RateDownloadDate kToday = {17, 3, 2031};
// Currency signs are single bytes of the Windows-1252 code page, not UTF-8.
const std::string kEuro = "\x80";
const std::string kPound = "\xA3";

// The fixture skin with a "Currency" section: menu button at 4,4, the bottom list's button at
// 4,100 and the top list's at 4,60, and a marker picture.
FixtureSkin CurrencySkin() {
    FixtureSkin skin;
    skin.skinFile.Set("Init", "ConvMarkerImage", "marker.png");
    skin.skinFile.Set("Currency", "BtnMenuLocation", "4,4");
    skin.skinFile.Set("Currency", "TextHeight", "18");
    skin.skinFile.Set("Currency", "TextWeight", "600");
    skin.skinFile.Set("Currency", "TextColor", "0,0,255");
    skin.skinFile.Set("Currency", "BtnToLocation", "4,100");
    skin.skinFile.Set("Currency", "BtnFromLocation", "4,60");
    skin.SetButton("ConvertToButton", 0, 0, 0, 1);
    skin.SetButton("ConvertFromButton", 0, 0, 1, 2);
    // One solid colour, so a single pixel tells in which row the marker stands.
    skin.pictures.emplace_back("marker.png", skin_fixture::PlainPicture(4, 38, kMarkerColor));
    return skin;
}

std::string RatesFixture(const std::string& name) {
    return ReadFile(std::string(NUMVEX_SOURCE_DIR) + "/tests/fixtures/rates/" + name);
}

}  // namespace

class CurrencyViewTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        m_engine = std::make_unique<Engine>(m_folder + "settings.conf");
        // No file is there yet, so the built-in rates apply. The call still sets the path that
        // LoadRates() without an argument reads later.
        m_converter.LoadRates(RateFilePath());
        const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        BuildGroupMenu(&m_menu, 9, codes, 7);
        Skin().SetTextSink(&m_texts);
    }

    // The sink is unhooked first and the view goes before the base's clean-up, so nothing draws
    // into m_texts or uses the skin while they are being taken down.
    void TearDown() override {
        Skin().SetTextSink(nullptr);
        m_view.reset();
        SkinTest::TearDown();
    }

    CAppSettings& Settings() { return m_engine->settings; }
    CCalculator& Calculator() { return m_engine->calculator; }
    bool Downloaded() const { return m_rateState.downloadedInThisRun; }
    std::string RateFilePath() const { return m_folder + "Currency/Currency.ini"; }
    ToolViewContext ViewContext() {
        return {Context(), Calculator(), m_engine->formatter, Settings()};
    }

    // Saves the choices, loads the skin and builds the view as the main window does.
    CCurrencyView& MakeView(int from, int to, int topRowIsInput,
                            const FixtureSkin& skin = CurrencySkin()) {
        // The old view is destroyed before the settings and the skin change under it. The choices
        // are stored before the new view is built, because it takes them from the settings.
        m_view.reset();
        Settings().CurrencyFrom = from;
        Settings().CurrencyTo = to;
        Settings().CurrencyFromSelect = topRowIsInput;
        EXPECT_TRUE(Load(skin));
        m_view = std::make_unique<CCurrencyView>(
            Skin().Pictures().currencyBackground, kBlue, "Currency", &m_window, ViewContext(),
            CurrencyRateContext{m_converter, m_downloader, m_rateState, [] { return kToday; }});
        return *m_view;
    }

    // What a full paint asks to be drawn.
    const std::vector<SkinTextRecord>& Paint() {
        // Each paint starts with an empty record. The reference returned is to this same list, so
        // the next Paint overwrites what the caller sees.
        m_texts.records.clear();
        m_picture = m_view->Compose(QRect(0, 0, 240, 134));
        return m_texts.records;
    }

    // The texts drawn in the row whose top is rowTop: the currency code and the value.
    std::pair<std::string, std::string> RowTexts(int rowTop) {
        Paint();
        std::pair<std::string, std::string> row;
        for (const SkinTextRecord& record : m_texts.records) {
            // A row draws its code 1 pixel below its top and its amount 8 below: for the top row
            // at 54 these are 55 and 62, for the bottom row at 94 they are 95 and 102. A separate
            // exponent is drawn at another height and is left out.
            if (record.y == rowTop + 1) {
                row.first = record.text;
            } else if (record.y == rowTop + 8) {
                row.second = record.text;
            }
        }
        return row;
    }

    void Click(int x, int y) { QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(x, y)); }

    // A choice in a drop list's pop-up, delivered as the list reports it.
    void Choose(CSkinDropList& list, int row) {
        // The list reports through a posted event, so the new row has no effect on the view until
        // its queue is flushed in the next line.
        list.List()->setCurrentRow(row);
        QCoreApplication::sendPostedEvents(m_view.get());
    }

    std::string ConvertedText(const char* amount) {
        // Leaves the amount as the converter's input; the currencies are those set last.
        m_converter.SetInput(amount);
        std::string result;
        m_converter.GetResultText(&result);
        return result;
    }

    std::unique_ptr<Engine> m_engine;
    CRateDownloadState m_rateState;
    CCurrencyConverter m_converter;
    CCurrencyDownloader m_downloader{ShortLimits()};
    MessageWindow m_window;
    TextRecorder m_texts;
    QImage m_picture;
    std::unique_ptr<CCurrencyView> m_view;
};

TEST_F(CurrencyViewTest, BothListsHoldEveryCurrencyAndSelectByTheDirection) {
    struct Case {
        int topRowIsInput;
        int topRow;
        int bottomRow;
    };
    // The pound is the source currency in both cases. With the flag at 1 the top list shows it,
    // with 0 the bottom list does.
    for (const Case& c : {Case{1, kGbp, kEur}, Case{0, kEur, kGbp}}) {
        CCurrencyView& view = MakeView(kGbp, kEur, c.topRowIsInput);
        EXPECT_TRUE(view.MenuButton().IsCreated());
        for (CSkinDropList* list : {&view.TopList(), &view.BottomList()}) {
            ASSERT_TRUE(list->IsCreated());
            ASSERT_EQ(list->List()->count(), 81);
            EXPECT_EQ(list->List()->item(0)->text(), "(USD) United States Dollar");
            EXPECT_EQ(list->List()->item(1)->text(), "(EUR) European Monetary Union");
            EXPECT_EQ(list->List()->item(80)->text(), "(VEB) Venezuelan Bolivar");
        }
        EXPECT_EQ(view.TopList().List()->currentRow(), c.topRow) << c.topRowIsInput;
        EXPECT_EQ(view.BottomList().List()->currentRow(), c.bottomRow) << c.topRowIsInput;
        // The lists hang below their buttons in the main window.
        EXPECT_EQ(view.TopList().List()->pos(), QPoint(4, 60 + 24));
        EXPECT_EQ(view.BottomList().List()->pos(), QPoint(4, 100 + 24));
        EXPECT_EQ(view.geometry(), QRect(0, 0, 240, 134));
        // Building the view neither shows it nor produces a message; showing it is left to the
        // owner.
        EXPECT_FALSE(view.isVisible());
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(CurrencyViewTest, RowsShowTheCodeAndTheAmountInTheSkinsFontAndTheMarkerAtTheResult) {
    MakeView(kUsd, kEur, 1);
    Calculator().SetValue("100");
    Paint();
    const SkinTextRecord* code = m_texts.Find("USD");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->x, 230);
    EXPECT_EQ(code->y, 55);
    EXPECT_EQ(code->height, 12);
    EXPECT_EQ(code->weight, 400);
    EXPECT_EQ(code->alignment, 2);
    EXPECT_EQ(code->color, 0xFF0000u);
    const SkinTextRecord* amount = m_texts.Find("$100.00");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->x, 230);
    EXPECT_EQ(amount->y, 62);
    EXPECT_EQ(amount->height, 18);
    EXPECT_EQ(amount->weight, 600);
    // 100 / 1.6427 in the user's money format, with the euro sign (80h).
    EXPECT_EQ(RowTexts(94), std::make_pair(std::string("EUR"), kEuro + "60.88"));
    // A code and an amount for each of the two rows, and nothing drawn twice.
    EXPECT_EQ(m_texts.records.size(), 4u);

    // The marker belongs to the result row, which is the bottom one while the top row is the
    // input.
    EXPECT_EQ(m_picture.pixel(49, 100), kMarkerColor);
    EXPECT_NE(m_picture.pixel(49, 60), kMarkerColor);
    // Elsewhere the currency background shows.
    EXPECT_EQ(m_picture.pixel(200, 45), qRgb(0, 128, 255));
}

TEST_F(CurrencyViewTest, WithTheBottomRowAsInputTheRowsAndTheMarkerChangePlaces) {
    MakeView(kUsd, kEur, 0);
    Calculator().SetValue("100");
    // The dollar is still the source currency; only its row has changed.
    EXPECT_EQ(RowTexts(94), std::make_pair(std::string("USD"), std::string("$100.00")));
    EXPECT_EQ(RowTexts(54).first, "EUR");
    EXPECT_EQ(m_picture.pixel(49, 60), kMarkerColor);
    EXPECT_NE(m_picture.pixel(49, 100), kMarkerColor);
}

TEST_F(CurrencyViewTest, TheSameCurrencyInBothRowsShowsTheSameAmount) {
    MakeView(kGbp, kGbp, 1);
    Calculator().SetValue("12.5");
    EXPECT_EQ(RowTexts(54), std::make_pair(std::string("GBP"), kPound + "12.50"));
    EXPECT_EQ(RowTexts(94), RowTexts(54));
}

TEST_F(CurrencyViewTest, AnExponentIsDrawnSmallerBesideTheDigits) {
    MakeView(kUsd, kUsd, 1);
    Calculator().SetValue("1.5e40");
    Paint();
    const SkinTextRecord* digits = m_texts.Find("$1.5");
    const SkinTextRecord* exponent = m_texts.Find("40");
    ASSERT_NE(digits, nullptr);
    ASSERT_NE(exponent, nullptr);
    // The digits are placed at 193 instead of 230 to make room for the exponent.
    EXPECT_EQ(digits->x, 193);
    EXPECT_EQ(digits->y, 62);
    EXPECT_EQ(digits->height, 18);
    // Level with the bottom of the digits, below the currency code (55 to 67).
    EXPECT_EQ(exponent->x, 230);
    // 62 + 18 and 68 + 12 both come to 80, which puts the smaller text on the same lower edge as
    // the digits.
    EXPECT_EQ(exponent->y, 68);
    EXPECT_EQ(exponent->height, 12);
}

TEST_F(CurrencyViewTest, AmountsFollowTheRegionalCurrencyOption) {
    // Off: the amount to 13 places, the symbol counted among them.
    Settings().RegionalCurrency = 0;
    MakeView(kUsd, kEur, 1);
    Calculator().SetValue("100");
    EXPECT_EQ(RowTexts(54).second, "$100");
    // The euro sign and 12 characters of 60.875388080599, the point among them, make 13.
    EXPECT_EQ(RowTexts(94).second, kEuro + "60.875388080");

    // On: the user's money format, here a German one.
    m_engine = std::make_unique<Engine>(m_folder + "german.conf", LocaleData::German());
    ASSERT_EQ(Settings().RegionalCurrency, 1);
    MakeView(kUsd, kUsd, 1);
    Calculator().SetValue("1234.5");
    // Separators and the place of the symbol come from the locale, while the symbol stays that of
    // the currency.
    EXPECT_EQ(RowTexts(54).second, "1.234,50 $");
}

TEST_F(CurrencyViewTest, AFifteenCharacterMoneyTextIsShownWhole) {
    // The longest money text that is not turned into an exponent.
    MakeView(kUsd, kUsd, 1);
    Calculator().SetValue("123456789.12");
    EXPECT_EQ(RowTexts(54).second, "$123,456,789.12");
    // Longer, it turns into digits and an exponent.
    Calculator().SetValue("1234567890.12");
    Paint();
    // Written out, the amount would be $1,234,567,890.12, which is 17 characters against the 15
    // above.
    const SkinTextRecord* digits = m_texts.Find("$1.23456789");
    const SkinTextRecord* exponent = m_texts.Find("009");
    ASSERT_NE(digits, nullptr);
    ASSERT_NE(exponent, nullptr);
    EXPECT_EQ(digits->x, 193);
    EXPECT_EQ(exponent->x, 230);
}

TEST_F(CurrencyViewTest, ClicksOnTheRowsSwapOnlyInsideTheResultRow) {
    struct Case {
        int topRowIsInput;
        int x;
        int y;
        bool swaps;
    };
    // Taken together, the cases fix the area at x 48 to 236, and at y 54 to 90 for the top row or
    // 94 to 130 for the bottom one, both ends included.
    const Case cases[] = {
        // The result row is the top row: left and top edges are inside, right and bottom not.
        {0, 48, 54, true},
        {0, 236, 90, true},
        {0, 237, 70, false},
        {0, 100, 91, false},
        {0, 47, 70, false},
        {0, 100, 53, false},
        {0, 100, 100, false},
        // The result row is the bottom row.
        {1, 48, 94, true},
        {1, 236, 130, true},
        {1, 237, 100, false},
        {1, 100, 131, false},
        {1, 100, 60, false},
    };
    for (const Case& c : cases) {
        CCurrencyView& view = MakeView(kUsd, kEur, c.topRowIsInput);
        Calculator().SetValue("1");
        Click(c.x, c.y);
        // The flag is 0 or 1, so 1 minus it names the other row.
        const int expectedFlag = c.swaps ? 1 - c.topRowIsInput : c.topRowIsInput;
        EXPECT_EQ(view.IsTopRowInput(), expectedFlag) << c.x << "," << c.y;
        EXPECT_EQ(Settings().CurrencyFromSelect, expectedFlag) << c.x << "," << c.y;
        // A swap exchanges the two currencies as well as the flag.
        EXPECT_EQ(Settings().CurrencyFrom, c.swaps ? kEur : kUsd) << c.x << "," << c.y;
    }
}

TEST_F(CurrencyViewTest, AClickOnTheResultRowMakesItTheInputAndTheCalculatorsValue) {
    CCurrencyView& view = MakeView(kUsd, kEur, 1);
    Calculator().SetValue("100");
    const auto before = std::make_pair(RowTexts(54), RowTexts(94));
    // Taken from the converter, since the row shows the amount only to two places.
    const std::string converted = ConvertedText("100");
    ASSERT_EQ(converted, "60.875388080599");

    Click(120, 110);
    std::string value;
    Calculator().GetDisplayTexts(&value, nullptr, nullptr, false, false);
    // The calculator receives the full value and not the 60.88 on show, which would convert back
    // to 100.0076 and appear as $100.01.
    EXPECT_EQ(value, converted);
    EXPECT_EQ(view.IsTopRowInput(), 0);
    EXPECT_EQ(Settings().CurrencyFromSelect, 0);
    // Flag and currencies change together, and on screen the two changes cancel out; the
    // comparison with before checks that.
    EXPECT_EQ(Settings().CurrencyFrom, kEur);
    EXPECT_EQ(Settings().CurrencyTo, kUsd);
    // Each row and each list keeps its currency and amount: the bottom row now holds the input
    // and the top row converts it back.
    EXPECT_EQ(RowTexts(94), std::make_pair(std::string("EUR"), kEuro + "60.88"));
    EXPECT_EQ(RowTexts(54), std::make_pair(std::string("USD"), std::string("$100.00")));
    EXPECT_EQ(std::make_pair(RowTexts(54), RowTexts(94)), before);
    EXPECT_EQ(view.TopList().List()->currentRow(), kUsd);
    EXPECT_EQ(view.BottomList().List()->currentRow(), kEur);
    EXPECT_EQ(m_picture.pixel(49, 60), kMarkerColor);

    // Clicking the input row changes nothing.
    Click(120, 110);
    EXPECT_EQ(view.IsTopRowInput(), 0);
    Calculator().GetDisplayTexts(&value, nullptr, nullptr, false, false);
    EXPECT_EQ(value, converted);
}

// A rate file's rate of 0, below 0 or not a number would leave the result row with only the
// currency symbol, and a click on it would empty the calculator: the built-in rate serves.
TEST_F(CurrencyViewTest, ACurrencyWhoseRateInTheFileIsUnusableConvertsAtItsBuiltInRate) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_folder + "Currency")));
    // One rate for each way of being unusable: zero, not a number and negative.
    WriteFile(RateFilePath(), "[Conversions]\r\nEUR=0\r\nCHF=abc\r\nGBP=-2\r\n");
    m_converter.LoadRates(RateFilePath());
    struct Case {
        int to;
        std::string code;
        std::string shown;
        std::string value;
    };
    // The values are 100 divided by the built-in dollar rates: 1.6427 for the euro, 1.2335 for the
    // franc and 2.3371 for the pound.
    const Case cases[] = {
        {kEur, "EUR", kEuro + "60.88", "60.875388080599"},
        {74, "CHF", "SFr81.07", "81.0701256586948"},
        {kGbp, "GBP", kPound + "42.79", "42.7880706858928"},
    };
    for (const Case& c : cases) {
        CCurrencyView& view = MakeView(kUsd, c.to, 1);
        Calculator().SetValue("100");
        EXPECT_EQ(RowTexts(94), std::make_pair(c.code, c.shown)) << c.code;
        Click(120, 110);
        std::string value;
        Calculator().GetDisplayTexts(&value, nullptr, nullptr, false, false);
        EXPECT_EQ(value, c.value) << c.code;
        EXPECT_EQ(view.IsTopRowInput(), 0) << c.code;
    }
}

TEST_F(CurrencyViewTest, AChoiceInAListSetsTheCurrencyOfItsRow) {
    struct Case {
        int topRowIsInput;
        bool topList;
        bool setsFrom;
    };
    // A list sets the source currency when it stands at the input row, that is when topList agrees
    // with topRowIsInput; otherwise it sets the target.
    const Case cases[] = {{1, true, true}, {1, false, false}, {0, true, false}, {0, false, true}};
    for (const Case& c : cases) {
        CCurrencyView& view = MakeView(kUsd, kEur, c.topRowIsInput);
        Calculator().SetValue("2");
        Choose(c.topList ? view.TopList() : view.BottomList(), kGbp);
        EXPECT_EQ(Settings().CurrencyFrom, c.setsFrom ? kGbp : kUsd);
        EXPECT_EQ(Settings().CurrencyTo, c.setsFrom ? kEur : kGbp);
        // The choice has to reach the settings and the converter alike, or the saved pair would
        // differ from the one being converted.
        EXPECT_EQ(m_converter.GetFromCurrency(), Settings().CurrencyFrom);
        EXPECT_EQ(m_converter.GetToCurrency(), Settings().CurrencyTo);
        const int listRowTop = c.topList ? 54 : 94;
        EXPECT_EQ(RowTexts(listRowTop).first, "GBP");
    }
}

TEST_F(CurrencyViewTest, SavedChoicesOutsideTheTableFallBackToDollarAndEuro) {
    // 81 is one past the last row, -1 is below the first, and 7 is neither 0 nor 1. The view
    // writes the corrected currencies back to the settings.
    MakeView(81, -1, 7);
    EXPECT_EQ(Settings().CurrencyFrom, kUsd);
    EXPECT_EQ(Settings().CurrencyTo, kEur);
    EXPECT_EQ(m_view->IsTopRowInput(), 1);
    Calculator().SetValue("3");
    EXPECT_EQ(RowTexts(54), std::make_pair(std::string("USD"), std::string("$3.00")));
    EXPECT_EQ(RowTexts(94).first, "EUR");
}

TEST_F(CurrencyViewTest, AViewWithoutItsControlsStillConverts) {
    FixtureSkin skin = CurrencySkin();
    // Without this section the bottom list's button cannot be made, and the top list is then left
    // out too, although its own section is there.
    skin.buttonFile.RemoveSection("ConvertToButton");
    CCurrencyView& view = MakeView(kUsd, kEur, 1, skin);
    EXPECT_TRUE(view.MenuButton().IsCreated());
    EXPECT_FALSE(view.BottomList().IsCreated());
    EXPECT_FALSE(view.TopList().IsCreated());
    Calculator().SetValue("100");
    EXPECT_EQ(RowTexts(94).first, "EUR");
    // The rows take clicks without the lists, so swapping goes on working.
    Click(120, 110);
    EXPECT_EQ(view.IsTopRowInput(), 0);
}

// Adds a rate server named in the settings and shields the tests from the proxy environment. The
// server belongs to the derived class and is destroyed before the base's m_downloader, so a test
// that starts a download waits for its worker before it returns.
class CurrencyViewDownloadTest : public CurrencyViewTest {
protected:
    void SetUp() override {
        // Comes first, because Settings() needs the engine that is made there.
        CurrencyViewTest::SetUp();
        m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
        Settings().RateServer = m_server.Url("/currency.ini");
        // Starts from detection, so that a success also shows whether the mode found is saved.
        Settings().UseProxy = 2;
    }

    ScopedProxyEnvironment m_environment;
    HttpTestServer m_server;
};

TEST_F(CurrencyViewDownloadTest, ASuccessReloadsTheRatesRecordsTheDateAndStopsAutomaticDownloads) {
    CCurrencyView& view = MakeView(kUsd, kEur, 1);
    Calculator().SetValue("100");
    EXPECT_EQ(RowTexts(94).second, kEuro + "60.88");
    ASSERT_FALSE(Downloaded());

    ASSERT_EQ(view.StartDownload(), 1);
    ASSERT_TRUE(WaitForWorker(m_downloader));
    EXPECT_EQ(m_downloader.GetStatus(), 1);

    // The folder of the rate file was made for it, and the file holds what the server sent.
    EXPECT_EQ(ReadFile(RateFilePath()), kNewRates);
    // Detection settled on the direct connection, which is kept.
    EXPECT_EQ(Settings().UseProxy, 0);
    EXPECT_EQ(Settings().Download_Day, 17);
    EXPECT_EQ(Settings().Download_Month, 3);
    EXPECT_EQ(Settings().Download_Year, 2031);
    EXPECT_TRUE(Downloaded());
    EXPECT_EQ(view.TopList().List()->count(), 81);
    // 100 / 2.5: the converter has taken in the new file by the time the wait is over.
    EXPECT_EQ(RowTexts(94).second, kEuro + "40.00");
}

// "Update Now" on the options sheet starts the download for the sheet's page, which may be
// closed before it ends: the view shown must still take the new rates at once, not at the next
// key press.
TEST_F(CurrencyViewDownloadTest, ADownloadStartedByAnotherWindowRepaintsTheViewAtOnce) {
    for (const bool closeStarter : {false, true}) {
        // The first pass leaves the flag set and the date at today. Flag, rate file and date are
        // put back so that the second pass starts from the same point.
        m_rateState.downloadedInThisRun = false;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_folder + "Currency")));
        // At 1.25 the euro amount is 80.00, and the server's 2.5 turns it into 40.00, so the two
        // texts tell old rates from new.
        WriteFile(RateFilePath(), "[Conversions]\r\nEUR=1.25\r\n");
        m_converter.LoadRates(RateFilePath());
        Settings().Download_Year = 2004;
        CCurrencyView& view = MakeView(kUsd, kEur, 1);
        Calculator().SetValue("100");
        // Window and view have to be on screen, since only then does a repaint asked for by the
        // download lead to drawing.
        m_window.show();
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QCoreApplication::processEvents();
        ASSERT_NE(m_texts.Find(kEuro + "80.00"), nullptr);

        auto starter = std::make_unique<MessageWindow>();
        // The answer is held until the starter has had its chance to close, so that it is gone
        // while the download still runs.
        m_server.HoldAnswers();
        ASSERT_EQ(StartRateDownload(m_downloader,
                                    {Settings(), m_converter, m_rateState, [] { return kToday; }},
                                    starter.get()),
                  1);
        if (closeStarter) {
            starter.reset();
        }
        // What is recorded from here on was painted because of the download.
        m_texts.records.clear();
        m_server.ReleaseAnswers();
        ASSERT_TRUE(WaitForWorker(m_downloader));
        QCoreApplication::processEvents();

        // Painted by the download alone, with nothing pressed or asked for.
        EXPECT_NE(m_texts.Find(kEuro + "40.00"), nullptr) << closeStarter;
        EXPECT_EQ(m_texts.Find(kEuro + "80.00"), nullptr) << closeStarter;
        EXPECT_EQ(Settings().Download_Year, 2031) << closeStarter;
        EXPECT_TRUE(Downloaded()) << closeStarter;
        if (starter) {
            // A starter that is still open hears of the success exactly once.
            ASSERT_EQ(starter->received.size(), 1u);
            EXPECT_EQ(starter->received[0].lParam, 1);
        }
        m_window.hide();
    }
}

TEST_F(CurrencyViewDownloadTest, AFailureChangesNothingAndTheNextStartTriesAgain) {
    // A day well in the past does not hold the download back, and it would show if a failure
    // overwrote it.
    const RateDownloadDate saved = {1, 6, 2004};
    Settings().Download_Day = saved.day;
    Settings().Download_Month = saved.month;
    Settings().Download_Year = saved.year;
    m_server.SetResponse("/currency.ini", TestResponse::Answer(404, "not here"));
    CCurrencyView& view = MakeView(kUsd, kEur, 1);
    Calculator().SetValue("100");

    ASSERT_EQ(view.StartDownload(), 1);
    ASSERT_TRUE(WaitForWorker(m_downloader));
    EXPECT_EQ(m_downloader.GetStatus(), 3);
    // Mode 2 is kept after the failure, so the next start detects again.
    EXPECT_EQ(Settings().UseProxy, 2);
    EXPECT_EQ((RateDownloadDate{Settings().Download_Day, Settings().Download_Month,
                                Settings().Download_Year}),
              saved);
    EXPECT_FALSE(Downloaded());
    // No file is left behind by the failed fetch, and the built-in rate still gives 60.88.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(RateFilePath())));
    EXPECT_EQ(RowTexts(94).second, kEuro + "60.88");

    m_server.SetResponse("/currency.ini", TestResponse::Answer(200, kNewRates));
    ASSERT_EQ(view.StartDownload(), 1);
    ASSERT_TRUE(WaitForWorker(m_downloader));
    EXPECT_TRUE(Downloaded());
    EXPECT_EQ(RowTexts(94).second, kEuro + "40.00");
}

// Without a server of the user's, the default is fetched: here the one the environment names
// in place of the bank's, as it does for every test.
TEST_F(CurrencyViewDownloadTest, WithoutAServerOfItsOwnTheDefaultIsFetched) {
    m_server.SetResponse("/eurofxref-daily.xml",
                         TestResponse::Answer(200, RatesFixture("ecb_normal_day.xml")));
    ScopedDefaultRateServer localDefault(m_server.Url("/eurofxref-daily.xml"));
    Settings().UseProxy = 0;  // the probe and the fetch, no connection test
    // None of the four counts as a server of the user's: no address at all, a scheme that is not
    // downloaded, the default itself and the placeholder.
    for (const char* setting :
         {"", "ftp://127.0.0.1/currency.ini", kDefaultRateServer, kPlaceholderRateServer}) {
        // Undoes the previous pass: its file, the flag of the run and the recorded date. The date
        // of today alone would make StartDownload return 0.
        QFile::remove(QString::fromStdString(RateFilePath()));
        m_rateState.downloadedInThisRun = false;
        Settings().Download_Year = 2004;
        Settings().RateServer = setting;
        CCurrencyView& view = MakeView(kUsd, kEur, 1);
        const int before = m_server.RequestCount();
        ASSERT_EQ(view.StartDownload(), 1) << setting;
        ASSERT_TRUE(WaitForWorker(m_downloader));
        EXPECT_TRUE(Downloaded()) << setting;
        EXPECT_EQ(m_server.RequestCount() - before, 2) << setting;
        EXPECT_EQ(m_converter.GetRatesDate(), "2026-12-11") << setting;
    }
}

TEST_F(CurrencyViewDownloadTest, ADefaultThatIsNoAddressFetchesNothing) {
    ScopedDefaultRateServer broken("not an address");
    for (const char* setting : {"", kDefaultRateServer}) {
        Settings().RateServer = setting;
        CCurrencyView& view = MakeView(kUsd, kEur, 1);
        EXPECT_EQ(view.StartDownload(), 0) << setting;
        EXPECT_FALSE(m_downloader.IsRunning()) << setting;
    }
    EXPECT_EQ(m_server.RequestCount(), 0);
    // The refusal comes before anything is prepared: not even the folder for the rate file is
    // made.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(m_folder + "Currency")));
}

// The rates change once a working day: after a success on a day the automatic download waits
// for the next, also in a later run.
TEST_F(CurrencyViewDownloadTest, AtMostOneAutomaticDownloadADay) {
    Settings().UseProxy = 0;  // the probe and the fetch, no connection test
    Settings().Download_Day = kToday.day;
    Settings().Download_Month = kToday.month;
    Settings().Download_Year = kToday.year;
    CCurrencyView& view = MakeView(kUsd, kEur, 1);
    EXPECT_EQ(view.StartDownload(), 0);
    EXPECT_EQ(m_server.RequestCount(), 0);

    // Calendar days are compared: a success recorded for the 16th lets a download start on the
    // 17th.
    Settings().Download_Day = kToday.day - 1;
    ASSERT_EQ(view.StartDownload(), 1);
    ASSERT_TRUE(WaitForWorker(m_downloader));
    EXPECT_TRUE(Downloaded());
    EXPECT_EQ(Settings().Download_Day, kToday.day);
    EXPECT_EQ(m_server.RequestCount(), 2);
    // A new run (the flag is the run's) on the same day still does not fetch.
    m_rateState.downloadedInThisRun = false;
    EXPECT_EQ(view.StartDownload(), 0);
    EXPECT_EQ(m_server.RequestCount(), 2);
}

// The tool tip tells the day of the rates in the user's short date format, marks rates more
// than seven days old, and names where they came from.
TEST_F(CurrencyViewDownloadTest, TheToolTipTellsHowOldTheRatesAre) {
    MakeView(kUsd, kEur, 1);
    EXPECT_EQ(m_view->toolTip(), "Built-in rates");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_folder + "Currency")));
    struct Case {
        const char* file;
        const char* tip;
    };
    // Measured against 2031-03-17, the 10th is exactly seven days back and carries no mark; the
    // 9th is eight days back and does. The undated file falls back on 6/1/2004, the date the
    // settings hold at the start. The last file is dated today but has no usable rate, so its date
    // is not used.
    const Case cases[] = {
        {"[Conversions]\r\nEUR=1.25\r\n[Source]\r\nDate=2031-03-10\r\nAddress=http://here/"
         "rates.xml\r\n",
         "Rates of 3/10/2031\nhttp://here/rates.xml"},
        {"[Conversions]\r\nEUR=1.25\r\n[Source]\r\nDate=2031-03-09\r\n", "Rates of 3/9/2031 (old)"},
        {"[Conversions]\r\nEUR=1.25\r\n[Source]\r\nDate=2031-03-17\r\n", "Rates of 3/17/2031"},
        // Undated rates are as old as the download that brought them.
        {"[Conversions]\r\nEUR=1.25\r\n", "Last Update: 6/1/2004"},
        {"[Conversions]\r\nEUR=0\r\n[Source]\r\nDate=2031-03-17\r\n", "Built-in rates"},
    };
    for (const Case& c : cases) {
        WriteFile(RateFilePath(), c.file);
        m_converter.LoadRates();
        Paint();
        EXPECT_EQ(m_view->toolTip().toStdString(), c.tip) << c.file;
    }
}

// A download of the bank's feed shows at once in the amounts and in the tool tip.
TEST_F(CurrencyViewDownloadTest, TheBanksFeedConvertsAtItsCrossRatesAndDatesTheView) {
    m_server.SetResponse("/eurofxref-daily.xml",
                         TestResponse::Answer(200, RatesFixture("ecb_normal_day.xml")));
    Settings().RateServer = m_server.Url("/eurofxref-daily.xml");
    // The feed quotes both currencies per euro, so pounds reach yen by way of the euro: 100 /
    // 0.84315 * 163.52 is about 19393.94.
    CCurrencyView& view = MakeView(kGbp, kJpy, 1);
    Calculator().SetValue("100");
    ASSERT_EQ(view.StartDownload(), 1);
    ASSERT_TRUE(WaitForWorker(m_downloader));
    EXPECT_NEAR(std::stod(ConvertedText("100")) / (100 * 163.52 / 0.84315), 1.0, 1e-9);
    // The literal is split because a hex escape takes in all the hex digits that follow it;
    // joined, the 19 of the amount would become part of the yen sign.
    EXPECT_EQ(RowTexts(94).second,
              "\xA5"
              "19,393.94");
    EXPECT_EQ(m_view->toolTip().toStdString(),
              "Rates of 12/11/2026 (old)\n" + m_server.Url("/eurofxref-daily.xml"));
}

TEST_F(CurrencyViewDownloadTest, NoSecondDownloadStartsWhileOneRuns) {
    // Keeps the first download waiting for its answer, so that it is certain to be running at the
    // second call.
    m_server.HoldAnswers();
    CCurrencyView& view = MakeView(kUsd, kEur, 1);
    ASSERT_EQ(view.StartDownload(), 1);
    EXPECT_EQ(view.StartDownload(), 0);
    m_server.ReleaseAnswers();
    ASSERT_TRUE(WaitForWorker(m_downloader));
    EXPECT_TRUE(Downloaded());
}

// Writes what the currency view looks like into <build>/view_pictures/, for a person to look at,
// for the test skin and, once the build has drawn them, the shipped skins; each picture must be
// the view's own composition, and the shipped skins must build every control without a message.
class CurrencyViewPicturesTest : public CurrencyViewTest {
protected:
    static QImage Shot(QWidget* widget) {
        // Images of different formats do not compare equal, so the grab is brought to the format
        // expected of Compose.
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    static QString PicturePath(const std::string& prefix, const std::string& part) {
        return QStringLiteral(NUMVEX_BINARY_DIR "/view_pictures/currency_") +
               QString::fromStdString(prefix + "_" + part) + ".png";
    }

    // Builds the view for the skin already loaded, which is why MakeView, which loads one itself,
    // is not used. An ASSERT that fails in here leaves only this function; the calling test goes
    // on.
    void WritePictures(const std::string& prefix) {
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(NUMVEX_BINARY_DIR "/view_pictures")));
        m_view.reset();
        Settings().CurrencyFrom = kUsd;
        Settings().CurrencyTo = kEur;
        Settings().CurrencyFromSelect = 1;
        m_view = std::make_unique<CCurrencyView>(
            Skin().Pictures().currencyBackground, kBlue, "Currency", &m_window, ViewContext(),
            CurrencyRateContext{m_converter, m_downloader, m_rateState, nullptr});
        // The keypad is there for the pictures of the whole window; as a local object it is
        // removed when the function returns.
        CKeypadPanel keypad(Context(), Skin().Pictures().background, window_layout::kPanelColor,
                            "Main", &m_window);
        keypad.move(0, CKeypadPanel::kTop);
        keypad.show();
        ASSERT_TRUE(m_view->HasMenuButton());
        ASSERT_TRUE(m_view->TopList().IsCreated());
        ASSERT_TRUE(m_view->BottomList().IsCreated());
        ASSERT_NE(m_view->Marker(), nullptr);
        m_view->show();
        m_window.show();
        m_slide.SetCapturePending(false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));

        struct State {
            const char* part;
            const char* value;
            int regional;
            std::function<void()> prepare;
        };
        // The states follow each other on one view, and each inherits what the ones before it
        // changed. After "swapped" the bottom row is the input, so "long" chooses the pound as the
        // source currency, and the two states after it still convert from pounds to dollars.
        const State states[] = {
            {"plain", "100", 1, nullptr},
            {"swapped", "100", 1, [this] { Click(120, 110); }},
            {"long", "-123456789.12", 1, [this] { Choose(m_view->BottomList(), kGbp); }},
            {"not_regional", "1234.5678", 0, nullptr},
            {"exponent", "2.5e21", 1, nullptr},
        };
        for (const State& state : states) {
            Settings().RegionalCurrency = state.regional;
            // Set before prepare runs, because the click in "swapped" converts the amount that the
            // calculator holds at that moment.
            Calculator().SetValue(state.value);
            if (state.prepare) {
                state.prepare();
            }
            const QImage shot = Shot(m_view.get());
            EXPECT_EQ(shot, m_view->Compose(QRect(0, 0, 240, 134))) << state.part;
            EXPECT_TRUE(shot.save(PicturePath(prefix, state.part))) << state.part;
            EXPECT_TRUE(
                Shot(&m_window).save(PicturePath(prefix, std::string(state.part) + "_window")));
        }
        // The top list open over the window.
        const SkinRect& button = m_view->TopList().ButtonRect();
        // Two pixels in from the corner is inside the button. The later press at 0,0 lies outside
        // it and comes only after the picture has been taken.
        m_view->TopList().OnLButtonDown(button.left + 2, button.top + 2);
        EXPECT_TRUE(Shot(&m_window).save(PicturePath(prefix, "list_window")));
        m_view->TopList().OnLButtonDown(0, 0);
        // The caller may load another skin next, so the view must not outlive this one.
        m_view.reset();
    }
};

TEST_F(CurrencyViewPicturesTest, TheTestSkin) {
    ASSERT_TRUE(Load(CurrencySkin()));
    WritePictures("test");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CurrencyViewPicturesTest, TheShippedSkins) {
    // Skips instead of failing, because the skins come from a build target of their own.
    if (!shipped_skins::Built()) {
        GTEST_SKIP() << "the shipped skins are not built (target numvex_skins)";
    }
    ForEachShippedSkin([this] { Skin().SetTextSink(&m_texts); },
                       [this](const std::string& name) { WritePictures("shipped_" + name); });
}

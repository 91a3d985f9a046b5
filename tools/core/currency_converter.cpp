/*
 * Holds a table of currencies valued in US dollars and converts an amount from one to another by
 * way of the dollar. Loading fills the table from the built-in list and lets the rate file
 * override single rates; lookups, selections and the conversion then work on indices into it, so a
 * load has to come first. Choosing a currency only stores its index: the result text is worked out
 * when an amount is set, from the selection and rates of that moment.
 */
#include "tools/core/currency_converter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "tools/core/currency_table.h"
#include "tools/core/number_reader.h"
#include "tools/core/reference_rates.h"

namespace {

constexpr const char* kRateSection = CCurrencyConverter::kRateSection;
constexpr int kSignificantDigits = 15;

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The rate the file gives a currency, when it gives a usable one. A rate of 0, a negative rate,
// text that is not a number or one too large to be a rate would show amounts as nothing, as
// negative or as infinite, so such a value counts as missing.
bool ReadRate(CIniFile& file, const char* code, double* rate) {
    std::string value;
    if (!file.GetString(&value, kRateSection, code, "")) {
        return false;
    }
    const double read = ReadNumber(value.c_str());
    // NaN compares false with everything, so "read <= 0.0" alone would let it through; the finite
    // test stops it.
    if (!std::isfinite(read) || read <= 0.0) {
        return false;
    }
    *rate = read;
    return true;
}

}  // namespace

CCurrencyConverter::CCurrencyConverter() = default;

int CCurrencyConverter::LoadRates(const std::string& rateFilePath) {
    m_rateFilePath = rateFilePath;
    return LoadRates();
}

int CCurrencyConverter::LoadRates() {
    // The rebuild follows the fixed order of kCurrencies, so an index chosen before a reload still
    // means the same currency after it.
    m_records.clear();
    // A failed load keeps what the reader held, so a vanished file leaves the last rates read.
    if (!m_rateFilePath.empty()) {
        m_rateFile.Load(m_rateFilePath);
    }
    m_records.reserve(kCurrencyCount);
    m_fileRateCount = 0;
    for (const CurrencyInfo& currency : kCurrencies) {
        Record record;
        record.symbol = currency.symbol;
        record.name = currency.name;
        record.code = currency.code;
        record.rate = currency.rate;
        // ReadRate writes its output only on success, so the built-in rate set just above survives
        // a missing or unusable key.
        if (ReadRate(m_rateFile, currency.code, &record.rate)) {
            ++m_fileRateCount;
        }
        m_records.push_back(std::move(record));
    }

    std::string date;
    m_rateFile.GetString(&date, kSourceSection, kSourceDateKey, "");
    m_ratesDate = ParseIsoDate(date, nullptr, nullptr, nullptr) ? date : std::string();
    m_rateFile.GetString(&m_ratesSource, kSourceSection, kSourceAddressKey, "");
    m_rateFile.GetInt(&m_listedCount, kSourceSection, kSourceCountKey, 0);
    // A count of 0 disables MakeRateFile's test for a shrunken feed. With 30 held, a feed of 22 is
    // refused (88 < 90) and one of 23 passes (92).
    if (m_listedCount < 0) {
        m_listedCount = 0;
    }
    return 1;
}

int CCurrencyConverter::CountUsableRates(const std::string& text) {
    CIniFile file;
    file.LoadText(text);
    int count = 0;
    for (const CurrencyInfo& currency : kCurrencies) {
        double rate = 0.0;
        if (ReadRate(file, currency.code, &rate)) {
            ++count;
        }
    }
    return count;
}

int CCurrencyConverter::FindCurrency(const std::string& code) const {
    for (int i = 0; i < GetCurrencyCount(); ++i) {
        const std::string& own = m_records[i].code;
        // The sizes are compared first because std::equal reads as many characters from code as
        // own has.
        if (own.size() == code.size() &&
            std::equal(own.begin(), own.end(), code.begin(),
                       [](char a, char b) { return UpperAscii(a) == UpperAscii(b); })) {
            return i;
        }
    }
    return -1;
}

double CCurrencyConverter::GetRate(int index) const {
    return index >= 0 && index < GetCurrencyCount() ? m_records[index].rate : 0.0;
}

int CCurrencyConverter::GetCurrency(int index, std::string* code, std::string* name,
                                    std::string* symbol) const {
    if (code == nullptr || name == nullptr || symbol == nullptr || index < 0 ||
        index >= GetCurrencyCount()) {
        return 0;
    }
    const Record& record = m_records[index];
    *code = record.code;
    *name = record.name;
    *symbol = record.symbol;
    return 1;
}

int CCurrencyConverter::GetRateText(int index, std::string* out) const {
    if (out == nullptr || index < 0 || index >= GetCurrencyCount()) {
        return 0;
    }
    // Room for the largest double in fixed form with six decimals.
    char buffer[400];
    // to_chars ignores the locale, which keeps the point a ".", and writes no terminator, so
    // result.ptr marks the end of the text.
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer),
                                                m_records[index].rate, std::chars_format::fixed, 6);
    if (result.ec != std::errc()) {
        return 0;
    }
    out->assign(buffer, result.ptr);
    return 1;
}

int CCurrencyConverter::SetFromCurrency(int index) {
    if (index < 0 || index >= GetCurrencyCount()) {
        return 0;
    }
    m_fromCurrency = index;
    return 1;
}

int CCurrencyConverter::SetToCurrency(int index) {
    if (index < 0 || index >= GetCurrencyCount()) {
        return 0;
    }
    m_toCurrency = index;
    return 1;
}

int CCurrencyConverter::SetInput(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    m_inputAmount = ReadNumber(text);
    Recalculate();
    return 1;
}

int CCurrencyConverter::GetResultText(std::string* out) const {
    if (out == nullptr) {
        return 0;
    }
    *out = m_resultText;
    return 1;
}

void CCurrencyConverter::Recalculate() {
    // Before the first load even the default index 0 has no record. The amount is already stored
    // by then, but the result stays as it was.
    if (m_records.empty()) {
        return;
    }
    double fromRate = m_records[m_fromCurrency].rate;
    double toRate = m_records[m_toCurrency].rate;
    // Every rate is positive once loaded; the check only guards the division.
    if (fromRate <= 0.0 || toRate <= 0.0) {
        return;
    }
    // Multiplying gives dollars, dividing gives target units: 10 units at 1.5 are 15 dollars, or
    // 30 units at 0.5.
    m_resultAmount = m_inputAmount * fromRate / toRate;
    CTextHelper::FormatDecimal(&m_resultText, m_resultAmount, kSignificantDigits);
}

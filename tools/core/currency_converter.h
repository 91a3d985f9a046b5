#pragma once

#include <string>
#include <vector>

#include "config/ini/ini_file.h"
#include "engine/text_helper.h"

// The application's currencies with their exchange rates, and the conversion of an amount
// between two of them. The rates are the built-in ones, each overridden by its key in the
// section "Conversions" of the rate file when that key is present. A rate file made from the
// central bank's feed also names the day of its rates and where they came from in the section
// "Source"; a file without it is just as good.
class CCurrencyConverter {
public:
    static constexpr const char* kRateSection = "Conversions";
    static constexpr const char* kSourceSection = "Source";
    static constexpr const char* kSourceDateKey = "Date";         // "YYYY-MM-DD"
    static constexpr const char* kSourceAddressKey = "Address";   // where the rates came from
    static constexpr const char* kSourceCountKey = "Currencies";  // how many the feed listed

    // The one table of the application; it lives until the process ends.
    CCurrencyConverter();
    virtual ~CCurrencyConverter() = default;

    // Builds the table from the built-in currencies and the rate file at rateFilePath, and
    // remembers that path for LoadRates(). A missing or unreadable file is no error: the rates
    // of the last file read stay (the built-in rates when none was read). A rate in the file
    // counts only when it is a positive finite number; otherwise the built-in rate serves.
    // Returns 1.
    int LoadRates(const std::string& rateFilePath);
    // Loads again from the path of the last LoadRates(path), after a download replaced the file.
    int LoadRates();
    const std::string& GetRateFilePath() const { return m_rateFilePath; }
    // How many of the table's currencies text, read as LoadRates reads the rate file, gives a
    // usable rate.
    static int CountUsableRates(const std::string& text);

    // How many of the table's rates the rate file gave at the last load; 0 while the built-in
    // rates serve.
    int GetFileRateCount() const { return m_fileRateCount; }
    // The day of the rates as the rate file's section "Source" names it ("YYYY-MM-DD"); empty
    // when the file names no valid day.
    const std::string& GetRatesDate() const { return m_ratesDate; }
    // Where the rates came from ("Source"), and how many currencies that feed listed (0 when
    // the file does not say).
    const std::string& GetRatesSource() const { return m_ratesSource; }
    int GetListedCount() const { return m_listedCount; }

    // 0 before the first load, then 81.
    int GetCurrencyCount() const { return static_cast<int>(m_records.size()); }
    // The index of the currency with this code (ASCII case ignored); -1 when there is none.
    int FindCurrency(const std::string& code) const;
    // The rate in US dollars; 0 for a bad index.
    double GetRate(int index) const;
    // The code, long name and symbol of a currency; 0 for a bad index or a null output.
    int GetCurrency(int index, std::string* code, std::string* name, std::string* symbol) const;
    // The rate in US dollars as "%f" writes it (1.000000), always with "." as decimal point.
    int GetRateText(int index, std::string* out) const;

    // Refuse (0) an index outside the loaded table.
    int SetFromCurrency(int index);
    int SetToCurrency(int index);
    int GetFromCurrency() const { return m_fromCurrency; }
    int GetToCurrency() const { return m_toCurrency; }

    // Reads the amount as strtod does (0 for text that is not a number) and converts it. 0 only
    // for null.
    int SetInput(const char* text);
    // The last result as decimal text with 15 significant digits, whole however long it is.
    int GetResultText(std::string* out) const;

private:
    struct Record {
        std::string symbol;
        std::string name;
        std::string code;
        double rate = 0.0;
    };

    void Recalculate();

    int m_fromCurrency = 0;
    int m_toCurrency = 0;
    double m_inputAmount = 0.0;
    double m_resultAmount = 0.0;
    std::vector<Record> m_records;
    std::string m_resultText;
    CIniFile m_rateFile;
    std::string m_rateFilePath;
    int m_fileRateCount = 0;
    std::string m_ratesDate;
    std::string m_ratesSource;
    int m_listedCount = 0;
};

/*
 * Pins down how number text is read: as strtod does in the "C" locale, but without hexadecimal,
 * and with "." as the decimal point whatever locale the process has set. The second test switches
 * LC_NUMERIC to a decimal comma through DecimalCommaLocale, then checks ReadNumber and the two
 * converters that take or give numbers as text. The locale is process-wide state, so the helper
 * object puts it back when the test ends.
 */
#include "tools/core/number_reader.h"

#include "tools/core/currency_converter.h"
#include "tools/core/unit_converter.h"

#include <stdlib.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(NumberReaderTest, ReadsLikeStrtod) {
    struct Case {
        const char* text;
        double expected;
    };
    // The longest readable start of the text counts: 3.5e gives 3.5 because the exponent has no
    // digits, and 0x10 gives 0 because reading stops at the x. The -0 case does not check the
    // sign, as -0.0 equals 0.
    const Case cases[] = {
        {"1.5", 1.5},  {"  -2e3", -2000}, {"+7", 7},         {"\t.25", 0.25},
        {"12abc", 12}, {"3.5e", 3.5},     {"1.e-005", 1e-5}, {"abc", 0},
        {"", 0},       {"-", 0},          {"+-5", 0},        {"--5", 0},
        {"1,5", 1},    {"1e-999", 0},     {"-0", 0},         {"0x10", 0},
        {"in", 0},     {"--inf", 0},      {"inf", HUGE_VAL}, {" -Infinity", -HUGE_VAL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadNumber(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(ReadNumber(nullptr), 0.0);
    // Unlike the calculator's own reader, this one takes the words strtod knows.
    EXPECT_EQ(ReadNumber("+INFx"), HUGE_VAL);
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(ReadNumber("nan")));
    EXPECT_TRUE(std::isnan(ReadNumber("-NaN(1)")));
    EXPECT_EQ(ReadNumber("1e999"), HUGE_VAL);
    EXPECT_EQ(ReadNumber("-1e999"), -HUGE_VAL);
    // Below the smallest double without any exponent: the digits alone must underflow to 0.
    EXPECT_EQ(ReadNumber("0.0000000000000000000000000000000000000000000000000000000000000000000"
                         "00000000000000000000000000000000000000000000000000000000000000000000"
                         "00000000000000000000000000000000000000000000000000000000000000000000"
                         "00000000000000000000000000000000000000000000000000000000000000000000"
                         "00000000000000000000000000000000000000000000000000000000000000000001"),
              0.0);
}

// Switches LC_NUMERIC to a German locale (decimal comma) for the test's duration: an installed
// one, or one compiled into a private folder when the locale sources are present.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        if (Switch()) {
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "numvex-locale-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        m_folder = pattern;
        std::string command =
            "localedef -i de_DE -f UTF-8 '" + m_folder.string() + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            // The old value is copied before setenv, which may invalidate the pointer getenv
            // returned. The flag tells a variable that was set but empty from one that was not
            // set, so the destructor can restore either.
            const char* previous = std::getenv("LOCPATH");
            m_previousLocPath = previous != nullptr ? previous : "";
            m_hadLocPath = previous != nullptr;
            setenv("LOCPATH", m_folder.c_str(), 1);
            m_changedLocPath = true;
            // glibc looks for locales in LOCPATH when setlocale is called, so the second try can
            // find the one just compiled. If it fails too, Active() stays false.
            Switch();
        }
    }
    ~DecimalCommaLocale() {
        // Back to "C", the locale a C++ program starts in.
        std::setlocale(LC_NUMERIC, "C");
        if (m_changedLocPath) {
            if (m_hadLocPath) {
                setenv("LOCPATH", m_previousLocPath.c_str(), 1);
            } else {
                unsetenv("LOCPATH");
            }
        }
        if (!m_folder.empty()) {
            std::filesystem::remove_all(m_folder);
        }
    }
    bool Active() const { return m_active; }

private:
    bool Switch() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                // A locale can be accepted by name and still use a point, so the decimal character
                // decides, not the successful call.
                m_active = std::localeconv()->decimal_point[0] == ',';
                return m_active;
            }
        }
        return false;
    }

    bool m_active = false;
    bool m_changedLocPath = false;
    bool m_hadLocPath = false;
    std::string m_previousLocPath;
    std::filesystem::path m_folder;
};

// The desktop toolkit switches the C library to the user's locale; the data objects must still
// read and write numbers with a ".".
TEST(NumberReaderTest, DecimalPointIgnoresTheCLocale) {
    DecimalCommaLocale locale;
    if (!locale.Active()) {
        GTEST_SKIP() << "no locale with a decimal comma could be installed";
    }
    EXPECT_EQ(ReadNumber("1.5"), 1.5);
    CUnitConverter units;
    std::string converted;
    units.Convert("1.5", &converted);
    // 1.5 * 1.609344 = 2.414016. A reader that followed the locale would stop at the "." and
    // convert 1, and a writer that did so would print a comma.
    EXPECT_EQ(converted, "2.414016");
    CCurrencyConverter currencies;
    currencies.LoadRates("");
    std::string rate;
    currencies.GetRateText(1, &rate);
    EXPECT_EQ(rate, "1.642700");
}

}  // namespace

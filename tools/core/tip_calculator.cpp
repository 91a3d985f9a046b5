/*
 * Splits a bill with its tip among a number of people. The bill, percentage and head count are
 * kept as state, and each setter that takes its value recomputes the tip, total and share at once,
 * so the getters only turn ready numbers into text. Money texts too long for their place on the
 * display are replaced.
 */
#include "tools/core/tip_calculator.h"

#include "tools/core/number_reader.h"

namespace {

// The position in this list is the index SetPercentIndex takes: index 4 selects 11 percent.
constexpr int kPercentages[CTipCalculator::kPercentItemCount] = {
    0, 5, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 25, 30, 35, 40, 45, 50};
constexpr int kAmountDigits = 12;

// Too long for its place: the view shows "#" instead.
void FitPlace(std::string* text, int placeLength) {
    // The length counts bytes, currency sign included; a text of exactly placeLength still fits.
    if (static_cast<int>(text->size()) > placeLength) {
        *text = "#";
    }
}

}  // namespace

CTipCalculator::CTipCalculator() = default;

int CTipCalculator::SetBillText(const char* text) {
    // A null or non-numeric text becomes a bill of 0 instead of being refused.
    m_bill = ReadNumber(text);
    Recalculate();
    return 1;
}

int CTipCalculator::SetPercentIndex(int index) {
    if (index < 0 || index >= kPercentItemCount) {
        return 0;
    }
    m_percent = kPercentages[index];
    Recalculate();
    return 1;
}

int CTipCalculator::SetPeopleIndex(int index) {
    if (index < 0 || index >= kPeopleItemCount) {
        return 0;
    }
    // Index 0 stands for one person, so the divisor used by Recalculate never becomes 0 here.
    m_people = index + 1;
    Recalculate();
    return 1;
}

int CTipCalculator::GetPercentItemText(int index, std::string* out) const {
    if (out == nullptr || index < 0 || index >= kPercentItemCount) {
        return 0;
    }
    *out = std::to_string(kPercentages[index]) + " % ";
    return 1;
}

int CTipCalculator::GetPeopleItemText(int index, std::string* out) const {
    if (out == nullptr || index < 0 || index >= kPeopleItemCount) {
        return 0;
    }
    *out = std::to_string(index + 1) + (index == 0 ? " Person " : " People ");
    return 1;
}

int CTipCalculator::GetPercentText(std::string* out) const {
    if (out == nullptr) {
        return 0;
    }
    *out = std::to_string(m_percent) + " %";
    // Returns the percentage itself, so 0 can mean a null output or a tip of 0 percent.
    return m_percent;
}

int CTipCalculator::GetPeopleText(std::string* out) const {
    if (out == nullptr) {
        return 0;
    }
    *out = std::to_string(m_people);
    return m_people;
}

// Formats the digits passed in, not m_bill, and falls back to them bare when the regional format
// fails.
int CTipCalculator::GetBillMoneyText(const std::string& digits, bool regionalCurrency,
                                     std::string* out) const {
    if (out == nullptr) {
        return 0;
    }
    if (!regionalCurrency) {
        *out = "$" + digits;
    } else if (!CRegionalFormat::FormatCurrency(digits, m_moneyFormat, out)) {
        *out = digits;
    }
    FitPlace(out, kBillPlaceLength);
    return 1;
}

int CTipCalculator::GetTipMoneyText(std::string* out) const {
    return AmountMoneyText(m_tip, out);
}

int CTipCalculator::GetPerPersonMoneyText(std::string* out) const {
    return AmountMoneyText(m_perPerson, out);
}

int CTipCalculator::AmountMoneyText(double amount, std::string* out) const {
    if (out == nullptr) {
        return 0;
    }
    std::string plain;
    CTextHelper::FormatDecimal(&plain, amount, kAmountDigits);
    if (!CRegionalFormat::FormatCurrency(plain, m_moneyFormat, out)) {
        *out = plain;
    }
    FitPlace(out, kAmountPlaceLength);
    return 1;
}

// No rounding here: the money format rounds when the amounts are shown.
void CTipCalculator::Recalculate() {
    // The order matters, as each line uses the one before: a bill of 50 at 18 percent for 4 gives
    // 9, 59 and 14.75.
    m_tip = m_percent * m_bill * 0.01;
    m_total = m_bill + m_tip;
    m_perPerson = m_total / m_people;
}

#pragma once

#include <string>

#include "engine/regional_format.h"
#include "engine/text_helper.h"

// The arithmetic and texts of the tip calculator: a bill, a tip percentage from a fixed list,
// and 1 to 20 people sharing the total. The view draws what this object writes; it decides only
// where things go.
class CTipCalculator {
public:
    static constexpr int kPercentItemCount = 20;
    static constexpr int kPeopleItemCount = 20;
    // The longest money texts that fit their places; a longer one is shown as "#".
    static constexpr int kBillPlaceLength = 13;
    static constexpr int kAmountPlaceLength = 9;

    CTipCalculator();
    virtual ~CTipCalculator() = default;

    // bill = the text as strtod reads it (0 for text that is not a number); recalculates; 1.
    int SetBillText(const char* text);
    // Position in the percentage list 0..19; other positions are refused (0).
    int SetPercentIndex(int index);
    // Position in the people list 0..19 (1 to 20 people); other positions are refused (0).
    int SetPeopleIndex(int index);

    // List texts: "15 % " and "1 Person ", "2 People " (with their trailing space); 0 for an
    // index outside 0..19 or a null out.
    int GetPercentItemText(int index, std::string* out) const;
    int GetPeopleItemText(int index, std::string* out) const;
    // "15 %"; returns the percent (0 for a null out).
    int GetPercentText(std::string* out) const;
    // "3"; returns the number of people (0 for a null out).
    int GetPeopleText(std::string* out) const;

    double GetBill() const { return m_bill; }
    double GetTip() const { return m_tip; }
    double GetTotal() const { return m_total; }
    double GetPerPerson() const { return m_perPerson; }
    int GetPercent() const { return m_percent; }
    int GetPeople() const { return m_people; }

    // The money format of the amounts; the view sets it once from the user's locale
    // (CurrencyFormat::FromLocale: two decimals, the locale's texts kept whole). US English
    // until then.
    void SetMoneyFormat(const CurrencyFormat& format) { m_moneyFormat = format; }
    const CurrencyFormat& GetMoneyFormat() const { return m_moneyFormat; }

    // The bill's place: digits is the digit part of the calculator's plain value (its exponent,
    // if any, is drawn apart by the view). With the regional currency option, digits as money
    // (the digits themselves when they are not a plain number); without it, "$" and the digits.
    // "#" when longer than 13 characters. 0 for a null out.
    int GetBillMoneyText(const std::string& digits, bool regionalCurrency, std::string* out) const;
    // Tip and per-person amount as money whatever the regional option (the amount's decimal
    // text when it cannot be formatted, such as in exponent form); "#" when longer than 9.
    int GetTipMoneyText(std::string* out) const;
    int GetPerPersonMoneyText(std::string* out) const;

private:
    void Recalculate();
    int AmountMoneyText(double amount, std::string* out) const;

    double m_bill = 0.0;
    double m_tip = 0.0;
    double m_total = 0.0;
    double m_perPerson = 0.0;
    int m_percent = 10;
    int m_people = 1;
    CurrencyFormat m_moneyFormat;
};

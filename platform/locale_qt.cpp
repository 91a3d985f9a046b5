#include "platform/locale_qt.h"

#include <QRegularExpression>

#include "platform/text_qt.h"

namespace {

// The code page has no narrow no-break space; the plain no-break space reads the same.
std::string SeparatorText(const QString& text) {
    QString s = text;
    s.replace(QChar(0x202F), QChar(0x00A0));
    return ToSystemText(s);
}

int GroupingOf(const QLocale& locale) {
    const QString grouped = locale.toString(123456789LL);
    const QString separator = locale.groupSeparator();
    if (separator.isEmpty() || !grouped.contains(separator)) {
        return 0;
    }
    // The last group before the units tells the primary grouping size.
    const qsizetype last = grouped.lastIndexOf(separator);
    return static_cast<int>(grouped.size() - last - separator.size());
}

// Classifies where the symbol, the sign or parentheses and a blank stand in a formatted amount.
struct MoneyShape {
    bool symbolFirst = true;
    bool blank = false;
    bool parentheses = false;
    int signPosition = 0;  // 0 none, 1 before all, 2 between symbol and number (symbol first),
                           // 3 after all, 4 between number and symbol (symbol last)
};

MoneyShape ShapeOf(const QString& text, const QString& symbol) {
    MoneyShape shape;
    QString s = text;
    s.replace(QChar(0x202F), QChar(' ')).replace(QChar(0x00A0), QChar(' '));
    const qsizetype symbolAt = s.indexOf(symbol);
    const QRegularExpression digits(QStringLiteral("[0-9]"));
    const qsizetype firstDigit = s.indexOf(digits);
    const qsizetype lastDigit = s.lastIndexOf(digits);
    shape.symbolFirst = symbolAt >= 0 && symbolAt < firstDigit;
    shape.blank = s.contains(QChar(' '));
    shape.parentheses = s.startsWith(QChar('(')) && s.endsWith(QChar(')'));
    const qsizetype minus =
        s.indexOf(QChar('-')) >= 0 ? s.indexOf(QChar('-')) : s.indexOf(QChar(0x2212));
    if (minus >= 0) {
        if (minus < firstDigit && (symbolAt < 0 || minus < symbolAt)) {
            shape.signPosition = 1;
        } else if (minus < firstDigit) {
            shape.signPosition = 2;
        } else if (minus > lastDigit &&
                   (symbolAt < 0 || symbolAt < lastDigit || minus > symbolAt)) {
            shape.signPosition = 3;
        } else {
            shape.signPosition = 4;
        }
    }
    return shape;
}

int PositiveOrder(const MoneyShape& shape) {
    if (shape.symbolFirst) {
        return shape.blank ? 2 : 0;
    }
    return shape.blank ? 3 : 1;
}

int NegativeOrder(const MoneyShape& shape) {
    if (shape.parentheses) {
        if (shape.symbolFirst) {
            return shape.blank ? 14 : 0;
        }
        return shape.blank ? 15 : 4;
    }
    if (shape.symbolFirst) {
        switch (shape.signPosition) {
            case 1:
                return shape.blank ? 9 : 1;
            case 2:
                return shape.blank ? 12 : 2;
            default:
                return shape.blank ? 11 : 3;
        }
    }
    switch (shape.signPosition) {
        case 1:
            return shape.blank ? 8 : 5;
        case 4:
            return shape.blank ? 13 : 6;
        default:
            return shape.blank ? 10 : 7;
    }
}

}  // namespace

CQtLocale::CQtLocale(const QLocale& locale) : m_data(FromQLocale(locale)) {}

LocaleData CQtLocale::FromQLocale(const QLocale& locale) {
    // A desktop without a language setting (the C locale) gets the common US conventions
    // rather than the C locale's bare ones (no currency symbol, "d M yyyy" dates).
    if (locale.language() == QLocale::C) {
        return LocaleData::UsEnglish();
    }
    LocaleData d;
    d.decimalSeparator = SeparatorText(locale.decimalPoint());
    d.thousandSeparator = SeparatorText(locale.groupSeparator());
    d.grouping = GroupingOf(locale);
    d.leadingZero = 1;
    d.fractionDigits = 2;
    d.negativeNumberOrder = locale.toString(-1).endsWith(locale.negativeSign()) ? 3 : 1;

    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    d.currencySymbol = SeparatorText(symbol);
    d.monetaryDecimalSeparator = d.decimalSeparator;
    d.monetaryThousandSeparator = d.thousandSeparator;
    d.monetaryGrouping = d.grouping;
    const QString positive = locale.toCurrencyString(1234.5);
    const qsizetype point = positive.lastIndexOf(locale.decimalPoint());
    if (point < 0) {
        d.currencyDigits = 0;
    } else {
        int count = 0;
        for (qsizetype i = point + 1; i < positive.size() && positive.at(i).isDigit(); ++i) {
            ++count;
        }
        d.currencyDigits = count;
    }
    if (!symbol.isEmpty()) {
        d.positiveCurrencyOrder = PositiveOrder(ShapeOf(positive, symbol));
        d.negativeCurrencyOrder = NegativeOrder(ShapeOf(locale.toCurrencyString(-1234.5), symbol));
    }
    d.shortDatePattern = ToSystemText(locale.dateFormat(QLocale::ShortFormat));
    return d;
}

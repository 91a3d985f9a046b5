/*
 * Turns the XML feed into one day of rates in a single forward pass. A stack of the open Cube
 * elements tells where each new one stands; rates collect in a scratch day, which competes for the
 * result when its element closes. The caller's object is written only after the whole document has
 * been read without error.
 */
#include "tools/views/reference_rates_xml.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <vector>

namespace {

enum class CubeKind { kPlain, kDay, kCurrency };

bool IsCurrencyCode(QStringView code) {
    if (code.size() != 3) {
        return false;
    }
    for (QChar c : code) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadReferenceRatesXml(const std::string& bytes, ReferenceRates* rates) {
    // fromRawData does not copy, so bytes must stay unchanged while the reader is in use.
    QXmlStreamReader xml(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // name() leaves out the namespace prefix, so a prefixed Envelope matches too.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Envelope")) {
        return false;
    }
    std::vector<CubeKind> open;
    ReferenceRates day;
    ReferenceRates latest;
    bool found = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Cube")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            // An accepted Cube start pushes one entry and its end pops it, so the back of the
            // stack is the innermost open Cube.
            const bool inDay = !open.empty() && (open.back() == CubeKind::kDay ||
                                                 open.back() == CubeKind::kCurrency);
            if (attributes.hasAttribute(QLatin1String("time"))) {
                if (inDay) {
                    return false;
                }
                day = ReferenceRates();
                day.date = attributes.value(QLatin1String("time")).toString().toStdString();
                open.push_back(CubeKind::kDay);
            } else if (attributes.hasAttribute(QLatin1String("currency"))) {
                const QStringView code = attributes.value(QLatin1String("currency"));
                if (open.empty() || open.back() != CubeKind::kDay || !IsCurrencyCode(code) ||
                    !attributes.hasAttribute(QLatin1String("rate"))) {
                    return false;
                }
                const std::string rate =
                    attributes.value(QLatin1String("rate")).toString().toStdString();
                day.rates.emplace_back(code.toString().toStdString(), ReadFeedRate(rate));
                open.push_back(CubeKind::kCurrency);
            } else {
                if (inDay) {
                    return false;
                }
                open.push_back(CubeKind::kPlain);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("Cube") && !open.empty()) {
            // Text in the form YYYY-MM-DD sorts in calendar order, as year, month and day are
            // compared in turn. Of two equal dates the first stays.
            if (open.back() == CubeKind::kDay && (!found || day.date > latest.date)) {
                latest = day;
                found = true;
            }
            open.pop_back();
        }
    }
    // atEnd() also turns true on a parse error, so leaving the loop does not prove that the
    // document was complete.
    if (xml.hasError() || !found) {
        return false;
    }
    *rates = std::move(latest);
    return true;
}

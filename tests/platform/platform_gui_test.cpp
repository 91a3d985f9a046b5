/*
 * Checks the Qt side of the platform helpers: text conversion between code-page bytes and QString,
 * application messages carried as Qt events, locale data taken from QLocale, and fonts registered
 * on request. The message tests need this thread to run the event loop, since delivery happens
 * there and the receiver only records what arrives. The font test works on the font database
 * shared by the whole process, so the order of its steps matters.
 */
#include <atomic>
#include <thread>

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLocale>
#include <QObject>

#include <gtest/gtest.h>

#include "platform/app_message.h"
#include "platform/fonts_qt.h"
#include "platform/locale_qt.h"
#include "platform/text_qt.h"

namespace {

// Records each event in Qt's user range as a number with its two parameters, and leaves the rest
// to QObject. The cast is unchecked, so a test may send it user events only through the
// application message functions.
class Receiver : public QObject {
public:
    std::vector<std::tuple<int, intptr_t, intptr_t>> seen;

protected:
    bool event(QEvent* e) override {
        if (e->type() >= QEvent::User) {
            auto* m = static_cast<AppMessage*>(e);
            seen.emplace_back(m->Number(), m->WParam(), m->LParam());
            return true;
        }
        return QObject::event(e);
    }
};

}  // namespace

TEST(SystemText, RoundTripsTheCodePageSymbols) {
    // The literal is cut after each symbol because a hex escape takes every hex digit that
    // follows: "\xD73" or "\xB0C" would be read as one oversized character.
    const std::string text =
        "2\xD7"
        "3\xF7"
        "4\xB2 \x80 \xB0"
        "C";
    const QString unicode = FromSystemText(text);
    EXPECT_EQ(unicode, QString::fromUtf8("2×3÷4² € °C"));
    EXPECT_EQ(ToSystemText(unicode), text);
}

// Each character without a code-page byte gives exactly one question mark, so four characters stay
// four bytes.
TEST(SystemText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(ToSystemText(QString::fromUtf8("a\u0416b\u4E2D")), "a?b?");
}

TEST(AppMessages, PostedMessagesArriveInOrderAfterTheCurrentEvent) {
    Receiver receiver;
    PostAppMessage(&receiver, WM_BUTTON_PRESS, 3, 7);
    PostAppMessage(&receiver, WM_GROUP_MENU, 10, 0);
    // Posting only queues the message; nothing may reach the receiver before the event loop runs.
    EXPECT_TRUE(receiver.seen.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(receiver.seen.size(), 2u);
    EXPECT_EQ(receiver.seen[0], std::make_tuple(1025, intptr_t{3}, intptr_t{7}));
    EXPECT_EQ(receiver.seen[1], std::make_tuple(1027, intptr_t{10}, intptr_t{0}));
    // A null receiver is refused with false.
    EXPECT_FALSE(PostAppMessage(nullptr, WM_BUTTON_PRESS, 0, 0));
}

// This thread has to pump events before it joins: the worker returns only after the message is
// handled here, so joining first would leave both waiting. The result is stored before the
// returned flag, so it is ready when the loop ends.
TEST(AppMessages, SendFromAWorkerWaitsUntilHandled) {
    Receiver receiver;
    std::atomic<bool> returned{false};
    std::atomic<bool> result{false};
    std::thread worker([&] {
        result = SendAppMessage(&receiver, WM_RATE_DOWNLOAD, 0, 1);
        returned = true;
    });
    // The worker blocks until this thread runs its event loop.
    while (!returned) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    worker.join();
    EXPECT_TRUE(result);
    ASSERT_EQ(receiver.seen.size(), 1u);
    EXPECT_EQ(receiver.seen[0], std::make_tuple(1324, intptr_t{0}, intptr_t{1}));
}

TEST(QtLocale, ReadsUsEnglishAndGermanConventions) {
    const LocaleData us = CQtLocale::FromQLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.decimalSeparator, ".");
    EXPECT_EQ(us.thousandSeparator, ",");
    EXPECT_EQ(us.grouping, 3);
    EXPECT_EQ(us.currencySymbol, "$");
    EXPECT_EQ(us.positiveCurrencyOrder, 0);
    EXPECT_EQ(us.currencyDigits, 2);

    const LocaleData de = CQtLocale::FromQLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.decimalSeparator, ",");
    EXPECT_EQ(de.thousandSeparator, ".");
    // The symbol arrives as the code page's single euro byte, not as UTF-8, in line with the
    // system text conversion.
    EXPECT_EQ(de.currencySymbol, "\x80");
    EXPECT_EQ(de.positiveCurrencyOrder, 3);
    EXPECT_EQ(de.negativeCurrencyOrder, 8);
    EXPECT_EQ(de.shortDatePattern, "dd.MM.yy");
}

TEST(QtLocale, TheCLocaleTakesUsConventions) {
    const LocaleData c = CQtLocale::FromQLocale(QLocale::c());
    EXPECT_EQ(c.currencySymbol, "$");
    EXPECT_EQ(c.shortDatePattern, "M/d/yyyy");
    EXPECT_EQ(c.thousandSeparator, ",");
}

TEST(QtLocale, YenHasNoDecimalsAndFrenchGroupsWithANoBreakSpace) {
    EXPECT_EQ(CQtLocale::FromQLocale(QLocale(QLocale::Japanese, QLocale::Japan)).currencyDigits, 0);
    const LocaleData fr = CQtLocale::FromQLocale(QLocale(QLocale::French, QLocale::France));
    // 0xA0 is the code page's no-break space. The narrow one, U+202F, has no byte there and could
    // only become a question mark.
    EXPECT_EQ(fr.thousandSeparator, "\xA0");
    EXPECT_EQ(fr.decimalSeparator, ",");
}

// Absence has to be checked before Tahoma is first asked for, since nothing here takes a
// registered font out again.
TEST(SkinFonts, TahomaIsReadOnlyOnceAFaceAsksForIt) {
    if (!QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))) {
        GTEST_SKIP() << "fonts-wine is not installed";
    }
    BeginRegisteringSkinFonts();
    BeginRegisteringSkinFonts();
    // The system's faces alone: fonts-wine's files are read only for a face they carry.
    RegisterSkinFonts();
    RegisterSkinFonts(QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(QFontDatabase::families().contains(QStringLiteral("Tahoma")));
    // Skin files name faces in any case.
    RegisterSkinFonts(QStringLiteral("tahoma"));
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Tahoma")));
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPixelSize(20);
    bold.setBold(true);
    // QFontInfo tells which font was really matched, so a substitute family would show up here
    // although the QFont still names Tahoma.
    const QFontInfo info(bold);
    EXPECT_EQ(info.family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(info.bold());
    // Asking again costs nothing and changes nothing.
    RegisterSkinFonts(QStringLiteral("Tahoma"));
    EXPECT_EQ(QFontDatabase::families().count(QStringLiteral("Tahoma")), 1);
}

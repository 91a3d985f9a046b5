/*
 * Drives the options sheet's general page with simulated mouse clicks and checks what comes out of
 * them. A test first stores values in the fixture's settings, then builds a page over Context(),
 * and reads the result back from Settings(), from the host's liveApplies counter or from the
 * collected Messages(). Where a click opens a dialog, a callback queued beforehand works that
 * dialog, because the click does not return until the dialog has closed. The order matters
 * throughout: settings before the page, callback before the click.
 */
#include "options/general_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "options/about_dialog.h"
#include "options/proxy_dialog.h"
#include "tests/options/options_test_base.h"

namespace {

class GeneralPageTest : public OptionsTest {
protected:
    template <typename T>
    static T* Control(QWidget& page, const char* name) {
        // The lookup goes by object name and by type, so a control of another class under the same
        // name is not found. A miss is recorded as a failure but null is still returned, because
        // ASSERT_NE cannot be used in a function that returns a value; a caller that can stop
        // should check the result.
        T* control = page.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // A click on a check box's or radio button's indicator.
    static void ClickIndicator(QAbstractButton* button) {
        // The widget may be wider than its indicator and text, and Qt ignores a click beyond them,
        // so the default click in the centre could miss. Six pixels from the left edge at half
        // height hits the indicator.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
};

TEST_F(GeneralPageTest, EachCheckBoxShowsItsSettingAndEveryClickWritesItAtOnce) {
    struct Case {
        const char* name;
        const char* text;
        // A pointer to member lets one loop both set and read a different field of the settings
        // for each row of the table.
        int CAppSettings::*setting;
    };
    const Case cases[] = {
        {"regionalSettings", "Use Regional Settings (Calculator)", &CAppSettings::RegionalSettings},
        {"regionalCurrency", "Use Regional Setting (Currency)", &CAppSettings::RegionalCurrency},
        {"clearType", "Enable Clear Type", &CAppSettings::ClearType},
        {"playSounds", "Play Sounds", &CAppSettings::PlaySounds},
        {"keepHistory", "Keep history", &CAppSettings::KeepHistory},
    };
    for (const Case& c : cases) {
        // Both starting values are needed: 0 must go 0, 1, 0 and 1 must go 1, 0, 1. A box that
        // ignored the stored value would fail the isChecked test in one of the two rounds.
        for (const int stored : {0, 1}) {
            Settings().*c.setting = stored;
            CGeneralPage page(Context());
            page.show();
            QCheckBox* box = Control<QCheckBox>(page, c.name);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.text));
            EXPECT_EQ(box->isChecked(), stored == 1) << c.name;
            ClickIndicator(box);
            EXPECT_EQ(Settings().*c.setting, 1 - stored) << c.name << " clicked once";
            ClickIndicator(box);
            EXPECT_EQ(Settings().*c.setting, stored) << c.name << " clicked twice";
        }
    }
}

// The window shows these at once, and clears the history tape when it is no longer kept (its
// own tests check how); the page asks it on every click.
TEST_F(GeneralPageTest, ClearTypeTheRegionalOptionsAndKeepHistoryAskTheWindowToApplyThemAtOnce) {
    for (const char* name : {"clearType", "regionalSettings", "regionalCurrency", "keepHistory"}) {
        CGeneralPage page(Context());
        page.show();
        // The host outlives the pages of this loop and its counter keeps growing, so the checks
        // compare with the count just before the clicks and not with 0.
        const int before = m_host.liveApplies;
        ClickIndicator(Control<QCheckBox>(page, name));
        EXPECT_EQ(m_host.liveApplies, before + 1) << name;
        ClickIndicator(Control<QCheckBox>(page, name));
        EXPECT_EQ(m_host.liveApplies, before + 2) << name;
    }
    // The sounds change nothing on screen.
    CGeneralPage page(Context());
    const int before = m_host.liveApplies;
    ClickIndicator(Control<QCheckBox>(page, "playSounds"));
    EXPECT_EQ(m_host.liveApplies, before);
}

TEST_F(GeneralPageTest, ScrollingRadiosShowTheSpeedAndSetItAndTheWindowAppliesItAtOnce) {
    struct Case {
        const char* name;
        int speed;
    };
    const Case cases[] = {
        {"scrollNormal", 0}, {"scrollFast", 1}, {"scrollSlow", 2}, {"scrollOff", 3}};
    // Each of the four speeds serves once as the stored one, and the four radios are then clicked
    // in table order on the same page. With 2 stored, Scrolling runs 2, 0, 1, 2, 3.
    for (const Case& shown : cases) {
        Settings().Scrolling = shown.speed;
        CGeneralPage page(Context());
        page.show();
        for (const Case& c : cases) {
            EXPECT_EQ(Control<QRadioButton>(page, c.name)->isChecked(), c.speed == shown.speed)
                << c.name << " with Scrolling " << shown.speed;
        }
        for (const Case& c : cases) {
            const int before = m_host.liveApplies;
            ClickIndicator(Control<QRadioButton>(page, c.name));
            EXPECT_EQ(Settings().Scrolling, c.speed) << c.name;
            // With 0 stored, the first click lands on the radio that is already checked and
            // changes nothing, so no extra apply can be demanded there. The stored speed is left
            // out of this check in the other rounds too.
            if (c.speed != shown.speed) {
                EXPECT_EQ(m_host.liveApplies, before + 1) << c.name;
            }
        }
    }
}

TEST_F(GeneralPageTest, TheProxyButtonOpensTheProxyDialogOverTheSettings) {
    Settings().UseProxy = 2;
    Settings().ProxyServer = "";
    CGeneralPage page(Context());
    page.show();
    QPushButton* button = Control<QPushButton>(page, "proxy");
    EXPECT_EQ(button->text(), "Proxy Server for Network Access");

    // Cancel changes nothing.
    QString caption;
    // The callback must be queued before the click. The click runs the modal dialog's own event
    // loop, and that loop is what fires the zero timer; code after mouseClick runs only when the
    // dialog is gone. For the same reason the caption is copied out here.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CProxyDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        dialog->reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(caption, "Proxy Server for Network Access");
    EXPECT_EQ(Settings().UseProxy, 2);
    EXPECT_EQ(Settings().ProxyServer, "");

    // OK stores what was chosen in the page's settings.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CProxyDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // UseProxy starts at 2 and ends at 1, and the server goes from empty to the typed address,
        // so both checks after the click can tell a stored choice from an untouched one.
        dialog->findChild<QRadioButton*>(QStringLiteral("proxy"))->setChecked(true);
        dialog->findChild<QLineEdit*>(QStringLiteral("proxyServer"))
            ->setText(QStringLiteral("http://proxy.example.com:3128"));
        // The button is found by its role in the button box, so the test does not depend on its
        // caption.
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Settings().UseProxy, 1);
    EXPECT_EQ(Settings().ProxyServer, "http://proxy.example.com:3128");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(GeneralPageTest, MemoryViewerShowsFiveLabelledLinesInTheCurrentBase) {
    EXPECT_EQ(CGeneralPage::MemoryText(Calculator()),
              "Memory1: 0\nMemory2: 0\nMemory3: 0\nMemory4: 0\nMemory5: 0");

    // The index counts from 0 while the shown labels count from 1: index 0 appears as Memory1, 2
    // as Memory3 and 4 as Memory5.
    Calculator().SetMemoryText(0, "255");
    Calculator().SetMemoryText(2, "-12.5");
    // Memories longer than any fixed buffer show in full.
    Calculator().SetMemoryText(4, "-1.2345678901234567e-300");
    std::string long5;
    Calculator().GetMemoryText(&long5, 4);
    // The expected text comes from the calculator, which does its own formatting. This check makes
    // sure it really is a long one, or the comparison below would prove nothing about length.
    ASSERT_GE(long5.size(), 20u);
    CGeneralPage page(Context());
    page.show();
    QTest::mouseClick(Control<QPushButton>(page, "viewMemory"), Qt::LeftButton);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, "Currently Stored Memory");
    EXPECT_EQ(Messages()[0].text,
              "Memory1: 255\nMemory2: 0\nMemory3: -12.5\nMemory4: 0\nMemory5: " + long5);

    // In hexadecimal the viewer shows what the memory keys would recall.
    Calculator().SetBaseForMode(16);
    std::string hex;
    Calculator().GetMemoryText(&hex, 0);
    // "Memory1: " has 9 characters, so the cut ends right after the first memory's value. With a
    // two-character hex text that is 11 characters, and the other four lines stay out of the
    // comparison.
    EXPECT_EQ(CGeneralPage::MemoryText(Calculator()).substr(0, 9 + hex.size()), "Memory1: " + hex);
    // Without this, the check above would also pass if the change of base had no effect and both
    // sides still said 255.
    EXPECT_NE(hex, "255");
}

TEST_F(GeneralPageTest, AboutShowsNameVersionAndIconAndOkClosesIt) {
    CGeneralPage page(Context());
    page.show();
    QStringList texts;
    QString caption;
    bool hasIcon = false;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        caption = about->windowTitle();
        for (const QLabel* label : about->findChildren<QLabel*>()) {
            // A label holding a picture counts as the icon; the others give their text, which is
            // collected to be searched after the dialog has closed.
            if (!label->pixmap().isNull()) {
                hasIcon = true;
            } else {
                texts << label->text();
            }
        }
        QPushButton* ok = nullptr;
        for (QPushButton* button : about->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("OK")) {
                ok = button;
            }
        }
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QTest::mouseClick(Control<QPushButton>(page, "about"), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(caption, QStringLiteral("Numvex"));
    EXPECT_TRUE(texts.contains(QStringLiteral("About Numvex"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Version 2.1"))) << texts.join('|').toStdString();
    EXPECT_TRUE(hasIcon);
}

}  // namespace

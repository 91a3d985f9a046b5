// Pictures of the options sheet on each tab and of the About box, written to
// build/options_pictures/ to judge the pages by eye, and checks that every control of a page
// is whole: inside its page and as large as its text needs.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include "options/about_dialog.h"
#include "options/options_sheet.h"
#include "tests/options/options_test_base.h"

namespace {

const QString kFolder = QStringLiteral(NUMVEX_BINARY_DIR "/options_pictures");

class OptionsPictures : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        ASSERT_TRUE(LoadShippedSkin()) << "build numvex_skins first";
        ASSERT_TRUE(QDir().mkpath(kFolder));
    }
};

// The controls of a page that are cut off: outside the page or smaller than their text.
QStringList CutControls(QWidget* page) {
    QStringList cut;
    const QRect area = page->rect();
    for (QWidget* child : page->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(page) || child->isWindow()) {
            continue;
        }
        const QRect r(child->mapTo(page, QPoint(0, 0)), child->size());
        QString name = child->metaObject()->className();
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            name += " \"" + button->text() + "\"";
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            name += " \"" + label->text() + "\"";
        }
        if (!area.contains(r)) {
            cut << name + " outside the page";
        }
        const bool hasText = qobject_cast<QAbstractButton*>(child) != nullptr ||
                             qobject_cast<QLabel*>(child) != nullptr;
        if (hasText && child->width() < child->minimumSizeHint().width()) {
            cut << name + " narrower than its text";
        }
    }
    return cut;
}

TEST_F(OptionsPictures, EveryTabWithItsControlsWhole) {
    for (const bool clearType : {false, true}) {
        Objects().skin.SetClearType(clearType);
        COptionsSheet sheet(Context(), false);
        sheet.show();
        for (int tab = 0; tab < COptionsSheet::kTabCount; ++tab) {
            sheet.Tabs()->setCurrentIndex(tab);
            QApplication::processEvents();
            QWidget* page = sheet.Page(tab);
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(sheet.Tabs()->currentWidget()->rect().contains(
                QRect(page->mapTo(sheet.Tabs()->currentWidget(), QPoint(0, 0)), page->size())))
                << tab;
            // The Currency page has checks of its own.
            if (tab != COptionsSheet::kCurrencyTab) {
                EXPECT_EQ(CutControls(page).join("; ").toStdString(), "") << "tab " << tab;
            }
            const QImage picture = sheet.grab().toImage();
            ASSERT_FALSE(picture.isNull());
            const QString name = sheet.Tabs()->tabText(tab).toLower();
            EXPECT_TRUE(picture.save(
                QStringLiteral("%1/%2%3.png").arg(kFolder, name, clearType ? "_cleartype" : "")));
        }
    }
}

TEST_F(OptionsPictures, AboutBox) {
    CAboutDialog about(Objects().skin);
    about.show();
    QApplication::processEvents();
    EXPECT_EQ(CutControls(&about).join("; ").toStdString(), "");
    EXPECT_TRUE(about.grab().save(kFolder + "/about.png"));
}

}  // namespace

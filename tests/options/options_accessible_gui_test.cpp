// Every control of the options sheet, its dialogs included, has a name a screen reader can
// speak: its own text, or the label that names it as its buddy.
#include <QAccessible>
#include <QTabWidget>
#include <QTest>

#include "options/clothing_dialog.h"
#include "options/options_sheet.h"
#include "options/proxy_dialog.h"
#include "tests/options/options_test_base.h"

namespace {

// The controls of root that take the keyboard's focus and have no spoken name.
QStringList NamelessControls(QWidget* root) {
    QStringList nameless;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(root)) {
            continue;
        }
        // The tab bar is named by its tabs.
        if (qobject_cast<QTabWidget*>(widget->parentWidget()) != nullptr &&
            widget->inherits("QTabBar")) {
            continue;
        }
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        if (iface == nullptr || iface->text(QAccessible::Name).trimmed().isEmpty()) {
            nameless << QStringLiteral("%1 %2").arg(
                QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
        }
    }
    return nameless;
}

class OptionsAccessibleTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        ASSERT_TRUE(LoadShippedSkin()) << "build numvex_skins first";
    }
};

}  // namespace

TEST_F(OptionsAccessibleTest, EveryControlOfEveryPageHasAName) {
    COptionsSheet sheet(Context(), false);
    sheet.show();
    for (int tab = 0; tab < COptionsSheet::kTabCount; ++tab) {
        sheet.Tabs()->setCurrentIndex(tab);
        QWidget* page = sheet.Page(tab);
        ASSERT_NE(page, nullptr) << tab;
        EXPECT_TRUE(NamelessControls(page).isEmpty())
            << sheet.Tabs()->tabText(tab).toStdString() << ": "
            << NamelessControls(page).join(", ").toStdString();
    }
}

TEST_F(OptionsAccessibleTest, TheDialogsControlsHaveNames) {
    CClothingDialog clothing(nullptr);
    clothing.show();
    EXPECT_TRUE(NamelessControls(&clothing).isEmpty())
        << NamelessControls(&clothing).join(", ").toStdString();
    CProxyDialog proxy(Settings(), Objects().skin);
    proxy.show();
    EXPECT_TRUE(NamelessControls(&proxy).isEmpty())
        << NamelessControls(&proxy).join(", ").toStdString();
}

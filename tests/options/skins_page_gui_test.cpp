#include "options/skins_page.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>

#include "tests/options/options_test_base.h"

namespace {

class SkinsPageTest : public OptionsTest {
protected:
    // Skin files default.ini, Blue.ini and Dark.INI directly in Skins/, and what a skin's own
    // folder holds, which is no skin.
    void SetUp() override {
        OptionsTest::SetUp();
        QDir app(m_dir.path());
        ASSERT_TRUE(app.mkpath("Skins/Blue"));
        for (const char* file : {"Skins/default.ini", "Skins/Blue.ini", "Skins/Dark.INI",
                                 "Skins/Blue/Button.ini", "Skins/readme.txt"}) {
            QFile f(app.filePath(QString::fromLatin1(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Init]\r\n");
        }
        ASSERT_TRUE(app.mkpath("Skins/Folder.ini"));
    }

    static QStringList Rows(const CSkinsPage& page) {
        QStringList rows;
        for (int row = 0; row < page.List()->count(); ++row) {
            rows << page.List()->item(row)->text();
        }
        return rows;
    }
    static void Choose(CSkinsPage& page, const QString& name) {
        QListWidget* list = page.List();
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found[0]).center());
    }
};

TEST_F(SkinsPageTest, ListsTheSkinFilesWithoutIniAndSelectsTheCurrentOneIgnoringCase) {
    Settings().IniFile = "DEFAULT.INI";
    CSkinsPage page(Context());
    EXPECT_EQ(Rows(page), (QStringList{"Blue", "Dark", "default"}));
    ASSERT_NE(page.List()->currentItem(), nullptr);
    EXPECT_EQ(page.List()->currentItem()->text(), QStringLiteral("default"));
    // Showing the current skin is no choice.
    EXPECT_FALSE(m_host.skinChanged);
    EXPECT_EQ(Settings().IniFile, "DEFAULT.INI");
}

TEST_F(SkinsPageTest, ChoosingASkinStoresItsFileAndRaisesTheFlagChoosingNothingDoesNot) {
    {
        CSkinsPage page(Context());
        page.show();
    }
    EXPECT_FALSE(m_host.skinChanged);
    EXPECT_EQ(Settings().IniFile, "default.ini");

    CSkinsPage page(Context());
    page.show();
    Choose(page, "Blue");
    EXPECT_EQ(Settings().IniFile, "Blue.ini");
    EXPECT_TRUE(m_host.skinChanged);
    // The file as the folder spells it, so that it is found again where case matters.
    Choose(page, "Dark");
    EXPECT_EQ(Settings().IniFile, "Dark.INI");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(SkinPath(Settings().IniFile))));
}

TEST_F(SkinsPageTest, NoSkinsFolderGivesAnEmptyListAndNoMessage) {
    ASSERT_TRUE(QDir(m_dir.filePath("Skins")).removeRecursively());
    Settings().IniFile = "default.ini";
    CSkinsPage page(Context());
    EXPECT_EQ(page.List()->count(), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(m_host.skinChanged);
}

}  // namespace

// The modules the application loads on first use: found from any program of the build, and
// nothing else is taken for them.
#include "platform/module_loader.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <string>

#include "platform/click_player.h"
#include "platform/http_backend.h"

namespace {

// The test main names the build folder; each test that names another puts it back.
class ModuleFolderTest : public ::testing::Test {
protected:
    void TearDown() override {
        SetModuleFolder(NUMVEX_BINARY_DIR);
        QDir::setCurrent(m_workingFolder);
    }

    const QString m_workingFolder = QDir::currentPath();
};

TEST(ModuleLoaderTest, TheBuildsModulesAreFoundWithTheirEntryPoints) {
    EXPECT_NE(LoadModuleSymbol(kHttpModuleFile, kHttpFactorySymbol), nullptr);
    EXPECT_NE(LoadModuleSymbol(kClickPlayerModuleFile, kClickPlayerFactorySymbol), nullptr);
    // Loading again hands out the same entry point.
    EXPECT_EQ(LoadModuleSymbol(kHttpModuleFile, kHttpFactorySymbol),
              LoadModuleSymbol(kHttpModuleFile, kHttpFactorySymbol));
}

TEST(ModuleLoaderTest, AMissingModuleOrSymbolGivesNothing) {
    EXPECT_EQ(LoadModuleSymbol("libnumvex_absent.so", kHttpFactorySymbol), nullptr);
    EXPECT_EQ(LoadModuleSymbol(kHttpModuleFile, "NumvexNoSuchEntry"), nullptr);
    EXPECT_EQ(LoadModuleSymbol(nullptr, kHttpFactorySymbol), nullptr);
    EXPECT_EQ(LoadModuleSymbol(kHttpModuleFile, nullptr), nullptr);
    // A bare file name is looked up in the program's folders only, never in the system's.
    EXPECT_EQ(LoadModuleSymbol("libc.so.6", "malloc"), nullptr);
}

// An installed program names its module folder relative to its own folder; the working folder
// never counts, so a program started from a folder holding a planted module does not load it.
TEST_F(ModuleFolderTest, ARelativeFolderIsTakenFromTheExecutablesFolder) {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString build = QDir::cleanPath(QStringLiteral(NUMVEX_BINARY_DIR));
    // The test program lives below the build folder, which holds the modules; its own folder
    // does not.
    ASSERT_NE(QDir::cleanPath(programFolder.absolutePath()), build);
    const std::string toBuild = programFolder.relativeFilePath(build).toStdString();
    ASSERT_TRUE(QDir::setCurrent(build));

    struct Case {
        std::string folder;
        bool found;
    };
    const Case cases[] = {
        {toBuild, true},
        {toBuild + "/", true},
        {build.toStdString(), true},
        {"", false},
        // The working folder holds the modules now; a relative name never reaches it.
        {".", false},
        {"./", false},
    };
    for (const Case& c : cases) {
        SetModuleFolder(c.folder);
        EXPECT_EQ(LoadModuleSymbol(kHttpModuleFile, kHttpFactorySymbol) != nullptr, c.found)
            << "module folder '" << c.folder << "'";
        EXPECT_EQ(LoadModuleSymbol(kClickPlayerModuleFile, kClickPlayerFactorySymbol) != nullptr,
                  c.found)
            << "module folder '" << c.folder << "'";
    }
}

}  // namespace

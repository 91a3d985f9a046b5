// The main window over hostile files: a skin name that leaves the skins folder, a broken skin
// reported in one box, leftovers of a killed save, and an exit asked for while a box is open.
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/app/main_window_fixture.h"

namespace {

using main_window_test::MainWindowTest;

QByteArray ReadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Lines of one message, for comparing where order within it does not matter.
int Count(const std::string& text, const std::string& line) {
    int found = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        ++found;
    }
    return found;
}

using MainWindowFilesTest = MainWindowTest;

TEST_F(MainWindowFilesTest, ASkinNameLeavingTheSkinsFolderNeverWritesOutsideIt) {
    const QByteArray victim = "not a skin\r\nleave me alone\r\n";
    const std::string names[] = {"../victim.txt", "../Numvex.htm", m_folder + "victim.txt"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        WriteFile(m_folder + "victim.txt", victim);
        WriteFile(m_folder + "Numvex.htm", victim);
        StoreString("General", "IniFile", name);
        Open();
        EXPECT_EQ(Settings().IniFile, "default.ini");
        Window().Exit();
        CloseWindow();
        EXPECT_EQ(ReadFile(m_folder + "victim.txt"), victim);
        EXPECT_EQ(ReadFile(m_folder + "Numvex.htm"), victim);
        CQtRegistryStore store(SettingsFile());
        std::string stored;
        store.ReadString(main_window_test::kRoot + "General", "IniFile", &stored, 256);
        EXPECT_EQ(stored, "default.ini");
    }
}

TEST_F(MainWindowFilesTest, ABrokenSkinIsReportedInOneBoxListingEachProblemOnce) {
    const std::string folder = m_folder + "Skins/default/";
    // Every large button face and the Algebra group's small labels: dozens of buttons.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder + "keys_l.png")));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder + "text_s_algebra.png")));
    OpenShown();
    QTRY_VERIFY_WITH_TIMEOUT(!m_messages.messages.empty(), 5000);
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(m_messages.messages.size(), 1u);
    const std::string& text = m_messages.messages[0].second;
    EXPECT_EQ(m_messages.messages[0].first, "Error");
    EXPECT_EQ(Count(text, "Unable to load File: " + folder + "keys_l.png\n"), 1) << text;
    EXPECT_EQ(Count(text, "Unable to load File: " + folder + "text_s_algebra.png"), 1) << text;
    // Each line is one problem in the words of its own message.
    EXPECT_NE(text.find("Button Name: "), std::string::npos);
}

TEST_F(MainWindowFilesTest, AStartRemovesWhatAKilledSaveLeftBesideTheSkinAndNothingElse) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    const std::string skins = m_folder + "Skins/";
    const std::string leftover = skins + "default.ini.tmp" + std::to_string(child) + "_0";
    const std::string unrelated = skins + "default.ini.tmp" + std::to_string(child) + ".txt";
    WriteFile(leftover, "[Init]\r\n");
    WriteFile(unrelated, "mine");
    const QByteArray skin = ReadFile(skins + "default.ini");
    Open();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(leftover)));
    EXPECT_EQ(ReadFile(unrelated), "mine");
    EXPECT_EQ(ReadFile(skins + "default.ini"), skin);
}

TEST_F(MainWindowFilesTest, ExitWhileTheStartUpReportIsOpenSavesOnceAndEndsEveryLoop) {
    ASSERT_TRUE(QFile::remove(QString::fromStdString(m_folder + "Skins/default/keys_l.png")));
    // The box the user sees: while it is open, the process is asked to end.
    struct ExitingBox : IMessageBox {
        void ShowMessage(const std::string&, const std::string&) override {
            ++shown;
            window->Exit();
            // What a box opened after the end would do: a loop that must not run.
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] { ranAfterEnd = true; });
            loop.exec();
        }
        CMainWindow* window = nullptr;
        int shown = 0;
        bool ranAfterEnd = false;
    } box;
    SetAppMessageBox(&box);
    Store("General", "Scrolling", CSlideEffect::kOff);
    CMainWindow& window = Open();
    box.window = &window;
    window.SetExitHandler([this] {
        ++m_exits;
        QCoreApplication::exit(0);
    });
    window.ShowWindow();
    // The application's own loop, as start-up runs it; should the box never end it, the
    // guard does.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    const int result = QCoreApplication::exec();
    SetAppMessageBox(&m_messages);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(box.shown, 1);
    EXPECT_EQ(m_exits, 1);
    EXPECT_TRUE(window.IsTornDown());
    EXPECT_FALSE(box.ranAfterEnd);
    EXPECT_NE(ReadFile(SettingsFile()).indexOf("WindowPositionLeft"), -1);
}

}  // namespace

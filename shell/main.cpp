// Numvex: start-up. One instance per user; a second start brings the first one's window back
// and ends. Every object the application keeps for its whole run is made here, once, and handed
// to the main window, which hands each part to the panels, views and options pages.
#include <QAccessible>
#include <QApplication>
#include <QtGlobal>

#include "app/app_objects.h"
#include "app/main_window.h"
#include "options/clothing_dialog.h"
#include "options/options_context.h"
#include "options/options_sheet.h"
#include "platform/app_folder.h"
#include "platform/clipboard_qt.h"
#include "platform/fonts_qt.h"
#include "platform/locale_qt.h"
#include "platform/message_box_qt.h"
#include "platform/module_loader.h"
#include "platform/process_memory.h"
#include "shell/desktop_session.h"
#include "shell/korrin_single_inst.h"
#include "skin/skin_menu_button.h"

namespace {

constexpr const char* kInstanceName = "Numvex Application";
// The name of the desktop entry, the metadata and the icon the desktop shows for the window.
constexpr const char* kDesktopId = "org.tarnwell.Numvex";
}  // namespace

int main(int argc, char** argv) {
    UseOneAllocationArena();
    // The program paints with the raster engine only; probing OpenGL costs start-up time and
    // memory for nothing.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    }
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarnwell"));
    QCoreApplication::setApplicationName(QStringLiteral("Numvex"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    // An installed copy keeps its modules in the library folder; the path from bin/ to there
    // comes from the install layout (dist/CMakeLists.txt).
    SetModuleFolder(NUMVEX_MODULE_FOLDER);
    // The window hides in the notification area instead of closing; only "Exit" ends.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    CKorrinSingleInst instance(kInstanceName);
    instance.Lock();
    if (instance.IsRunning()) {
        instance.ActivateRunning();
        return 0;
    }

    // Qt's accessibility bridge connects to the session bus when it is first asked for, and
    // where no bus runs, the bus library forks to try to launch one. A fork costs least now,
    // while the process is small and no other thread of it is busy writing to memory.
    QAccessible::isActive();

    // The first picture read looks through every image plugin's description, mapping and
    // unmapping each plugin file; before the font worker starts, no other thread of the process
    // is busy on another processor to be interrupted for each unmapping. The menu button's
    // check mark is a picture the window needs anyway.
    CSkinMenuButton::CheckMark();
    // The faces are needed from the first paint on; the settings and the skin load meanwhile.
    BeginRegisteringSkinFonts();
    const CQtLocale locale;
    CQtClipboard clipboard;
    AppObjects objects(ApplicationFolder(), std::string(), locale);
    objects.utilities.SetClipboard(&clipboard);
    objects.calculator.SetMessageBox(&AppMessageBox());
    GroupOrder groupOrder = InitialGroupOrder();
    int result = 0;
    {
        CMainWindow window(objects);
        instance.SetRestoreHandler([&window] { BringWindowForward(&window); });
        window.SetRegisterHook([&instance] { instance.Register(); });
        window.SetClothingDialogRunner(&CClothingDialog::Run);
        window.SetOptionsRunner([&](bool openOnCurrency) {
            const OptionsContext context{
                objects.settings, objects.calculator, objects.Skin(),     window,
                groupOrder,       objects.currency,   objects.downloader, objects.rateState};
            RunOptionsSheet(context, openOnCurrency, &window);
        });
        EndWithSession([&window] { window.Exit(); });
        window.Initialise();
        // Asked to end while it was starting: everything is saved, and a loop started now would
        // never be asked again.
        if (!window.IsExiting()) {
            window.ShowWindow();
            result = app.exec();
        }
        window.Teardown();
    }
    // The worker may still be at it when start-up was cut short; it must end before the
    // application object does.
    RegisterSkinFonts();
    objects.downloader.Shutdown();
    objects.clickSound.Stop();
    return result;
}

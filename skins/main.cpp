// Draws the shipped skins from their descriptions:
//   numvex_skin_generator <skins folder> [--preview <folder>] <description>...
// Each description becomes <skins folder>/<Name>.ini and <skins folder>/<Name>/.
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

#include <cstdio>

#include "skins/desc_file.h"
#include "skins/skin_model.h"
#include "skins/skin_preview.h"
#include "skins/skin_writer.h"

namespace {

int Fail(const QString& text) {
    std::fprintf(stderr, "numvex_skin_generator: %s\n", qPrintable(text));
    return 1;
}

// Labels are drawn with faces that every machine with the set-up script's fonts has.
void RegisterFonts() {
    const char* const files[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                 "/usr/share/wine/fonts/tahoma.ttf",
                                 "/usr/share/wine/fonts/tahomabd.ttf"};
    for (const char* file : files) {
        if (QFileInfo::exists(QLatin1String(file))) {
            QFontDatabase::addApplicationFont(QLatin1String(file));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString preview;
    const int previewAt = static_cast<int>(args.indexOf(QStringLiteral("--preview")));
    if (previewAt >= 0 && previewAt + 1 < args.size()) {
        preview = args.takeAt(previewAt + 1);
        args.removeAt(previewAt);
    }
    if (args.size() < 2) {
        return Fail(QStringLiteral("usage: <skins folder> [--preview <folder>] <description>..."));
    }
    RegisterFonts();
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))) {
        return Fail(QStringLiteral("the face DejaVu Sans is missing (fonts-dejavu-core)"));
    }
    const QString skinsFolder = args.takeFirst();
    for (const QString& path : args) {
        DescFile desc;
        SkinModel skin;
        QString error;
        if (!desc.Load(path, &error) || !skin.Load(desc, &error)) {
            return Fail(error);
        }
        SkinWriter writer(skin);
        if (!writer.Compose(&error) || !writer.WriteTo(skinsFolder, &error)) {
            return Fail(QFileInfo(path).fileName() + QStringLiteral(": ") + error);
        }
        if (!preview.isEmpty()) {
            const SkinPreview pictures(skin, writer.Pictures());
            if (!pictures.WriteTo(QDir(preview).filePath(skin.name), &error)) {
                return Fail(error);
            }
        }
    }
    return 0;
}

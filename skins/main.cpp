// Draws the shipped skins from their descriptions:
//   numvex_skin_generator <skins folder> [--preview <folder> --check-mark <bmp>] <description>...
// Each description becomes <skins folder>/<Name>.ini and <skins folder>/<Name>/.
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QStringList>

#include <cstdio>

#include "skins/desc_file.h"
#include "skins/label_text.h"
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

// Every label of a skin is drawn in one family: a weight the machine lacks would otherwise be
// drawn in whatever face the font matching picks (a serif bold beside sans labels). An empty
// text when the family is there in both weights, else what is missing.
QString MissingWeight(const QString& family) {
    for (const bool bold : {false, true}) {
        const QFontInfo info(LabelText::MakeFont(family, 16, bold));
        if (info.family() != family || info.bold() != bold) {
            return QStringLiteral("the face %1 %2 is drawn as %3 %4")
                .arg(family, bold ? QStringLiteral("Bold") : QStringLiteral("Book"), info.family(),
                     info.styleName());
        }
    }
    return QString();
}

// The value after option, both taken out of args; empty when the option is not there.
QString TakeOption(QStringList* args, const QString& option) {
    const int at = static_cast<int>(args->indexOf(option));
    if (at < 0 || at + 1 >= args->size()) {
        return QString();
    }
    const QString value = args->takeAt(at + 1);
    args->removeAt(at);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString preview = TakeOption(&args, QStringLiteral("--preview"));
    const QImage checkMark(TakeOption(&args, QStringLiteral("--check-mark")));
    if (args.size() < 2) {
        return Fail(QStringLiteral(
            "usage: <skins folder> [--preview <folder> --check-mark <bmp>] <description>..."));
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
        const QString missing = MissingWeight(skin.labelFamily);
        if (!missing.isEmpty()) {
            return Fail(QFileInfo(path).fileName() + QStringLiteral(": ") + missing);
        }
        SkinWriter writer(skin);
        if (!writer.Compose(&error) || !writer.WriteTo(skinsFolder, &error)) {
            return Fail(QFileInfo(path).fileName() + QStringLiteral(": ") + error);
        }
        if (!preview.isEmpty()) {
            const SkinPreview pictures(skin, writer.Pictures(), checkMark);
            const SkinPreview doublePictures(skin, writer.DoublePictures(), checkMark, 2);
            if (!pictures.WriteTo(QDir(preview).filePath(skin.name), &error) ||
                !doublePictures.WriteTo(QDir(preview).filePath(skin.name), &error)) {
                return Fail(error);
            }
        }
    }
    return 0;
}

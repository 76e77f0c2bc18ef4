// Draws the module pictures and block icons that the program loads from its Modules folder, the
// default plug-in icon, and the desktop icons of the program and its project files. Everything
// is painted from code so the pictures can be regenerated and changed like any other source; the
// PNG files in the repository are this program's output.
//
// Usage: modulepictures OUTDIR
//   writes OUTDIR/Modules/<name>.png for every picture and icon, OUTDIR/plugin.png, and
//   OUTDIR/icons/hicolor/<N>x<N>/{apps,mimetypes}/<icon name>.png in every desktop icon size.

#include "tools/modulepictures/appicons.h"
#include "tools/modulepictures/icons.h"
#include "tools/modulepictures/modulefaces.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include <cstdio>

namespace {

struct Picture {
    const char* path; ///< relative to the output folder
    QImage (*draw)();
};

constexpr Picture kPictures[] = {
    { "Modules/1602img.png", Draw1602Display },
    { "Modules/2004img.png", Draw2004Display },
    { "Modules/rotaryimg.png", DrawEncoderModule },
    { "Modules/rotaryimg2.png", DrawBareEncoder },
    { "Modules/buttonimg.png", DrawPushButton },
    { "Modules/1602.png", DrawDisplayIcon },
    { "Modules/rotary.png", DrawEncoderIcon },
    { "Modules/button.png", DrawButtonIcon },
    { "Modules/startup.png", DrawStartIcon },
    { "Modules/screen.png", DrawScreenIcon },
    { "Modules/menu.png", DrawMenuIcon },
    { "Modules/codeblock.png", DrawCodeIcon },
    { "Modules/codeblock2.png", DrawEmptyFunctionIcon },
    { "plugin.png", DrawPluginIcon },
};

struct DesktopIcon {
    const char* context; ///< the icon theme's folder for this kind of icon
    const char* name; ///< the name the desktop entry and the MIME type refer to
    QImage (*draw)(int size);
};

constexpr DesktopIcon kDesktopIcons[] = {
    { "apps", "com.tallowin.Menuloom", DrawApplicationIcon },
    { "mimetypes", "application-x-menuloom-project", DrawProjectFileIcon },
};

bool WritePicture(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "modulepictures: cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    // PNG keeps the alpha channel, and the same image always encodes to the same bytes.
    if (!image.save(&file, "PNG") || file.error() != QFileDevice::NoError) {
        std::fprintf(
            stderr, "modulepictures: cannot encode %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        std::fprintf(stderr, "modulepictures: cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // QPainter needs a GUI application for fonts and image plug-ins, but this tool runs in builds
    // without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: modulepictures OUTDIR\n", stderr);
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("Modules"))) {
        std::fprintf(stderr, "modulepictures: cannot create %s\n", qPrintable(out.filePath(QStringLiteral("Modules"))));
        return 1;
    }

    bool ok = true;
    for (const Picture& picture : kPictures)
        ok = WritePicture(picture.draw(), out.filePath(QString::fromLatin1(picture.path))) && ok;
    for (const DesktopIcon& icon : kDesktopIcons) {
        for (const int size : kDesktopIconSizes) {
            const QString folder = QStringLiteral("icons/hicolor/%1x%1/%2").arg(size).arg(QLatin1String(icon.context));
            if (!out.mkpath(folder)) {
                std::fprintf(stderr, "modulepictures: cannot create %s\n", qPrintable(out.filePath(folder)));
                return 1;
            }
            const QString path = out.filePath(folder + QLatin1Char('/') + QLatin1String(icon.name) + QStringLiteral(".png"));
            ok = WritePicture(icon.draw(size), path) && ok;
        }
    }
    return ok ? 0 : 1;
}

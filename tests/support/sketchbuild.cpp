#include "sketchbuild.h"

#include "generator/codegenerator.h"
#include "generator/userinterface.h"
#include "model/cp1252.h"
#include "model/designgraph.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace SketchBuild {

namespace {

/// Collects the generator's messages and answers its question with Yes.
class RecordingUserInterface : public IUserInterface {
public:
    void ShowMessage(MessageKind, const std::string& text) override { messages += text + "\n"; }
    bool AskYesNo(const std::string&) override { return true; }
    std::string messages;
};

const char* const kArduinoBuilder = "/usr/bin/arduino-builder";

} // namespace

Generated Generate(CDesignGraph& design, const QString& parent, const std::string& name)
{
    Generated result;
    result.folder = QDir(parent).filePath(FromCp1252(name));
    if (!QDir().mkpath(result.folder))
        return result;
    CGenerationSettings settings;
    settings.m_outputFolder = ToCp1252Lossy(result.folder) + "/";
    settings.m_projectName = name;
    settings.m_generateVSProject = false;
    RecordingUserInterface ui;
    CCodeGenerator generator(design, settings, ui);
    // The steps of a run without its checks and question.
    design.RefreshBlocks();
    result.ok = TemplateFiles::CopyLibraries(TemplateFiles::LibraryFolder(), result.folder, ui)
        && generator.GenerateObjectDefs() && generator.GenerateObjectIds() && generator.GenerateObjectFlow()
        && generator.GenerateSketch();
    result.messages = ui.messages;
    return result;
}

bool ToolsAvailable()
{
    return QFileInfo::exists(QString::fromLatin1(kArduinoBuilder));
}

Built Build(const QString& sketchFolder, const char* fqbn, const QString& buildRoot)
{
    Built result;
    const QString sketch = QDir(sketchFolder).filePath(QFileInfo(sketchFolder).fileName() + QStringLiteral(".ino"));
    const QString board = QString::fromLatin1(fqbn).replace(QLatin1Char(':'), QLatin1Char('_'));
    const QString buildPath = QDir(buildRoot).filePath(QFileInfo(sketchFolder).fileName() + QLatin1Char('-') + board);
    const QString cache = QDir(buildRoot).filePath(QStringLiteral("core-cache"));
    QDir().mkpath(buildPath);
    QDir().mkpath(cache);

    QProcess builder;
    builder.setProcessChannelMode(QProcess::MergedChannels);
    builder.start(QString::fromLatin1(kArduinoBuilder),
        { QStringLiteral("-compile"), QStringLiteral("-hardware"), QStringLiteral("/usr/share/arduino/hardware"),
            QStringLiteral("-hardware"), QStringLiteral("/usr/share/arduino-builder"), QStringLiteral("-tools"),
            QStringLiteral("/usr/bin"), QStringLiteral("-built-in-libraries"),
            QStringLiteral("/usr/share/arduino/hardware/arduino/avr/libraries"),
            // Debian's avr-gcc lacks DECIMAL_DIG in C++11 mode, which the core needs.
            QStringLiteral("-prefs=compiler.cpp.extra_flags=-DDECIMAL_DIG=17"), QStringLiteral("-warnings"),
            QStringLiteral("all"), QStringLiteral("-build-cache"), cache, QStringLiteral("-fqbn"),
            QString::fromLatin1(fqbn), QStringLiteral("-build-path"), buildPath, sketch });
    builder.waitForFinished(300000);
    result.output = builder.readAll().toStdString();
    result.ok = builder.exitStatus() == QProcess::NormalExit && builder.exitCode() == 0;

    // The compiler names a file before each warning; ours are those in the
    // sketch folder or its copy in the build folder.
    static const QRegularExpression warning(QStringLiteral("^(.*?):\\d+:\\d+: warning: .*$"),
        QRegularExpression::MultilineOption);
    const QString output = QString::fromStdString(result.output);
    for (auto it = warning.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString file = match.captured(1);
        if (file.startsWith(sketchFolder) || file.startsWith(buildPath + QStringLiteral("/sketch")))
            result.sketchWarnings += match.captured(0).toStdString() + "\n";
    }
    static const QRegularExpression flash(QStringLiteral("Sketch uses (\\d+) bytes"));
    static const QRegularExpression ram(QStringLiteral("Global variables use (\\d+) bytes"));
    if (const auto match = flash.match(output); match.hasMatch())
        result.flashBytes = match.captured(1).toInt();
    if (const auto match = ram.match(output); match.hasMatch())
        result.ramBytes = match.captured(1).toInt();
    result.elf = QDir(buildPath).filePath(QFileInfo(sketch).fileName() + QStringLiteral(".elf"));
    return result;
}

} // namespace SketchBuild

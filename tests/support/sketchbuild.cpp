#include "sketchbuild.h"

#include "generator/codegenerator.h"
#include "generator/templatefiles.h"
#include "generator/userinterface.h"
#include "model/cp1252.h"
#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/projectfile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

namespace SketchBuild {

namespace {

/// Collects the generator's messages and writes every sketch anew.
class RecordingUserInterface : public IUserInterface {
public:
    void ShowMessage(MessageKind, const std::string& text) override { messages += text + "\n"; }
    bool AskYesNo(const std::string&) override { return true; }
    ExistingSketch AskExistingSketch(const std::string&) override { return ExistingSketch::Replace; }
    std::string messages;
};

const char* const kArduinoBuilder = "/usr/bin/arduino-builder";

void HashFile(QCryptographicHash& hash, const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
}

/// Names a firmware by everything that decides it: the design, the board,
/// this program (which holds the generator) and the templates and libraries
/// beside it.
QString FirmwareKey(const std::string& design, const char* fqbn)
{
    static const QByteArray tools = [] {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        HashFile(hash, QCoreApplication::applicationFilePath());
        const QString templates = QFileInfo(TemplateFiles::TemplatePath(QStringLiteral("objectFlow.h"))).absolutePath();
        for (const QString& folder : { templates, TemplateFiles::LibraryFolder() }) {
            for (const QString& name : TemplateFiles::ListFiles(folder)) {
                hash.addData(name.toUtf8());
                HashFile(hash, QDir(folder).filePath(name));
            }
        }
        return hash.result();
    }();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(tools);
    hash.addData(QByteArrayView(fqbn));
    hash.addData(QByteArrayView(design.data(), qsizetype(design.size())));
    return QString::fromLatin1(hash.result().toHex().left(16));
}

/// The program and header a finished cache folder holds.
Firmware FirmwareIn(const QString& folder)
{
    Firmware firmware;
    const QDir dir(folder);
    const QStringList elves = dir.entryList({ QStringLiteral("*.elf") }, QDir::Files);
    if (elves.isEmpty()) {
        firmware.problem = "no program in " + folder.toStdString();
        return firmware;
    }
    firmware.elf = dir.filePath(elves.front()).toStdString();
    if (dir.exists(QStringLiteral("objectDefs.h")))
        firmware.objectDefs = dir.filePath(QStringLiteral("objectDefs.h")).toStdString();
    QFile sizes(dir.filePath(QStringLiteral("sizes.txt")));
    if (sizes.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> numbers = sizes.readAll().split(' ');
        if (numbers.size() == 2) {
            firmware.flashBytes = numbers[0].toInt();
            firmware.ramBytes = numbers[1].toInt();
        }
    }
    return firmware;
}

/// Moves a built program, and the files beside it, into the cache folder
/// with what it uses; returns what went wrong, or "".
std::string KeepProgram(const Built& build, const QStringList& extras, const QString& folder)
{
    // Written aside first, so that a build cut short is never taken for one.
    const QString partial = folder + QStringLiteral(".part");
    QDir(partial).removeRecursively();
    const QString elf = build.elf;
    bool kept = QDir().mkpath(partial) && QFile::copy(elf, QDir(partial).filePath(QFileInfo(elf).fileName()));
    for (const QString& extra : extras)
        kept = kept && QFile::copy(extra, QDir(partial).filePath(QFileInfo(extra).fileName()));
    QFile sizes(QDir(partial).filePath(QStringLiteral("sizes.txt")));
    kept = kept && sizes.open(QIODevice::WriteOnly)
        && sizes.write(QByteArray::number(build.flashBytes) + ' ' + QByteArray::number(build.ramBytes)) > 0;
    sizes.close();
    if (!kept || !QDir().rename(partial, folder))
        return "cannot keep the program in " + folder.toStdString();
    return {};
}

void ReportBuild(const std::string& name, const char* fqbn, std::chrono::steady_clock::time_point started, int flash)
{
    std::printf("[ firmware ] %s for %s built in %.1f s, %d bytes of flash\n", name.c_str(), fqbn,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), flash);
}

/// Generates and builds into a new folder that holds the program and its
/// objectDefs.h; returns what went wrong, or "".
std::string BuildDesignInto(
    const QString& folder, const std::string& name, const std::string& design, const char* fqbn, const QDir& root)
{
    CProjectSettings settings;
    CDesignGraph graph;
    if (const std::string error = DesignFromJson(design, settings, graph); !error.empty())
        return name + ": " + error;
    const auto started = std::chrono::steady_clock::now();
    const Generated sketch = Generate(graph, root.filePath(QStringLiteral("sketches")), settings.m_projectName);
    if (!sketch.ok || !sketch.messages.empty())
        return "generating " + name + " failed:\n" + sketch.messages;
    const Built build = Build(sketch.folder, fqbn, root.path());
    if (!build.ok)
        return "building " + name + " failed:\n" + build.output;
    if (std::string problem
        = KeepProgram(build, { QDir(sketch.folder).filePath(QStringLiteral("objectDefs.h")) }, folder);
        !problem.empty())
        return problem;
    ReportBuild(name, fqbn, started, build.flashBytes);
    return {};
}

/// A sketch's files by name; the .ino is written under the sketch's name.
using SketchFiles = std::map<QString, std::string>;

/// Builds a hand-written sketch into a new folder that holds the program
/// and, when the sketch has one, its objectDefs.h; returns what went wrong,
/// or "".
std::string BuildSketchInto(const QString& folder, const std::string& name, const SketchFiles& files,
    bool withLibraries, const char* fqbn, const QDir& root)
{
    const auto started = std::chrono::steady_clock::now();
    // arduino-builder wants the .ino named after its folder.
    const QString sketchName = QString::fromStdString(name);
    const QString sketchFolder = root.filePath(QStringLiteral("sketches/") + sketchName);
    QDir(sketchFolder).removeRecursively();
    if (!QDir().mkpath(sketchFolder))
        return "cannot make " + sketchFolder.toStdString();
    for (const auto& [fileName, text] : files) {
        const QString target
            = fileName.endsWith(QStringLiteral(".ino")) ? sketchName + QStringLiteral(".ino") : fileName;
        QFile file(QDir(sketchFolder).filePath(target));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
            return "cannot write " + file.fileName().toStdString();
    }
    RecordingUserInterface ui;
    if (withLibraries && !TemplateFiles::CopyLibraries(TemplateFiles::LibraryFolder(), sketchFolder, ui))
        return ui.messages;
    const Built build = Build(sketchFolder, fqbn, root.path());
    if (!build.ok)
        return "building " + name + " failed:\n" + build.output;
    // The runtime and the sketch build as cleanly as a generated design.
    if (!build.sketchWarnings.empty())
        return "building " + name + " warned:\n" + build.sketchWarnings;
    QStringList extras;
    if (files.count(QStringLiteral("objectDefs.h")))
        extras << QDir(sketchFolder).filePath(QStringLiteral("objectDefs.h"));
    if (std::string problem = KeepProgram(build, extras, folder); !problem.empty())
        return problem;
    ReportBuild(name, fqbn, started, build.flashBytes);
    return {};
}

/// Builds into the folder it is given; returns what went wrong, or "".
using BuildFunction = std::function<std::string(const QString& folder, const QDir& root)>;

/// Builds what source stands for once per board, as build does, and keeps
/// the program in firmware-cache under a name for its source.
const Firmware& Cached(
    const std::string& name, const std::string& source, const char* fqbn, const BuildFunction& build)
{
    static std::map<std::pair<std::string, std::string>, Firmware> built;
    const auto id = std::make_pair(source, std::string(fqbn));
    if (const auto it = built.find(id); it != built.end())
        return it->second;
    Firmware& firmware = built[id];
    if (source.empty()) {
        firmware.problem = "nothing to build for " + name;
        return firmware;
    }
    const QDir root(QCoreApplication::applicationDirPath() + QStringLiteral("/firmware-cache"));
    const QString base = QString::fromStdString(name);
    const QString folder = root.filePath(base + QLatin1Char('-') + FirmwareKey(source, fqbn));
    QDir().mkpath(root.path());
    // Tests running side by side wait for each other's build rather than
    // build the same sketch twice or read a half-written Arduino core.
    QLockFile lock(root.filePath(QStringLiteral("build.lock")));
    lock.setStaleLockTime(10 * 60 * 1000);
    if (!lock.lock()) {
        firmware.problem = "cannot lock " + root.path().toStdString();
        return firmware;
    }
    if (!QFileInfo::exists(folder)) {
        // Older builds of the same source are of no more use.
        for (const QString& old : root.entryList({ base + QStringLiteral("-????????????????") }, QDir::Dirs))
            QDir(root.filePath(old)).removeRecursively();
        if (std::string problem = build(folder, root); !problem.empty()) {
            firmware.problem = std::move(problem);
            return firmware;
        }
    }
    firmware = FirmwareIn(folder);
    return firmware;
}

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
    // As Run on Simulated Board generates: anew, telling only problems.
    settings.m_existingSketch = IUserInterface::ExistingSketch::Replace;
    settings.m_quiet = true;
    RecordingUserInterface ui;
    const CGenerationReport report = CCodeGenerator(design, settings, ui).GenerateCode();
    result.ok = (report.result == GenerationResult::Done || report.result == GenerationResult::Incomplete)
        && report.allFilesWritten;
    result.messages = ui.messages;
    if (report.problem)
        result.messages += report.problem->Message() + "\n";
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

const Firmware& CachedFirmware(const std::string& name, const std::string& design, const char* fqbn)
{
    return Cached(name, design, fqbn,
        [&](const QString& folder, const QDir& root) { return BuildDesignInto(folder, name, design, fqbn, root); });
}

const Firmware& CachedSketch(const std::string& name, const std::string& ino, const char* fqbn)
{
    return Cached(name, ino, fqbn, [&](const QString& folder, const QDir& root) {
        return BuildSketchInto(folder, name, { { QStringLiteral("sketch.ino"), ino } }, false, fqbn, root);
    });
}

const Firmware& CachedSketchFolder(const std::string& name, const QString& folder, const char* fqbn)
{
    SketchFiles files;
    // The files' names and bytes decide the program, with the runtime
    // libraries the cache key holds anyway.
    std::string source;
    for (const QString& fileName : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QFile file(QDir(folder).filePath(fileName));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        std::string& text = files[fileName];
        text = file.readAll().toStdString();
        source += fileName.toStdString() + '\0' + text + '\0';
    }
    return Cached(name, source, fqbn, [&](const QString& cacheFolder, const QDir& root) {
        return BuildSketchInto(cacheFolder, name, files, true, fqbn, root);
    });
}

} // namespace SketchBuild

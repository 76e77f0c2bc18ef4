/*
 * Generates a design's sketch into a scratch folder for a build of its own, away from the maker's
 * output folder. GenerateScratchSketch first generates into a freshly emptied stage folder, using
 * a user interface that answers every question itself. SyncFolder then makes the sketch folder
 * match the stage: it rewrites only files whose bytes differ and deletes files that were not
 * generated this time. The returned CScratchSketch holds either a problem text with the refusing
 * block, or the paths of the sketch, its build folder and the build outputs expected there.
 */
#include "generator/scratchsketch.h"

#include "generator/codegenerator.h"
#include "generator/userinterface.h"
#include "model/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

/// Collects what the generator and the checks would tell the maker.
class CQuietUserInterface : public IUserInterface {
public:
    // Messages are only gathered, one per line; they become the problem text when generation
    // fails.
    void ShowMessage(MessageKind, const std::string& text) override { messages += text + "\n"; }
    // Every question is answered yes and an existing sketch is replaced, so generation never waits
    // on the maker.
    bool AskYesNo(const std::string&) override { return true; }
    ExistingSketch AskExistingSketch(const std::string&) override { return ExistingSketch::Replace; }
    std::string messages;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Makes target hold what source holds, touching only files that differ.
/// Returns whether anything changed, or none when a file could not be
/// written.
std::optional<bool> SyncFolder(const QString& source, const QString& target)
{
    bool changed = false;
    if (!QDir().mkpath(target))
        return std::nullopt;
    const QStringList files = QDir(source).entryList(QDir::Files);
    for (const QString& name : files) {
        const QByteArray bytes = ReadAll(QDir(source).filePath(name));
        const QString destination = QDir(target).filePath(name);
        // Equal bytes are left alone, so the file keeps its modification time and the build sees
        // it as up to date.
        if (QFileInfo::exists(destination) && ReadAll(destination) == bytes)
            continue;
        QFile file(destination);
        // A short write counts as a failure, just like a failed open.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return std::nullopt;
        changed = true;
    }
    // Files in the target that the stage no longer holds are removed, and each removal counts as a
    // change.
    for (const QString& name : QDir(target).entryList(QDir::Files)) {
        if (!files.contains(name)) {
            QFile::remove(QDir(target).filePath(name));
            changed = true;
        }
    }
    return changed;
}

} // namespace

QString ScratchSketchName(const std::string& projectName)
{
    QString name;
    // Keeps only ASCII letters, digits and underscores. If the result is empty or starts with a
    // digit, it gets the prefix "Device": "3D Printer" becomes "Device3DPrinter" and "Ü" becomes
    // "Device".
    for (const QChar c : FromCp1252(projectName)) {
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_'))
            name += c;
    }
    return name.isEmpty() || name.front().isDigit() ? QStringLiteral("Device") + name : name;
}

CScratchSketch GenerateScratchSketch(
    CDesignGraph& design, const std::string& projectName, const QString& scratch, const QString& board)
{
    CScratchSketch result;
    const QString name = ScratchSketchName(projectName);
    const QString stage = QDir(scratch).filePath(QStringLiteral("stage/") + name);
    const QString sketch = QDir(scratch).filePath(QStringLiteral("sketch/") + name);
    // The stage is emptied each time, so the sync below copies exactly this generation's files and
    // drops stale ones.
    QDir(stage).removeRecursively();
    if (!QDir().mkpath(stage)) {
        result.problem = QStringLiteral("Cannot make the folder ") + QDir::toNativeSeparators(stage);
        return result;
    }
    CGenerationSettings settings;
    // The generator writes into the folder it is given, the sketch's own.
    settings.m_outputFolder = ToCp1252Lossy(stage) + "/";
    settings.m_projectName = ToCp1252Lossy(name);
    // No Visual Studio project, replace an existing sketch without asking, and quiet output.
    settings.m_generateVSProject = false;
    settings.m_existingSketch = IUserInterface::ExistingSketch::Replace;
    settings.m_quiet = true;
    CQuietUserInterface ui;
    const CGenerationReport report = CCodeGenerator(design, settings, ui).GenerateCode();
    // A refusing check's block id is returned with its message, so the caller can point at the
    // block.
    if (report.problem) {
        result.blockId = report.problem->blockId;
        result.problem = FromCp1252(report.problem->Message());
        return result;
    }
    // An Incomplete result still counts as written. Any other result, or a file left unwritten,
    // falls back to the gathered messages.
    const bool written = report.result == GenerationResult::Done || report.result == GenerationResult::Incomplete;
    if (!written || !report.allFilesWritten) {
        result.problem = FromCp1252(ui.messages).trimmed();
        // When the generator said nothing, a generic text is used.
        if (result.problem.isEmpty())
            result.problem = QStringLiteral("The sketch could not be generated.");
        return result;
    }
    const std::optional<bool> changed = SyncFolder(stage, sketch);
    if (!changed) {
        result.problem = QStringLiteral("Cannot write the sketch into ") + QDir::toNativeSeparators(sketch);
        return result;
    }
    result.changed = *changed;
    result.sketchFile = QDir(sketch).filePath(name + QStringLiteral(".ino"));
    // The board key is part of the build folder's name, so builds for different boards keep
    // separate outputs.
    result.buildPath = QDir(scratch).filePath(QStringLiteral("build-") + name + QLatin1Char('-') + board);
    // The .elf and .hex are paths a build is expected to produce; nothing here checks that they
    // exist.
    result.elf = QDir(result.buildPath).filePath(name + QStringLiteral(".ino.elf"));
    result.hex = QDir(result.buildPath).filePath(name + QStringLiteral(".ino.hex"));
    return result;
}

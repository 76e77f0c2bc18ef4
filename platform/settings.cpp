/*
 * Reads and writes the program's persistent values, opening a fresh QSettings under fixed
 * organization and application names for each access. Integer reads fall back to their default
 * when the value is missing or not a number, and string reads give an empty string when the value
 * is missing. Some getters normalize what they read, such as the board name and the autosave
 * interval. Setters that write several keys open one store and write all of them through it.
 */
#include "platform/settings.h"

#include <QSettings>

namespace {

QSettings Store()
{
    return QSettings(QStringLiteral("Tallowin"), QStringLiteral("Menuloom"));
}

int ReadInt(const QString& key, int fallback)
{
    bool ok = false;
    const int value = Store().value(key, fallback).toInt(&ok);
    // A stored "abc" fails toInt, so the fallback is returned rather than 0.
    return ok ? value : fallback;
}

void Write(const QString& key, const QVariant& value)
{
    Store().setValue(key, value);
}

} // namespace

namespace Settings {

void SetProgramPath(const QString& folder)
{
    Write(QStringLiteral("Settings/path"), folder);
}

bool LayoutSaved()
{
    return ReadInt(QStringLiteral("Settings/Layoutsave"), 0) != 0;
}

void SetLayoutSaved()
{
    Write(QStringLiteral("Settings/Layoutsave"), 1);
}

bool GenerateVSProject()
{
    // A missing key reads as 1, so projects are generated unless the user turned this off.
    return ReadInt(QStringLiteral("Settings/GenerateVSproj"), 1) != 0;
}

void SetGenerateVSProject(bool generate)
{
    Write(QStringLiteral("Settings/GenerateVSproj"), generate ? 1 : 0);
}

QString OpenFolder()
{
    return Store().value(QStringLiteral("Document/Path")).toString();
}

void SetOpenFolder(const QString& folder)
{
    Write(QStringLiteral("Document/Path"), folder);
}

QString SaveFolder()
{
    return Store().value(QStringLiteral("Document/outPath")).toString();
}

void SetSaveFolder(const QString& folder)
{
    Write(QStringLiteral("Document/outPath"), folder);
}

QString BatchOutputFolder()
{
    return Store().value(QStringLiteral("Batch/outfolder")).toString();
}

void SetBatchOutputFolder(const QString& folder)
{
    Write(QStringLiteral("Batch/outfolder"), folder);
}

QString ArduinoCliPath()
{
    return Store().value(QStringLiteral("Simulator/ArduinoCli")).toString();
}

QString ArduinoBuilderPath()
{
    return Store().value(QStringLiteral("Simulator/ArduinoBuilder")).toString();
}

void SetArduinoTool(const QString& arduinoCli, const QString& arduinoBuilder)
{
    Write(QStringLiteral("Simulator/ArduinoCli"), arduinoCli);
    // The builder path is kept only when the CLI path is empty; a non-empty CLI path stores an
    // empty builder.
    Write(QStringLiteral("Simulator/ArduinoBuilder"), arduinoCli.isEmpty() ? arduinoBuilder : QString());
}

QString SimulatedBoard()
{
    const QString board = Store().value(QStringLiteral("Simulator/Board")).toString();
    // Anything but exactly "mega", including an empty value or "Mega", reads as "uno".
    return board == QStringLiteral("mega") ? board : QStringLiteral("uno");
}

void SetSimulatedBoard(const QString& board)
{
    Write(QStringLiteral("Simulator/Board"), board);
}

int AutosaveSeconds()
{
    // A negative stored value reads as 0; a missing or non-numeric one gives
    // kDefaultAutosaveSeconds.
    return qMax(0, ReadInt(QStringLiteral("Recovery/AutosaveSeconds"), kDefaultAutosaveSeconds));
}

void SetAutosaveSeconds(int seconds)
{
    Write(QStringLiteral("Recovery/AutosaveSeconds"), qMax(0, seconds));
}

FramePlacement Placement()
{
    FramePlacement placement;
    // Each field falls back to the sentinel that IsStored checks, so a single missing key marks
    // the whole placement as unstored.
    placement.status = ReadInt(QStringLiteral("Frame/Status"), -1);
    placement.top = ReadInt(QStringLiteral("Frame/Top"), -10);
    placement.left = ReadInt(QStringLiteral("Frame/Left"), -10);
    placement.bottom = ReadInt(QStringLiteral("Frame/Bottom"), -10);
    placement.right = ReadInt(QStringLiteral("Frame/Right"), -10);
    return placement;
}

void SetPlacement(const FramePlacement& placement)
{
    QSettings store = Store();
    store.setValue(QStringLiteral("Frame/Status"), placement.status);
    store.setValue(QStringLiteral("Frame/Top"), placement.top);
    store.setValue(QStringLiteral("Frame/Left"), placement.left);
    store.setValue(QStringLiteral("Frame/Bottom"), placement.bottom);
    store.setValue(QStringLiteral("Frame/Right"), placement.right);
}

QByteArray PaneLayout(const QString& name)
{
    // A missing key gives an empty QByteArray.
    return Store().value(QStringLiteral("DockingPaneLayouts/") + name).toByteArray();
}

void SetPaneLayout(const QString& name, const QByteArray& layout)
{
    Write(QStringLiteral("DockingPaneLayouts/") + name, layout);
}

CommandBarState CommandBars()
{
    CommandBarState state;
    state.toolbarsVisible = ReadInt(QStringLiteral("CommandBars/Toolbars"), 1) != 0;
    state.statusBarVisible = ReadInt(QStringLiteral("CommandBars/StatusBar"), 1) != 0;
    return state;
}

void SetCommandBars(const CommandBarState& state)
{
    QSettings store = Store();
    store.setValue(QStringLiteral("CommandBars/Toolbars"), state.toolbarsVisible ? 1 : 0);
    store.setValue(QStringLiteral("CommandBars/StatusBar"), state.statusBarVisible ? 1 : 0);
}

QStringList RecentFiles()
{
    QSettings store = Store();
    QStringList files;
    // Keys run from File1 to File4; empty or missing entries are skipped, so the files after them
    // move up without gaps.
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString file = store.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
        if (!file.isEmpty())
            files << file;
    }
    return files;
}

void SetRecentFiles(const QStringList& files)
{
    QSettings store = Store();
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString key = QStringLiteral("Recent File List/File%1").arg(i);
        // Keys past the list's length are removed, so a shorter list leaves no stale entries, and
        // files beyond kRecentFileCount are dropped.
        if (i <= files.size())
            store.setValue(key, files[i - 1]);
        else
            store.remove(key);
    }
}

} // namespace Settings

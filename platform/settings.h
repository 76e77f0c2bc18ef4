#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

/// Every value the program keeps between runs, in QSettings("Tallowin",
/// "Menuloom") (on Windows the registry key Software\Tallowin\Menuloom),
/// one section per group. A missing value reads as its default.
namespace Settings {

/// "Settings"/"path": the program folder, written at every start for other
/// tools to find the installation; the program never reads it.
void SetProgramPath(const QString& folder);

/// "Settings"/"Layoutsave": whether the built-in pane layout was stored.
bool LayoutSaved();
void SetLayoutSaved();

/// "Settings"/"GenerateVSproj": generate a Visual Studio project too.
bool GenerateVSProject();
void SetGenerateVSProject(bool generate);

/// "Document"/"Path": the folder the Open dialog starts in.
QString OpenFolder();
void SetOpenFolder(const QString& folder);

/// "Document"/"outPath": the folder the Save dialog starts in.
QString SaveFolder();
void SetSaveFolder(const QString& folder);

/// "Batch"/"outfolder": the Generate Code dialog's output folder.
QString BatchOutputFolder();
void SetBatchOutputFolder(const QString& folder);

/// "Simulator"/"ArduinoCli", "Simulator"/"ArduinoBuilder": the Arduino
/// tool the maker chose for Run on Simulated Board; empty to look for one.
/// At most one is set: choosing one clears the other.
QString ArduinoCliPath();
QString ArduinoBuilderPath();
void SetArduinoTool(const QString& arduinoCli, const QString& arduinoBuilder);

/// "Simulator"/"Board": the board the simulated device is, "uno" (the
/// default) or "mega".
QString SimulatedBoard();
void SetSimulatedBoard(const QString& board);

/// "Recovery"/"AutosaveSeconds": how long after a change the designer
/// writes a recovery copy of unsaved work, and at least how often while
/// changes go on; 0 writes none.
constexpr int kDefaultAutosaveSeconds = 30;
int AutosaveSeconds();
void SetAutosaveSeconds(int seconds);

/// "Frame": the main window's show state and its normal rectangle.
/// Status -1 or any edge at -10 means "never stored".
struct FramePlacement {
    int status = -1;
    int top = -10;
    int left = -10;
    int bottom = -10;
    int right = -10;
    bool IsStored() const { return status != -1 && top != -10 && left != -10 && bottom != -10 && right != -10; }
};
FramePlacement Placement();
void SetPlacement(const FramePlacement& placement);

/// "DockingPaneLayouts"/NAME: a stored pane layout; empty when none.
QByteArray PaneLayout(const QString& name);
void SetPaneLayout(const QString& name, const QByteArray& layout);

/// "CommandBars": which bars the user switched off.
struct CommandBarState {
    bool toolbarsVisible = true;
    bool statusBarVisible = true;
};
CommandBarState CommandBars();
void SetCommandBars(const CommandBarState& state);

/// "Recent File List"/"File1".."File4", newest first.
constexpr int kRecentFileCount = 4;
QStringList RecentFiles();
void SetRecentFiles(const QStringList& files);

} // namespace Settings

/*
 * Keeps a fixed table of command ids with their status-bar prompt and tooltip, and looks the texts
 * up in it; an id the table does not hold gets two empty strings.
 */
#include "app/commandtexts.h"

#include "darkkit/commandids.h"

namespace {

// Plain C strings, so the whole table is a constexpr constant and QStrings are made only when a
// command is looked up.
struct Entry {
    int id;
    const char* prompt;
    const char* tooltip;
};

// Order does not matter, except that lookup takes the first entry with an id, so a second entry
// for the same id would never be seen. Shortcut hints in angle brackets, such as <F5>, are only
// text here.
constexpr Entry kEntries[] = {
    { CommandId::NewProject, "Create a new Project", "New Project" },
    { CommandId::OpenProject, "Open an existing Project", "Open Project" },
    { CommandId::SaveProject, "Save the active Project", "Save Project" },
    { CommandId::SaveProjectAs, "Save the active document with a new name", "Save As" },
    { CommandId::RecentFile1, "Open this document", "" },
    { CommandId::Exit, "Quit the application; prompts to save documents", "Exit" },
    { CommandId::Undo, "Undo the last action", "Undo" },
    { CommandId::Redo, "Redo the previously undone action", "Redo" },
    { CommandId::Copy, "Copy the selection and put it on the Clipboard", "Copy" },
    { CommandId::Paste, "Insert Clipboard contents", "Paste" },
    { CommandId::Delete, "Delete the selected blocks", "Delete" },
    { CommandId::SelectAll, "Select every block of the design", "Select All" },
    { CommandId::Print, "Print the canvas", "Print" },
    { CommandId::PrintPreview, "Show the canvas as it will be printed", "Print Preview" },
    { CommandId::ZoomIn, "Show the canvas larger", "Zoom In" },
    { CommandId::ZoomOut, "Show the canvas smaller", "Zoom Out" },
    { CommandId::ZoomNormal, "Show the canvas one pixel for one pixel", "Actual Size" },
    { CommandId::ZoomFit, "Fit the whole canvas into the window", "Zoom to Fit" },
    { CommandId::About, "Display program information, version number and copyright", "About" },
    { CommandId::SketchDeclarations, "Edit the includes, global variables and helper functions the code blocks share",
        "Sketch Declarations" },
    { CommandId::RunSimulated, "Build the sketch and run it on the simulated board in the Device pane <F5>",
        "Run on Simulated Board <F5>" },
    { CommandId::StopSimulated, "Stop the simulated board", "Stop" },
    { CommandId::UploadToBoard, "Build the sketch and upload it to a board on a serial port <Ctrl+U>",
        "Upload to Board <Ctrl+U>" },
    { CommandId::ResetSimulated, "Restart the simulated board from power-on", "Reset" },
    { CommandId::GeneralSettings, "Choose the Arduino tool and the simulated board", "General Settings" },
    { CommandId::ToggleToolbar, "Show or hide the toolbar", "Toggle ToolBar" },
    { CommandId::ToggleStatusBar, "Show or hide the status bar", "Toggle StatusBar" },
    { CommandId::ShowBrowser, "Show Browser", "Show Browser" },
    { CommandId::NormalMode, "Normal Mode", "Normal Mode" },
    { CommandId::ExportOutputImage, "Write the whole canvas to a PNG image file", "Export Output Image" },
    { CommandId::Find, "Find a block by its name or ID", "Find Block <Ctrl+F>" },
    { CommandId::ObjectSearch, "Find the next block whose name or ID holds the search text", "Search" },
    { CommandId::FindNext, "Find the next block whose name or ID holds the search text <F3>", "Search <F3>" },
    { CommandId::ClearSearch, "Empty the search field", "Clear Search" },
    { CommandId::ManualCommand, "Open the user manual", "User Manual" },
    { CommandId::TearReconnectMode, "Tear and Re-Connect Mode", "Tear and Re-Connect" },
    { CommandId::HandTool, "Hand tool <spacebar>", "Hand Tool <spacebar>" },
};

} // namespace

CommandTexts TextsOfCommand(int id)
{
    // A linear scan over the whole table on each call.
    for (const Entry& entry : kEntries) {
        // fromLatin1 reads each byte as one character, so the texts must stay within Latin-1; each
        // call builds new strings.
        if (entry.id == id)
            return { QString::fromLatin1(entry.prompt), QString::fromLatin1(entry.tooltip) };
    }
    // Two default-constructed, empty QStrings for an id not in the table.
    return {};
}

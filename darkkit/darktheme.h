#pragma once

class QApplication;
class QString;
class QWidget;

/// Gives the main window's standard parts (menus, tool bars, dock title
/// bars, status bar, separators and tool tips) the dark colours of the
/// dialogs, so the frame around the canvas matches the panes.
void ApplyDarkTheme(QApplication& app);

/// Gives a view (a tree, a list, a text page) the field colours of the
/// kit's edits and lists instead of the system's white.
void ApplyDarkFieldColours(QWidget* view);

/// A style sheet for the standard dialogs the program borrows (the file
/// dialogs), so they match the dark dialogs around them.
QString DarkStandardDialogSheet();

#pragma once

class QApplication;

/// Gives the main window's standard parts (menus, tool bars, dock title
/// bars, status bar, separators and tool tips) the dark colours of the
/// dialogs, so the frame around the canvas matches the panes.
void ApplyDarkTheme(QApplication& app);

#pragma once

#include <QString>

/// The user's own data folder for the program (on Linux
/// ~/.local/share/Tallowin/Menuloom, or under $XDG_DATA_HOME; on Windows
/// under %LOCALAPPDATA%), where it keeps what is neither a setting nor a
/// document: the recovery copies. Qt's '/' separators; may not exist yet.
QString UserDataFolder();

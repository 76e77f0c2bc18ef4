#pragma once

#include <QString>

/// The folder of the running executable, where Templates/, Libraries/,
/// Modules/ and help/ are found. Qt's '/' separators, no trailing one;
/// convert with QDir::toNativeSeparators() before showing it to the user.
QString ProgramFolder();

/// Points ProgramFolder() somewhere else (tests, tools run from another
/// place). An empty folder restores the executable's own.
void SetProgramFolder(const QString& folder);

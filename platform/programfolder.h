#pragma once

#include <QString>

/// The folder of the running executable. Qt's '/' separators, no trailing
/// one; convert with QDir::toNativeSeparators() before showing it to the user.
QString ProgramFolder();

/// Points ProgramFolder() somewhere else (tests, tools run from another
/// place). An empty folder restores the executable's own.
void SetProgramFolder(const QString& folder);

/// Where Templates/, Libraries/, Modules/, help/ and plugin.png are found:
/// beside the executable (the build tree, a Windows or macOS folder
/// install), or in ../share/menuloom when the program was installed into a
/// prefix's bin/ as Linux packages do.
QString DataFolder();

/// Where the user manual is found: beside the executable, or in
/// ../share/doc/menuloom for an install into a prefix.
QString ManualFolder();

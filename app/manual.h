#pragma once

#include <QString>

/// Opens the user manual beside the program with the system's PDF viewer.
/// A missing manual is not reported; a system that has no viewer for it is.
void OpenManual();

/// Where the manual lies beside the program (or under the install prefix).
QString ManualPath();

/// The manual's file name beside the program.
inline constexpr const char* kManualFileName = "glintmix.pdf";

#pragma once

class QWidget;

/// Opens the user manual beside the program with the system's PDF viewer.
/// A missing manual is not reported; a system that has no viewer for it is.
void OpenManual();

/// The manual's file name beside the program.
inline constexpr const char* kManualFileName = "glintmix.pdf";

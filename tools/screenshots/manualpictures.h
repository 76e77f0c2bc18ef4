#pragma once

#include <QString>

/// The pictures the user manual shows, made from the shipped examples so
/// they follow the program: the main window with its parts named, each kind
/// of block as the canvas draws it, the editors, and the device running in
/// its pane. Writes PNG files into `folder`; false when one could not be
/// written. A device that cannot run here (no Arduino tool, no mlsim) is
/// said on standard error and its pictures left out.
bool MakeManualPictures(const QString& examplesFolder, const QString& folder);

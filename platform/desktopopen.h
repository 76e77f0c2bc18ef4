#pragma once

#include <QString>

#include <functional>

class QObject;

/// Opens a file or a folder with the program the desktop has for it: a
/// folder in the file manager, the manual in the PDF viewer. Where the
/// desktop's opener is a program of its own (xdg-open), it is asked and
/// its answer heard: `failed` runs, in the context's thread, once it is
/// known that nothing opened the path, at once or when the opener gave up.
/// A desktop that hands the path on without a word counts as success.
void OpenWithDesktop(const QString& path, QObject* context, std::function<void()> failed);

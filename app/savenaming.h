#pragma once

#include <QString>

/// The name rules of the Save Project dialog, kept apart from the dialog so
/// they can be checked on their own.
namespace SaveNaming {

/// The file name the dialog offers: the document's file name, or for a new
/// project its title cut at the first character a file name can't start a
/// project name with, without folder and extension.
QString InitialName(const QString& pathName, const QString& title, bool replace);

/// The path to save to: any extension becomes ".mlproj", except that names
/// ending in "flow" are kept as they are.
QString ForceProjectExtension(const QString& chosen);

/// The folder part of a path (before the last separator), or an empty
/// string when it has none.
QString FolderOf(const QString& path);

} // namespace SaveNaming

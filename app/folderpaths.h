#pragma once

#include <QString>

class IUserInterface;

/// What BuildFolderPath found.
namespace FolderPathStatus {
constexpr int Fine = 0;
/// The text is no absolute path or one of its folder names is not allowed.
constexpr int Invalid = 1;
/// A folder of the path is missing and could not be made.
constexpr int CannotCreate = 2;
/// EnsureFolder only: the user declined to create the folder.
constexpr int Declined = -1;
} // namespace FolderPathStatus

/// Checks a typed folder path and, unless validateOnly, creates it one level
/// at a time. The path must be absolute with native separators; the root
/// plays the part of a drive root and is never checked further. Every folder
/// below it must have a name that is valid on every system a sketch may be
/// opened on, so a path that ends with a separator is invalid: its last name
/// is empty. Returns a FolderPathStatus value.
int BuildFolderPath(const QString& path, bool validateOnly);

/// Makes sure a folder exists: checks it, asks first when ask is set, then
/// creates it. Problems are told through ui. Returns FolderPathStatus::Fine
/// when the folder exists afterwards, Declined when the user said No, else
/// what BuildFolderPath returned.
int EnsureFolder(const QString& path, bool ask, IUserInterface& ui);

#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

class IUserInterface;

/// Where the generator finds its templates and library files, and how it
/// reads and writes them. Texts are byte strings passed through unchanged.
namespace TemplateFiles {

/// The template of that name in the Templates folder beside the program.
QString TemplatePath(const QString& name);
/// The Libraries folder beside the program.
QString LibraryFolder();

/// The whole file, cut at its first NUL byte; nullopt when it cannot be read.
std::optional<std::string> ReadTextFile(const QString& path);
/// The whole file as it is, for files the generator must give back byte
/// for byte (a sketch it updates).
std::optional<std::string> ReadFileBytes(const QString& path);
/// Writes the text through a temporary file; false when that failed.
bool WriteTextFile(const std::string& text, const QString& path);

/// A folder path in the model's bytes with a trailing separator.
std::string EnsureTrailingSeparator(std::string folder);

/// The file names at the top of a folder, sub-folders and hidden files left
/// out, sorted by name so that runs are repeatable.
std::vector<QString> ListFiles(const QString& folder);

/// Copies every top-level library file into the destination folder; on the
/// first failure tells the user which file and returns false.
bool CopyLibraries(const QString& libraryFolder, const QString& destination, IUserInterface& ui);

struct LibrarySources {
    std::vector<std::string> sources;
    std::vector<std::string> headers;
};
/// Base names of the library's .cpp and .h files (any letter case), then the
/// three generated headers.
LibrarySources ListLibrarySources(const QString& libraryFolder);

/// A path as the user reads it in a message, in the model's code page.
std::string PathText(const QString& path);

} // namespace TemplateFiles

/*
 * Finds the generator's templates and library files under the program's data folder and does its
 * file input and output. Files are read whole, either as raw bytes or as text cut at the first
 * NUL, and are written through WriteFileAtomically. Folders are listed as sorted top-level file
 * names, and this listing drives both the library copy, which stops at the first failure, and the
 * lists of library base names. Texts stay byte strings; paths become Windows-1252 only for
 * messages, with loss.
 */
#include "generator/templatefiles.h"

#include "generator/userinterface.h"
#include "model/cp1252.h"
#include "platform/atomicfile.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>

namespace TemplateFiles {

QString TemplatePath(const QString& name)
{
    return DataFolder() + QStringLiteral("/Templates/") + name;
}

QString LibraryFolder()
{
    return DataFolder() + QStringLiteral("/Libraries");
}

std::optional<std::string> ReadFileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened, or a read error partway through, gives nullopt rather than
    // partial contents.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return std::string(bytes.constData(), size_t(bytes.size()));
}

std::optional<std::string> ReadTextFile(const QString& path)
{
    std::optional<std::string> text = ReadFileBytes(path);
    if (!text)
        return std::nullopt;
    // Everything from the first NUL on is dropped: "ab\0cd" gives "ab".
    const size_t nul = text->find('\0');
    if (nul != std::string::npos)
        text->resize(nul);
    return text;
}

bool WriteTextFile(const std::string& text, const QString& path)
{
    // The bytes are wrapped without a copy for the call; an empty result from WriteFileAtomically
    // means success.
    return WriteFileAtomically(path, QByteArray::fromRawData(text.data(), qsizetype(text.size()))).isEmpty();
}

std::string EnsureTrailingSeparator(std::string folder)
{
    const char separator = QDir::separator().toLatin1();
    // A trailing '/' is accepted as well as the native separator; an empty folder becomes the
    // separator alone.
    if (folder.empty() || (folder.back() != separator && folder.back() != '/'))
        folder += separator;
    return folder;
}

std::vector<QString> ListFiles(const QString& folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    return { names.begin(), names.end() };
}

bool CopyLibraries(const QString& libraryFolder, const QString& destination, IUserInterface& ui)
{
    for (const QString& name : ListFiles(libraryFolder)) {
        const QString target = QDir(destination).filePath(name);
        QFile source(QDir(libraryFolder).filePath(name));
        // A source that cannot be opened or written stops the copy; files already copied stay in
        // the destination.
        const bool copied = source.open(QIODevice::ReadOnly) && WriteFileAtomically(target, source.readAll()).isEmpty();
        if (!copied) {
            ui.ShowMessage(IUserInterface::MessageKind::Problem,
                "Error\nCan't copy from the Library to destination\n" + PathText(target));
            return false;
        }
    }
    return true;
}

LibrarySources ListLibrarySources(const QString& libraryFolder)
{
    LibrarySources lists;
    for (const QString& name : ListFiles(libraryFolder)) {
        // Names without a dot are skipped; the extension starts after the last dot and is compared
        // in lower case, so "Menu.CPP" counts as a source.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot < 0)
            continue;
        const QString extension = name.mid(dot + 1).toLower();
        const std::string base = ToCp1252Lossy(name.left(dot));
        if (extension == QLatin1String("cpp"))
            lists.sources.push_back(base);
        else if (extension == QLatin1String("h"))
            lists.headers.push_back(base);
    }
    // The three generated header names are always appended after the library's own headers.
    for (const char* generated : { "objectDefs", "objectFlow", "objectIDs" })
        lists.headers.push_back(generated);
    return lists;
}

std::string PathText(const QString& path)
{
    return ToCp1252Lossy(QDir::toNativeSeparators(path));
}

} // namespace TemplateFiles

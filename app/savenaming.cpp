/*
 * Turns a document path or project title into the names the Save Project dialog offers and writes.
 * Each function splits paths at the last slash or backslash, whichever comes later.
 */
#include "app/savenaming.h"

#include <QRegularExpression>

namespace SaveNaming {

namespace {

qsizetype LastSeparator(const QString& path)
{
    return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

} // namespace

QString InitialName(const QString& pathName, const QString& title, bool replace)
{
    QString name = pathName;
    // A new project titled "My menu #2" is cut at the space to "My", gets ".mlproj", and leaves as
    // "My". With no path and replace false, the result is empty.
    if (name.isEmpty() && replace) {
        name = title;
        const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[ #%;/\\\\]")));
        if (cut >= 0)
            name.truncate(cut);
        name += QLatin1String(".mlproj");
    }
    name = name.mid(LastSeparator(name) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

QString ForceProjectExtension(const QString& chosen)
{
    if (chosen.right(4).toLower() == QLatin1String("flow"))
        return chosen;
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    // A dot inside a folder name is no extension of the file.
    if (dot > 0 && dot > LastSeparator(chosen))
        return chosen.left(dot) + QLatin1String(".mlproj");
    return chosen;
}

QString FolderOf(const QString& path)
{
    const qsizetype separator = LastSeparator(path);
    // For "/menu.mlproj" the separator is at 0, so the folder comes back empty too.
    return separator >= 0 ? path.left(separator) : QString();
}

} // namespace SaveNaming

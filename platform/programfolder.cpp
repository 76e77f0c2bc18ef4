#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString& OverriddenFolder()
{
    static QString folder;
    return folder;
}

/// Prefix installs keep what the programs read apart from the programs,
/// under share/. Data beside the executable always wins, so a build tree
/// or a folder install is never mistaken for one.
bool InstalledIntoPrefix()
{
    const QDir program(ProgramFolder());
    return !program.exists(QStringLiteral("Templates")) && program.exists(QStringLiteral("../share/menuloom"));
}

QString BesideOrInPrefix(const QString& sharePath)
{
    if (!InstalledIntoPrefix())
        return ProgramFolder();
    return QDir::cleanPath(ProgramFolder() + QStringLiteral("/../") + sharePath);
}

} // namespace

QString ProgramFolder()
{
    if (!OverriddenFolder().isEmpty())
        return OverriddenFolder();
    // Without an application object Qt cannot tell where the executable is;
    // the working folder is the best remaining guess.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void SetProgramFolder(const QString& folder)
{
    OverriddenFolder() = folder;
}

QString DataFolder()
{
    return BesideOrInPrefix(QStringLiteral("share/menuloom"));
}

QString ManualFolder()
{
    return BesideOrInPrefix(QStringLiteral("share/doc/menuloom"));
}

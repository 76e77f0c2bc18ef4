#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString& OverriddenFolder()
{
    static QString folder;
    return folder;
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

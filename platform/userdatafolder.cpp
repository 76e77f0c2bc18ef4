/*
 * Returns Qt's writable application-local data location without creating the folder.
 */
#include "platform/userdatafolder.h"

#include <QStandardPaths>

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

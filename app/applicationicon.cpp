/*
 * Gathers the bundled PNG icons, one per size from 16 to 256 pixels.
 */
#include "app/applicationicon.h"

QIcon ApplicationIcon()
{
    QIcon icon;
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/com.tallowin.Menuloom.png").arg(size), QSize(size, size));
    return icon;
}

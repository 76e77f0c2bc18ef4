#include "app/manual.h"

#include "darkkit/blackmessagebox.h"
#include "platform/programfolder.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void OpenManual()
{
    const QString path = ManualFolder() + QLatin1Char('/') + QLatin1String(kManualFileName);
    if (!QFileInfo(path).isFile())
        return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        DarkMessageBox(QStringLiteral("No application!\nThere is no application installed to open PDF file. "
                                      "You need Adobe reader."),
            MessageBox::IconWarning);
}

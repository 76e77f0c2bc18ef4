/*
 * Builds the manual's path from the program folder and hands it to the desktop to open; a missing
 * file is passed over silently, and the lambda shows a warning when no application can open it.
 */
#include "app/manual.h"

#include "darkkit/blackmessagebox.h"
#include "platform/desktopopen.h"
#include "platform/programfolder.h"

#include <QApplication>
#include <QFileInfo>

QString ManualPath()
{
    return ManualFolder() + QLatin1Char('/') + QLatin1String(kManualFileName);
}

void OpenManual()
{
    const QString path = ManualPath();
    if (!QFileInfo(path).isFile())
        return;
    OpenWithDesktop(path, qApp, [] {
        DarkMessageBox(QStringLiteral("No application!\nThere is no application installed to open PDF files. "
                                      "Install a PDF viewer to read the manual."),
            MessageBox::IconWarning);
    });
}

#include "platform/settings.h"

#include <QSettings>

namespace {

QSettings Store()
{
    return QSettings(QStringLiteral("Tallowin"), QStringLiteral("Menuloom"));
}

} // namespace

namespace Settings {

bool GenerateVSProject()
{
    return Store().value(QStringLiteral("Settings/GenerateVSproj"), 1).toInt() != 0;
}

void SetGenerateVSProject(bool generate)
{
    Store().setValue(QStringLiteral("Settings/GenerateVSproj"), generate ? 1 : 0);
}

} // namespace Settings

#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

/// Settings of the program's own name kept in a fresh temporary folder, so
/// a test starts from nothing and leaves the user's settings alone.
class SettingsSandbox {
public:
    /// False when the folder could not be made.
    bool Install()
    {
        if (!m_folder.isValid())
            return false;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
        QCoreApplication::setOrganizationName(QStringLiteral("Tallowin"));
        QCoreApplication::setApplicationName(QStringLiteral("Menuloom"));
        return true;
    }

private:
    QTemporaryDir m_folder;
};

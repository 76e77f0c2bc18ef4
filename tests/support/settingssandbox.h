#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

/// Settings of the program's own name kept in a fresh temporary folder, so
/// a test starts from nothing and leaves the user's settings alone; the
/// user's data folder (recovery copies) lives there too. Designers the test
/// starts as processes find both through XDG_CONFIG_HOME and XDG_DATA_HOME,
/// which point there.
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
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder.filePath(QStringLiteral("data"))));
        return true;
    }
    QString Path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

#pragma once

#include "app/filedialogs.h"
#include "platform/programfolder.h"

#include "../support/settingssandbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/// Answers the file dialogs without showing them, and remembers what they
/// were asked.
class ScriptedFileDialogs : public IFileDialogs {
public:
    QString openAnswer;
    QString saveAnswer;
    int openCalls = 0;
    int saveCalls = 0;
    QString lastFolder;
    QString lastInitialName;
    QString imageAnswer;
    QString lastImagePath;

    QString OpenProject(QWidget*, const QString& folder) override
    {
        ++openCalls;
        lastFolder = folder;
        return openAnswer;
    }
    QString SaveProject(QWidget*, const QString& folder, const QString& initialName) override
    {
        ++saveCalls;
        lastFolder = folder;
        lastInitialName = initialName;
        return saveAnswer;
    }
    QString SaveImage(QWidget*, const QString& initialPath) override
    {
        lastImagePath = initialPath;
        return imageAnswer;
    }
};

/// The desktop's opener (xdg-open) stood in for by a script first on the
/// PATH: it writes what it was asked to open to a file and exits with the
/// given code (3 is xdg-open's "no program for this"). Put back on
/// destruction.
class FakeDesktopOpener {
public:
    FakeDesktopOpener(const QString& folder, int exitCode)
        : m_path(qgetenv("PATH"))
        , m_asked(folder + QStringLiteral("/asked.txt"))
    {
        QDir().mkpath(folder);
        QFile script(folder + QStringLiteral("/xdg-open"));
        if (script.open(QIODevice::WriteOnly))
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n").arg(m_asked).arg(exitCode).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        qputenv("PATH", folder.toLocal8Bit() + ':' + m_path);
    }
    ~FakeDesktopOpener() { qputenv("PATH", m_path); }
    FakeDesktopOpener(const FakeDesktopOpener&) = delete;
    FakeDesktopOpener& operator=(const FakeDesktopOpener&) = delete;

    /// What the opener was asked to open; empty before it ran.
    QString Asked() const
    {
        QFile file(m_asked);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QByteArray m_path;
    QString m_asked;
};

/// Every test gets its own empty settings and a scratch folder, so nothing
/// leaks between tests or into the user's own settings.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settings.Install());
        ASSERT_TRUE(m_scratch.isValid());
    }
    void TearDown() override { SetProgramFolder(QString()); }

    QString Scratch(const QString& name) const { return m_scratch.filePath(name); }

    SettingsSandbox m_settings;
    QTemporaryDir m_scratch;
};

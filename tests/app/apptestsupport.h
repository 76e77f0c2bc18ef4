#pragma once

#include "app/filedialogs.h"
#include "platform/programfolder.h"

#include "../support/settingssandbox.h"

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

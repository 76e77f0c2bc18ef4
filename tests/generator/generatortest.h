#pragma once

// What the generator tests share: a user who answers from a script, a
// program folder holding the test templates and libraries, and builders for
// the blocks a design needs.

#include "generator/codegenerator.h"
#include "generator/userinterface.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

/// One message the generator showed.
struct CShownMessage {
    IUserInterface::MessageKind kind = IUserInterface::MessageKind::Problem;
    std::string text;
    friend bool operator==(const CShownMessage&, const CShownMessage&) = default;
};
std::ostream& operator<<(std::ostream& out, const CShownMessage& message);

CShownMessage Problem(const std::string& text);
CShownMessage Information(const std::string& text);

/// Records every message and answers questions from a queue; a question
/// nobody scripted fails the test and is answered No (Cancel).
class CScriptedUserInterface : public IUserInterface {
public:
    void ShowMessage(MessageKind kind, const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    ExistingSketch AskExistingSketch(const std::string& text) override;
    void ShowWarnings(const std::string& heading, const std::vector<std::string>& warnings) override;

    std::vector<CShownMessage> m_messages;
    std::vector<std::string> m_questions;
    std::deque<bool> m_answers;
    std::deque<ExistingSketch> m_existingAnswers;
    std::vector<std::string> m_warnings;
};

/// A temporary program folder with copies of tests/fixtures/templates in
/// Templates/ and tests/fixtures/libraries in Libraries/, and an empty
/// sketch folder "Sketch" beside them. The generator reads from it while the
/// object lives.
class CTestProgramFolder {
public:
    CTestProgramFolder();
    ~CTestProgramFolder();
    CTestProgramFolder(const CTestProgramFolder&) = delete;
    CTestProgramFolder& operator=(const CTestProgramFolder&) = delete;

    /// False when the copies could not be made.
    bool IsReady() const { return m_ready; }
    QString Root() const { return m_dir.path(); }
    QString TemplatePath(const QString& name) const;
    QString LibraryPath(const QString& name = {}) const;
    QString OutputPath(const QString& name = {}) const;
    /// The sketch folder as the generator takes it: bytes ending in '/'.
    std::string OutputFolder() const;

    void WriteTemplate(const QString& name, const std::string& bytes) const;
    void RemoveTemplate(const QString& name) const;
    std::string ReadOutput(const QString& name) const;
    /// The sketch folder's entries, sorted.
    QStringList OutputEntries() const;

private:
    QTemporaryDir m_dir;
    bool m_ready = false;
};

/// A test with a program folder, an empty design and a scripted user.
class GeneratorTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.IsReady()); }

    CGenerationSettings Settings(const std::string& projectName = "Sketch", bool visualStudio = true) const;
    CCodeGenerator Generator(const std::string& projectName = "Sketch", bool visualStudio = true);

    CTestProgramFolder m_folder;
    CDesignGraph m_design;
    CScriptedUserInterface m_ui;
};

std::string ReadBytes(const QString& path);
void WriteBytes(const QString& path, const std::string& bytes);
QString Fixture(const QString& relativePath);

// Design builders: each adds one block with the given settings and returns
// its id. Identifiers are set through the parameters, as the properties pane
// does, so a refresh keeps them.
int AddDisplay(CDesignGraph& design, int variant = 0, int address = 0);
int AddEncoder(CDesignGraph& design, int clicksPerPulse = 0, bool pullUps = false);
int AddButton(CDesignGraph& design, int pin, int trigger);
int AddScreen(CDesignGraph& design, const std::array<std::string, 4>& lines = {}, int refresh = 0);
/// A menu whose items have these labels and empty item IDs.
int AddMenu(CDesignGraph& design, const std::vector<std::string>& labels, bool exitItem = true,
    const std::string& title = "My Menu");
/// A code block, or with type EmptyFunction an empty-function block.
int AddCode(CDesignGraph& design, const std::string& functionName, int type = BlockType::Code);
/// Sets a parameter as the properties pane does; a refresh derives the
/// block's identifiers from it.
void SetValue(CGraphicObject& block, int index, double value);
void SetText(CGraphicObject& block, int index, const std::string& text);
/// Links an output; fails the test when the design refused the link.
void Link(CDesignGraph& design, int from, int key, int to);
CGraphicObject& BlockOf(CDesignGraph& design, int id);

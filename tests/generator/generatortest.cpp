/*
 * Implements the helpers declared in generatortest.h. These are a scripted user that records what
 * the generator shows and answers from queues, file helpers that work on raw bytes, a temporary
 * program folder filled from the fixtures, and builders that add blocks to a CDesignGraph. While a
 * CTestProgramFolder exists, it registers its directory through SetProgramFolder, so the generator
 * reads the copied templates and libraries. The builders set values through the block parameters
 * and reach blocks through BlockOf, which throws for an unknown id.
 */
#include "generatortest.h"

#include "model/blocktypes.h"
#include "model/connector.h"
#include "model/graphicobject1602.h"
#include "model/graphicobjectbutton.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectmenu.h"
#include "model/graphicobjectrotary.h"
#include "model/graphicobjectscreen.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

std::ostream& operator<<(std::ostream& out, const CShownMessage& message)
{
    // GoogleTest uses this to print a mismatch. PrintToString quotes the text and escapes control
    // characters such as the newline between title and body.
    return out << (message.kind == IUserInterface::MessageKind::Information ? "Information: " : "Problem: ")
               << testing::PrintToString(message.text);
}

CShownMessage Problem(const std::string& text)
{
    return { IUserInterface::MessageKind::Problem, text };
}

CShownMessage Information(const std::string& text)
{
    return { IUserInterface::MessageKind::Information, text };
}

void CScriptedUserInterface::ShowMessage(MessageKind kind, const std::string& text)
{
    m_messages.push_back({ kind, text });
}

// Each question is recorded before it is answered, so m_questions also holds unscripted ones. An
// empty queue fails the test and answers No, so the run can go on.
bool CScriptedUserInterface::AskYesNo(const std::string& text)
{
    m_questions.push_back(text);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
        return false;
    }
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

// The same scheme as AskYesNo: an unscripted question fails the test and is answered Cancel.
IUserInterface::ExistingSketch CScriptedUserInterface::AskExistingSketch(const std::string& text)
{
    m_questions.push_back(text);
    if (m_existingAnswers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
        return ExistingSketch::Cancel;
    }
    const ExistingSketch answer = m_existingAnswers.front();
    m_existingAnswers.pop_front();
    return answer;
}

// The heading is ignored, and warnings from several calls are added to one list.
void CScriptedUserInterface::ShowWarnings(const std::string&, const std::vector<std::string>& warnings)
{
    m_warnings.insert(m_warnings.end(), warnings.begin(), warnings.end());
}

// A file that cannot be opened gives a marker string instead of an error, so a missing output
// shows up as a readable mismatch in EXPECT_EQ.
std::string ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing " + path.toStdString() + ">";
    return file.readAll().toStdString();
}

// The file is truncated, so the bytes replace any earlier content. A failed ASSERT returns only
// from this helper, and the calling test goes on.
void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

QString Fixture(const QString& relativePath)
{
    // MENULOOM_FIXTURES must expand to a string literal, because it is joined with "/" at compile
    // time.
    return QStringLiteral(MENULOOM_FIXTURES "/") + relativePath;
}

namespace {

// Copies only the top-level files of a folder. An empty or unreadable source counts as a failure,
// so a wrong fixtures path makes IsReady false instead of leaving Templates/ empty.
bool CopyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    const QStringList names = source.entryList(QDir::Files);
    if (names.isEmpty())
        return false;
    for (const QString& name : names)
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name)))
            return false;
    return true;
}

} // namespace

CTestProgramFolder::CTestProgramFolder()
{
    // The && chain stops at the first failed step, and GeneratorTest::SetUp asserts the result. An
    // empty Sketch/ folder is made as the generator's destination.
    m_ready = m_dir.isValid()
        && CopyFolder(Fixture(QStringLiteral("templates")), m_dir.filePath(QStringLiteral("Templates")))
        && CopyFolder(Fixture(QStringLiteral("libraries")), m_dir.filePath(QStringLiteral("Libraries")))
        && QDir().mkpath(m_dir.filePath(QStringLiteral("Sketch")));
    // Registered even when a copy failed, so that the destructor's reset always has something to
    // undo.
    SetProgramFolder(m_dir.path());
}

CTestProgramFolder::~CTestProgramFolder()
{
    // An empty path undoes the registration when the fixture ends.
    SetProgramFolder(QString());
}

QString CTestProgramFolder::TemplatePath(const QString& name) const
{
    return m_dir.filePath(QStringLiteral("Templates/") + name);
}

QString CTestProgramFolder::LibraryPath(const QString& name) const
{
    return m_dir.filePath(QStringLiteral("Libraries/") + name);
}

QString CTestProgramFolder::OutputPath(const QString& name) const
{
    return m_dir.filePath(QStringLiteral("Sketch/") + name);
}

std::string CTestProgramFolder::OutputFolder() const
{
    // With an empty name, filePath returns the Sketch folder with a trailing '/', the form the
    // generator expects.
    return OutputPath().toStdString();
}

void CTestProgramFolder::WriteTemplate(const QString& name, const std::string& bytes) const
{
    WriteBytes(TemplatePath(name), bytes);
}

void CTestProgramFolder::RemoveTemplate(const QString& name) const
{
    // Asserts that the file existed, so removing an unknown template fails the test.
    ASSERT_TRUE(QFile::remove(TemplatePath(name))) << name.toStdString();
}

std::string CTestProgramFolder::ReadOutput(const QString& name) const
{
    return ReadBytes(OutputPath(name));
}

QStringList CTestProgramFolder::OutputEntries() const
{
    // Hidden entries are included, and "." and ".." are left out, so any stray file or folder
    // shows up in a comparison.
    return QDir(OutputPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The sketch goes to the fixture's Sketch/ folder. The other settings keep their defaults, so a
// test that needs a preset answer or quiet mode changes the returned value.
CGenerationSettings GeneratorTest::Settings(const std::string& projectName, bool visualStudio) const
{
    CGenerationSettings settings;
    settings.m_outputFolder = m_folder.OutputFolder();
    settings.m_projectName = projectName;
    settings.m_generateVSProject = visualStudio;
    return settings;
}

CCodeGenerator GeneratorTest::Generator(const std::string& projectName, bool visualStudio)
{
    return CCodeGenerator(m_design, Settings(projectName, visualStudio), m_ui);
}

CGraphicObject& BlockOf(CDesignGraph& design, int id)
{
    // Throws instead of returning null, so a wrong id fails the current test through GoogleTest's
    // exception handling instead of dereferencing null.
    CGraphicObject* block = design.FindBlock(id);
    if (!block)
        throw std::runtime_error("no block " + std::to_string(id));
    return *block;
}

void SetValue(CGraphicObject& block, int index, double value)
{
    // at() throws on an index outside the block's parameter list.
    block.m_params.Entries().at(size_t(index)).value = value;
}

void SetText(CGraphicObject& block, int index, const std::string& text)
{
    block.m_params.Entries().at(size_t(index)).text = text;
}

int AddDisplay(CDesignGraph& design, int variant, int address)
{
    const int id = design.AddBlock(BlockType::Display, 0, 0);
    CGraphicObject& display = BlockOf(design, id);
    SetValue(display, DisplayParam::Variant, variant);
    SetValue(display, DisplayParam::Address, address);
    display.ReadDisplayType();
    return id;
}

int AddEncoder(CDesignGraph& design, int clicksPerPulse, bool pullUps)
{
    const int id = design.AddBlock(BlockType::Rotary, 0, 0);
    CGraphicObject& encoder = BlockOf(design, id);
    SetValue(encoder, RotaryParam::ClicksPerPulse, clicksPerPulse);
    SetValue(encoder, RotaryParam::PullUps, pullUps ? 1 : 0);
    return id;
}

int AddButton(CDesignGraph& design, int pin, int trigger)
{
    const int id = design.AddBlock(BlockType::Button, 0, 0);
    CGraphicObject& button = BlockOf(design, id);
    SetValue(button, ButtonParam::Pin, pin);
    SetValue(button, ButtonParam::Trigger, trigger);
    return id;
}

int AddScreen(CDesignGraph& design, const std::array<std::string, 4>& lines, int refresh)
{
    const int id = design.AddBlock(BlockType::Screen, 0, 0);
    CGraphicObject& screen = BlockOf(design, id);
    // An empty entry keeps the line the new block already had.
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty())
            screen.m_lines[i] = lines[i];
    SetValue(screen, ScreenParam::Refresh, refresh);
    return id;
}

int AddMenu(CDesignGraph& design, const std::vector<std::string>& labels, bool exitItem, const std::string& title)
{
    const int id = design.AddBlock(BlockType::Menu, 0, 0);
    CGraphicObject& menu = BlockOf(design, id);
    // The default items are removed, so the menu has exactly the given labels, in order.
    menu.m_items.clear();
    for (const std::string& label : labels)
        menu.AddMenuItem().text = label;
    SetValue(menu, MenuParam::ExitItem, exitItem ? 1 : 0);
    SetText(menu, MenuParam::Title, title);
    return id;
}

int AddCode(CDesignGraph& design, const std::string& functionName, int type)
{
    const int id = design.AddBlock(type, 0, 0);
    CGraphicObject& code = BlockOf(design, id);
    SetText(code, CodeParam::FunctionName, functionName);
    // Applies the function name to the block, as a refresh would.
    code.UpdateFromParams();
    return id;
}

void Link(CDesignGraph& design, int from, int key, int to)
{
    design.SetLink(from, to, key);
    const CGraphicObject& source = BlockOf(design, from);
    // Keys from FirstItemKey up to, but not including, Flow address menu items, and the link is
    // stored on item key - FirstItemKey; FirstItemKey itself is item 0. All other keys are read
    // back with GetLinkTarget.
    const int32_t target = key >= ConnectorKind::FirstItemKey && key < ConnectorKind::Flow
        ? source.m_items.at(size_t(key - ConnectorKind::FirstItemKey)).connector.target
        : source.GetLinkTarget(key);
    // If the design refused the link, the stored target differs from `to`, and the test fails with
    // the link's details.
    EXPECT_EQ(target, to) << "link " << from << " -> " << to << " with key " << key;
}

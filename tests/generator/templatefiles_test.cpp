/*
 * Exercises the template file helpers that move text between disk and the generator. ReadTextFile
 * returns a file's bytes up to the first NUL and fails for a missing file or a folder.
 * WriteTextFile replaces a whole file and fails, leaving the folder untouched, when a folder or a
 * missing parent is in the way. CopyLibraries copies the library's top-level files in name order
 * and stops at the first failure with one message naming the destination. ListLibrarySources and
 * EnsureTrailingSeparator are checked as pure functions over names and paths.
 */
#include "generatortest.h"

#include "generator/templatefiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace TemplateFiles;

// Hidden entries are listed too, without "." and "..", sorted by name, so whole listings can be
// compared and any stray file shows up.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(ReadTextFile, ReadsTheBytesUpToTheFirstNul)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        { "plain", "int a;\n", "int a;\n" },
        { "empty", "", "" },
        // Line ends pass through: no text-mode translation.
        { "line ends kept", "a\r\nb\rc\n", "a\r\nb\rc\n" },
        { "bytes outside ASCII kept", "caf\xE9 \x80\xFF", "caf\xE9 \x80\xFF" },
        { "NUL in the middle", std::string("#OBJECTID#\0#MENU_LIST#", 22), "#OBJECTID#" },
        { "NUL first", std::string("\0abc", 4), "" },
        { "two NULs", std::string("a\0b\0c", 5), "a" },
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, named after the case.
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        WriteBytes(path, c.bytes);
        const std::optional<std::string> text = ReadTextFile(path);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
    }
}

TEST(ReadTextFile, FailsForWhatCannotBeRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder named like a header, which cannot be read as a file.
    ASSERT_TRUE(QDir().mkdir(dir.filePath(QStringLiteral("folder.h"))));
    EXPECT_EQ(ReadTextFile(dir.filePath(QStringLiteral("missing.h"))), std::nullopt);
    EXPECT_EQ(ReadTextFile(dir.filePath(QStringLiteral("folder.h"))), std::nullopt);
}

TEST(WriteTextFile, ReplacesTheWholeFileAndLeavesNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("objectIDs.h"));
    // The old content is longer than the new text, so a write that did not truncate the file would
    // leave trailing x bytes.
    WriteBytes(path, std::string(100, 'x'));
    const std::string text = "#define ID_MENU1\t\t1\r\n\xE9\n";
    ASSERT_TRUE(WriteTextFile(text, path));
    EXPECT_EQ(ReadBytes(path), text);
    // No temporary or backup file is left beside the target.
    EXPECT_EQ(Entries(dir.path()), QStringList { QStringLiteral("objectIDs.h") });
}

TEST(WriteTextFile, FailsWithoutTouchingAFolderInTheWay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder cannot be replaced by a file, whoever runs the tests.
    const QString folder = dir.filePath(QStringLiteral("objectIDs.h"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(WriteTextFile("text", folder));
    // A path whose parent folder does not exist fails too.
    EXPECT_FALSE(WriteTextFile("text", dir.filePath(QStringLiteral("missing/objectIDs.h"))));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(Entries(dir.path()), QStringList { QStringLiteral("objectIDs.h") });
}

/// A library folder and a destination, both temporary.
class CopyLibrariesTest : public testing::Test {
protected:
    // The library holds three top-level files, a hidden file and a subfolder with an example, so
    // the copy has to choose among them.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(Library(QStringLiteral("examples"))));
        ASSERT_TRUE(QDir().mkpath(Destination()));
        WriteBytes(Library(QStringLiteral("Encoder.cpp")), "#include \"Encoder.h\"\n");
        WriteBytes(Library(QStringLiteral("Encoder.h")), "#pragma once\r\n");
        WriteBytes(Library(QStringLiteral("README")), "no extension\n");
        WriteBytes(Library(QStringLiteral(".gitignore")), "*.o\n");
        WriteBytes(Library(QStringLiteral("examples/demo.ino")), "void setup() {}\n");
    }

    QString Library(const QString& name = {}) const { return m_dir.filePath(QStringLiteral("Libraries/") + name); }
    QString Destination(const QString& name = {}) const { return m_dir.filePath(QStringLiteral("Sketch/") + name); }

    QTemporaryDir m_dir;
    CScriptedUserInterface m_ui;
};

TEST_F(CopyLibrariesTest, CopiesTopLevelFilesOnly)
{
    // The longer old README shows that the copy replaces the whole file, and mine.txt shows that
    // files not in the library stay.
    WriteBytes(Destination(QStringLiteral("README")), "an older copy that is longer than the new one\n");
    WriteBytes(Destination(QStringLiteral("mine.txt")), "left alone\n");

    EXPECT_TRUE(CopyLibraries(Library(), Destination(), m_ui));
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
    // .gitignore and the examples folder are missing from the expected list: hidden files and
    // subfolders are not copied.
    EXPECT_EQ(Entries(Destination()),
        (QStringList { QStringLiteral("Encoder.cpp"), QStringLiteral("Encoder.h"), QStringLiteral("README"),
            QStringLiteral("mine.txt") }));
    for (const char* name : { "Encoder.cpp", "Encoder.h", "README" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadBytes(Destination(QString::fromLatin1(name))), ReadBytes(Library(QString::fromLatin1(name))));
    }
    EXPECT_EQ(ReadBytes(Destination(QStringLiteral("mine.txt"))), "left alone\n");
}

TEST_F(CopyLibrariesTest, AMissingOrEmptyLibraryCopiesNothing)
{
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("Empty"))));
    for (const QString& library :
        { m_dir.filePath(QStringLiteral("Missing")), m_dir.filePath(QStringLiteral("Empty")) }) {
        SCOPED_TRACE(library.toStdString());
        // A missing or empty library counts as success with nothing to copy.
        EXPECT_TRUE(CopyLibraries(library, Destination(), m_ui));
        EXPECT_EQ(Entries(Destination()), QStringList {});
    }
    EXPECT_EQ(m_ui.m_messages, std::vector<CShownMessage> {});
}

TEST_F(CopyLibrariesTest, TheFirstFailureStopsWithTheDestinationPath)
{
    // Files go in name order: Encoder.cpp, Encoder.h, README. A folder named
    // Encoder.h in the sketch makes the second copy fail.
    ASSERT_TRUE(QDir().mkdir(Destination(QStringLiteral("Encoder.h"))));

    EXPECT_FALSE(CopyLibraries(Library(), Destination(), m_ui));
    // The message names the destination with the platform's native separators.
    const std::string target = QDir::toNativeSeparators(Destination(QStringLiteral("Encoder.h"))).toStdString();
    EXPECT_EQ(m_ui.m_messages,
        std::vector<CShownMessage> { Problem("Error\nCan't copy from the Library to destination\n" + target) });
    EXPECT_TRUE(QFileInfo(Destination(QStringLiteral("Encoder.h"))).isDir());
    // Encoder.cpp was copied before the failure and stays; README comes after it and is never
    // reached.
    EXPECT_EQ(ReadBytes(Destination(QStringLiteral("Encoder.cpp"))), "#include \"Encoder.h\"\n");
    EXPECT_FALSE(QFile::exists(Destination(QStringLiteral("README"))));
}

TEST(ListLibrarySources, SortsCppAndHeaderBaseNamesThenAddsTheGeneratedHeaders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Made in reverse order so that the listing has to sort them.
    const char* const files[] = { "trailingdot.", "notes.txt", "noext", "multi.part.name.cpp", "Zeta.h", "README",
        "Encoder.h", "Encoder.cpp", "Encoder.CPP", "Display.H", "Alpha.h", ".hidden.h", ".hidden.cpp" };
    for (const char* name : files)
        WriteBytes(dir.filePath(QString::fromLatin1(name)), "x\n");
    // A folder is skipped whatever its name looks like.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("sub.cpp/inner.h"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Folder.h"))));

    const LibrarySources lists = ListLibrarySources(dir.path());
    // .cpp matches in any case, so Encoder.cpp and Encoder.CPP both give "Encoder". The base name
    // ends at the last dot, as in multi.part.name. Hidden files, folders and other extensions are
    // left out.
    EXPECT_EQ(lists.sources, (std::vector<std::string> { "Encoder", "Encoder", "multi.part.name" }));
    EXPECT_EQ(lists.headers,
        (std::vector<std::string> { "Alpha", "Display", "Encoder", "Zeta", "objectDefs", "objectFlow", "objectIDs" }));
}

TEST(ListLibrarySources, WithoutLibraryOnlyTheGeneratedHeaders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const LibrarySources lists = ListLibrarySources(dir.filePath(QStringLiteral("Missing")));
    EXPECT_EQ(lists.sources, std::vector<std::string> {});
    // A missing library still gives the three generated headers.
    EXPECT_EQ(lists.headers, (std::vector<std::string> { "objectDefs", "objectFlow", "objectIDs" }));
}

TEST(EnsureTrailingSeparator, AppendsOneSeparatorWhenMissing)
{
    struct Case {
        std::string folder;
        std::string expected;
    };
    const Case cases[] = {
        { "/home/maker/Sketches/Clock", "/home/maker/Sketches/Clock/" },
        { "/home/maker/Sketches/Clock/", "/home/maker/Sketches/Clock/" },
        { "Clock", "Clock/" },
        { "/", "/" },
        { "", "/" },
        { "/caf\xE9", "/caf\xE9/" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(EnsureTrailingSeparator(c.folder), c.expected);
    }
}

} // namespace

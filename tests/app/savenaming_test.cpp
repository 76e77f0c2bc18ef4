/*
 * Tests three path helpers on tables of cases. InitialName gives the file name without folder and
 * last extension, or the title cut at its first space, '#' or ';' when there is no path.
 * ForceProjectExtension swaps a file's last extension for .mlproj. FolderOf returns what lies
 * before the last separator. Each parameterized suite runs its test once per row of its Values
 * table, read through GetParam.
 */
#include "app/savenaming.h"

#include <gtest/gtest.h>

namespace {

// One row: the path and title given to InitialName, its replace flag and the name expected back.
struct InitialNameCase {
    const char* pathName;
    const char* title;
    bool replace;
    const char* expected;
};

class SaveInitialName : public ::testing::TestWithParam<InitialNameCase> {};

TEST_P(SaveInitialName, IsTheFileNameWithoutFolderAndExtension)
{
    const InitialNameCase& c = GetParam();
    EXPECT_EQ(SaveNaming::InitialName(QString::fromUtf8(c.pathName), QString::fromUtf8(c.title), c.replace),
        QString::fromUtf8(c.expected));
}

// With no path, "My Project" gives "My" and "Lamp#2" gives "Lamp". A false replace gives an empty
// name. With a path the title plays no part: "C:\work\Clock.v2.mlproj" gives "Clock.v2", so only
// the last extension goes and either separator ends the folder.
INSTANTIATE_TEST_SUITE_P(Cases, SaveInitialName,
    ::testing::Values(InitialNameCase{ "", "Untitled", true, "Untitled" },
        InitialNameCase{ "", "My Project", true, "My" }, InitialNameCase{ "", "Lamp#2", true, "Lamp" },
        InitialNameCase{ "", "a;b", true, "a" }, InitialNameCase{ "", "Untitled", false, "" },
        InitialNameCase{ "/home/maker/Clock.mlproj", "Clock.mlproj", true, "Clock" },
        InitialNameCase{ "C:\\work\\Clock.v2.mlproj", "x", true, "Clock.v2" }));

struct ExtensionCase {
    const char* chosen;
    const char* expected;
};

class SaveExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(SaveExtension, BecomesMlprojExceptForFlowNames)
{
    EXPECT_EQ(SaveNaming::ForceProjectExtension(QString::fromUtf8(GetParam().chosen)),
        QString::fromUtf8(GetParam().expected));
}

// ".txt" becomes ".mlproj" and "a.b.c" becomes "a.b.mlproj". Names ending in ".flow", in any
// letter case, are kept. "workflow" and "Clock", which have no dot, are kept as they are.
INSTANTIATE_TEST_SUITE_P(Cases, SaveExtension,
    ::testing::Values(ExtensionCase{ "/p/Clock.txt", "/p/Clock.mlproj" },
        ExtensionCase{ "/p/Clock.mlproj", "/p/Clock.mlproj" }, ExtensionCase{ "/p/data.flow", "/p/data.flow" },
        ExtensionCase{ "/p/DATA.FLOW", "/p/DATA.FLOW" }, ExtensionCase{ "/p/workflow", "/p/workflow" },
        ExtensionCase{ "/p/a.b.c", "/p/a.b.mlproj" }, ExtensionCase{ "/p/Clock", "/p/Clock" },
        // A dot in a folder name is not the file's extension.
        ExtensionCase{ "/my.projects/Clock", "/my.projects/Clock" },
        ExtensionCase{ "C:\\my.projects\\Clock", "C:\\my.projects\\Clock" }));

TEST(SaveFolder, IsThePartBeforeTheLastSeparator)
{
    EXPECT_EQ(SaveNaming::FolderOf(QStringLiteral("/p/q/Clock.mlproj")), QStringLiteral("/p/q"));
    EXPECT_EQ(SaveNaming::FolderOf(QStringLiteral("C:\\p\\Clock.mlproj")), QStringLiteral("C:\\p"));
    // A bare file name has no separator and yields a null QString, not ".".
    EXPECT_EQ(SaveNaming::FolderOf(QStringLiteral("Clock.mlproj")), QString());
}

} // namespace

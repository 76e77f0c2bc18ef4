#include "platform/programfolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct LayoutCase {
    const char* name;
    std::vector<const char*> folders; ///< made below a scratch root
    const char* program; ///< the executable's folder, from the root
    const char* data; ///< where DataFolder() should point
    const char* manual; ///< where ManualFolder() should point
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramFolderLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    void TearDown() override { SetProgramFolder(QString()); }
};

TEST_P(ProgramFolderLayout, DataAndManualAreFoundWhereThisLayoutPutsThem)
{
    const LayoutCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    for (const char* folder : c.folders)
        ASSERT_TRUE(QDir(root.path()).mkpath(QString::fromLatin1(folder)));
    SetProgramFolder(root.filePath(QString::fromLatin1(c.program)));

    // Clean paths: they are shown to the user and stored in settings.
    EXPECT_EQ(DataFolder(), root.filePath(QString::fromLatin1(c.data)));
    EXPECT_EQ(ManualFolder(), root.filePath(QString::fromLatin1(c.manual)));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ProgramFolderLayout,
    ::testing::Values(
        LayoutCase{ "BuildTree", { "build/bin/Templates", "build/bin/Libraries" }, "build/bin", "build/bin", "build/bin" },
        LayoutCase{ "PrefixInstall", { "usr/bin", "usr/share/menuloom/Templates", "usr/share/doc/menuloom" }, "usr/bin",
            "usr/share/menuloom", "usr/share/doc/menuloom" },
        // A folder install that happens to sit in a bin/ beside some share/ keeps its own data.
        LayoutCase{ "DataBesideWins", { "opt/bin/Templates", "opt/share/menuloom/Templates" }, "opt/bin", "opt/bin",
            "opt/bin" },
        LayoutCase{ "NoDataAnywhere", { "opt/menuloom" }, "opt/menuloom", "opt/menuloom", "opt/menuloom" }),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

} // namespace

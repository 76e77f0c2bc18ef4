/*
 * Starts mlgen --help, waits up to a minute, and checks that it exits 0 and names the dump and
 * build subcommands with their arguments.
 */
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

TEST(MlgenHelp, DescribesEverySubcommand)
{
    QProcess process;
    process.start(QStringLiteral(MLGEN_PATH), { QStringLiteral("--help") });
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    const std::string help = process.readAllStandardOutput().toStdString();
    for (const char* command : { "dump PROJECT.mlproj", "build DESIGN.json OUT.mlproj" })
        EXPECT_NE(help.find(command), std::string::npos) << command;
}

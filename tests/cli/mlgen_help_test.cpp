#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

std::string RunAndRead(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer {};
    size_t count = 0;
    while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), count);
    status = pclose(pipe);
    return output;
}

} // namespace

TEST(MlgenHelp, DescribesEverySubcommand)
{
    int status = 0;
    const std::string help = RunAndRead(std::string(MLGEN_PATH) + " --help", status);
    EXPECT_EQ(status, 0);
    for (const char* command : { "dump PROJECT.mlproj", "build DESIGN.json OUT.mlproj" })
        EXPECT_NE(help.find(command), std::string::npos) << command;
}

#pragma once

#include <QStringList>

/// Exit codes of mlgen.
namespace ExitCode {
constexpr int Ok = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;
} // namespace ExitCode

/// Each subcommand gets the arguments after its name.
int RunDump(const QStringList& args);
int RunBuild(const QStringList& args);
int RunRender(const QStringList& args);
int RunGenerate(const QStringList& args);
int RunCheck(const QStringList& args);
int RunUpload(const QStringList& args);

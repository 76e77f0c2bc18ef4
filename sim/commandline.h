#pragma once

#include <ostream>
#include <string>
#include <vector>

/// Exit codes of mlsim.
inline constexpr int kExitPassed = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitError = 2;

/// The help text, with where mlsim looks for the sketch's objectDefs.h.
std::string MlsimUsage();

/// Runs mlsim with its arguments (without the program name): loads the
/// firmware, wires the board and runs the script. Returns kExitPassed when
/// every step passed, kExitFailed when an expect failed or the program
/// stopped, kExitError when something kept it from running (said on err).
int RunMlsim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

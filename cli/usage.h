#pragma once

/// The text of mlgen --help.
extern const char* const kUsageText;

/// Prints a usage error and the hint to --help; returns the usage exit code.
int UsageError(const char* message);

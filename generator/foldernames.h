#pragma once

#include <string_view>

/// Whether text can name one folder on every system the sketch may be
/// opened on: not empty, no leading or trailing space, tab or dot, and none
/// of the characters " * / : < > ? \ |.
bool IsValidFolderName(std::string_view name);

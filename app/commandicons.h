#pragma once

#include <QIcon>

/// The toolbar picture of a command, drawn in code so every size stays
/// crisp and the set matches the dark bars; a null icon for commands
/// without one.
QIcon CommandIcon(int id);

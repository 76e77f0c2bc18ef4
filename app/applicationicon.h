#pragma once

#include <QIcon>

/// The program's icon in every size it ships, from the program's own
/// resources: the same pictures the desktop shows for its menu entry.
QIcon ApplicationIcon();

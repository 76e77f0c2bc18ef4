#pragma once

#include <QString>

/// The status-bar prompt and the tooltip of a command; both empty for
/// commands that have none.
struct CommandTexts {
    QString prompt;
    QString tooltip;
};

CommandTexts TextsOfCommand(int id);

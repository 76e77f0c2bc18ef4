/*
 * Builds one problem message from a heading and one "- " line per warning, dropping the last line
 * end.
 */
#include "generator/userinterface.h"

void IUserInterface::ShowWarnings(const std::string& heading, const std::vector<std::string>& warnings)
{
    std::string text = heading + "\n";
    for (const std::string& warning : warnings)
        text += "- " + warning + "\n";
    text.pop_back();
    ShowMessage(MessageKind::Problem, text);
}

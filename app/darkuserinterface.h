#pragma once

#include "generator/userinterface.h"

/// Answers the generator and the folder checks in the designer: every
/// message and question is a modal dark message box.
class CDarkUserInterface : public IUserInterface {
public:
    /// Information gets the information icon, problems the exclamation mark.
    void ShowMessage(MessageKind kind, const std::string& text) override;
    /// A Yes/No box with the question icon.
    bool AskYesNo(const std::string& text) override;
    /// Update (the default button), Replace and Cancel; Escape cancels.
    ExistingSketch AskExistingSketch(const std::string& text) override;
    /// One box: the heading, then a line per warning. A long list is cut
    /// short with a count of the rest, so the box stays on the screen.
    void ShowWarnings(const std::string& heading, const std::vector<std::string>& warnings) override;
};

#pragma once

#include "generator/userinterface.h"

/// Answers the generator on the standard streams: good news on standard
/// output, problems and warnings on standard error, and the question about
/// an existing sketch from the --update and --overwrite options.
class CStreamUserInterface : public IUserInterface {
public:
    explicit CStreamUserInterface(ExistingSketch existing = ExistingSketch::Cancel)
        : m_existing(existing)
    {
    }

    void ShowMessage(MessageKind kind, const std::string& text) override;
    /// Asked only where an option has answered in advance; printed and
    /// answered No.
    bool AskYesNo(const std::string& text) override;
    /// Without --update or --overwrite the question is printed and the run
    /// cancelled.
    ExistingSketch AskExistingSketch(const std::string& text) override;
    void ShowWarnings(const std::string& heading, const std::vector<std::string>& warnings) override;

private:
    ExistingSketch m_existing;
};

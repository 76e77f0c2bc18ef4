#pragma once

#include "generator/userinterface.h"

/// Answers the generator on the standard streams: good news on standard
/// output, problems on standard error, and the question about an existing
/// sketch from the --overwrite option.
class CStreamUserInterface : public IUserInterface {
public:
    explicit CStreamUserInterface(bool overwrite = false)
        : m_overwrite(overwrite)
    {
    }

    void ShowMessage(MessageKind kind, const std::string& text) override;
    /// Without --overwrite the question is printed and answered No.
    bool AskYesNo(const std::string& text) override;

private:
    bool m_overwrite;
};

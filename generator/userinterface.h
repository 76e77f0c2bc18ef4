#pragma once

#include <string>

/// How the generator talks to the user. The designer answers with dark
/// message boxes, mlgen with its standard streams, tests with scripted
/// answers. Texts are Windows-1252 bytes; a first line ending in "\n" is the
/// message's heading.
class IUserInterface {
public:
    enum class MessageKind {
        /// The run went well ("Done").
        Information,
        /// Something is missing or failed.
        Problem,
    };

    virtual ~IUserInterface() = default;
    /// A message the user acknowledges with OK.
    virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
    /// A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A body the maker edited in the sketch that the design does not hold yet:
/// a code function's, or with block id 0 the sketch declarations. A
/// generation run returns them (CGenerationReport::takenCode); the designer
/// puts them into the design as one step of its history.
struct CSketchCode {
    int32_t blockId = 0;
    /// The function's name, for messages; empty for the declarations.
    std::string name;
    /// As m_code holds code: CR LF line ends, without the line ends the
    /// template puts around a body.
    std::string code;
};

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

    /// What to do with a sketch that is already in the output folder.
    enum class ExistingSketch {
        /// Rewrite only the generated section; keep the maker's code.
        Update,
        /// Write the sketch anew.
        Replace,
        Cancel,
    };

    virtual ~IUserInterface() = default;
    /// A message the user acknowledges with OK.
    virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
    /// A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    /// The question about an existing sketch; Update is the answer to
    /// suggest.
    virtual ExistingSketch AskExistingSketch(const std::string& text) = 0;
    /// Things the user should check after a run that still went through,
    /// one sentence each. Shown as one problem message unless answered
    /// otherwise.
    virtual void ShowWarnings(const std::string& heading, const std::vector<std::string>& warnings);
};

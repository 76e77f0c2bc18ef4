#pragma once

#include "generator/sketchlayout.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Composes the generated section of a sketch: the start marker with the
/// template's introduction, then each piece after its marker line, then the
/// end marker. Checksums are taken as ReadSketchLayout will find the pieces
/// again, so an untouched sketch reads back as unchanged. Each marker also
/// records the piece after it and the line beside it, so that an update
/// notices a marker deleted, doubled or moved (FindMarkerDamage); the
/// section is therefore composed at the end.
class CSectionWriter {
public:
    /// The template's text between the two markers.
    explicit CSectionWriter(std::string_view introduction);

    /// designChecksum: of the design's declarations, when the sketch keeps
    /// others; empty when what is written is the design's.
    void AddDeclarations(std::string_view declarations, const std::string& designChecksum = {});
    /// A filled screen template.
    void AddScreen(const std::string& textId, std::string_view fragment);
    /// A filled code template holding `body`; designChecksum as for the
    /// declarations.
    void AddCode(const std::string& name, int32_t blockId, std::string_view fragment, std::string_view body,
        const std::string& designChecksum = {});

    /// The section, end marker included.
    std::string Finish();

private:
    struct CPiece {
        CSketchUnit unit;
        /// The blank lines a fragment starts with, written above the
        /// marker line, so that it sits right above the text it names.
        std::string leadingBlankLines;
        std::string content;
    };
    /// Adds a piece whose fragment may start with blank lines.
    void AddPiece(CSketchUnit unit, std::string_view fragment);
    static void StartLine(std::string& text);

    CSketchUnit m_intro;
    std::string m_startLineRest;
    std::string m_introContent;
    std::vector<CPiece> m_pieces;
};

/// A function's text cut at its body's braces: head ends with the opening
/// brace, tail starts with the closing one.
struct CFunctionParts {
    std::string_view head;
    std::string_view body;
    std::string_view tail;
};
/// None when the function has no complete body.
bool SplitFunction(std::string_view function, CFunctionParts& parts);
/// The checksum of a function's text outside its body.
std::string FunctionTextChecksum(const CFunctionParts& parts);

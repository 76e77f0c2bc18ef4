// Reading a sketch back: its generated section, the pieces the marker lines
// name, and the body of a function the maker may have edited.
#include "generator/codebody.h"
#include "generator/sectionwriter.h"
#include "generator/sketchchecksum.h"
#include "generator/sketchlayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

/// The body FindFunctionBody finds, or "<none>".
std::string Body(std::string_view text)
{
    // open and close are the offsets of the body's opening and closing braces.
    const std::optional<CBodySpan> span = FindFunctionBody(text);
    if (!span)
        return "<none>";
    // Cuts out the text strictly between the braces. For "void f() {}", open is 9 and close is 10,
    // so the length is 0 and the body is "".
    return std::string(text.substr(span->open + 1, span->close - span->open - 1));
}

TEST(FunctionBody, BracesInCommentsAndLiteralsDoNotCount)
{
    struct Case {
        const char* name;
        const char* function;
        const char* body;
    };
    // The first brace outside a comment or literal opens the body, and its match closes it. Braces
    // inside comments, strings, character literals and raw strings with delimiters are skipped. In
    // VAR"}" the R ends a name, so it is an ordinary string. An unmatched or missing brace gives
    // no body.
    const Case cases[] = {
        { "plain", "void f() {\n\tx++;\n}\n", "\n\tx++;\n" },
        { "nested blocks", "void f() { if (a) { b(); } }", " if (a) { b(); } " },
        { "comment above", "// f() { sets it\nvoid f() {}", "" },
        { "line comment inside", "void f() {\n\t// }\n}", "\n\t// }\n" },
        { "block comment", "void f() { /* } { */ }", " /* } { */ " },
        { "string", "void f() { puts(\"}\\\"}\"); }", " puts(\"}\\\"}\"); " },
        { "character", "void f() { c = '}'; d = '\\''; }", " c = '}'; d = '\\''; " },
        { "raw string", "void f() { s = R\"x(})\")x\"; }", " s = R\"x(})\")x\"; " },
        { "prefixed raw string", "void f() { s = u8R\"(})\"; }", " s = u8R\"(})\"; " },
        { "an R that ends a name", "void f() { s = VAR\"}\"; }", " s = VAR\"}\"; " },
        { "no brace", "void f();", "<none>" },
        { "never closed", "void f() {\n\tif (a) {\n}", "<none>" },
        { "brace only in a comment", "// {\nvoid f();", "<none>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Body(c.function), c.body);
    }
}

TEST(SketchChecksums, IgnoreWhatEditorsChangeOnTheirOwn)
{
    using namespace SketchChecksum;
    // Bodies: line-end style and the line ends around the body.
    EXPECT_EQ(OfBody("\r\n\tx++;\r\n\ty--;\r\n"), OfBody("\tx++;\n\ty--;"));
    EXPECT_NE(OfBody("\tx++;"), OfBody("\tx += 1;"));
    // It does not ignore indentation inside the body.
    EXPECT_NE(OfBody("\tx++;"), OfBody("  x++;")) << "indentation inside a body is the maker's";
    EXPECT_EQ(NormalizedBody("\n\n\tx++;\r\n\r\n"), "\tx++;");
    EXPECT_EQ(NormalizedBody("\r\n"), "");
    // Generated text: any white space.
    EXPECT_EQ(OfText("void f()\r\n{\r\n}\r\n"), OfText("void f() {}"));
    EXPECT_NE(OfText("void f() {}"), OfText("void g() {}"));
    // Every checksum is 8 characters long, even for empty input.
    EXPECT_EQ(OfBody("").size(), 8u);
}

TEST(SketchLayout, FindsTheSectionAndItsPieces)
{
    // Marker lines use CRLF here. Markers count only at the start of a line and only as whole
    // words, so the two //ML_CODE look-alikes stay in the screen's content.
    const std::string sketch = "#include <Wire.h>\r\n"
                               "//ML_GENERATED_CODE_START text=0000000a\r\n"
                               "// intro\r\n"
                               "//ML_DECLARATIONS body=0000000b\r\n"
                               "int g;\r\n"
                               "//ML_SCREEN ID_MAIN text=0000000c\r\n"
                               "void ID_MAIN_Display() {}\r\n"
                               "// not a marker: //ML_CODE x\r\n"
                               "//ML_CODEX is no marker either\r\n"
                               "//ML_CODE readTemp id=12 body=0000000d design=0000000e text=0000000f\r\n"
                               "void readTemp() {}\r\n"
                               "//ML_GENERATED_CODE_END\r\n"
                               "void loop() {}\r\n";
    const CSketchLayout layout = ReadSketchLayout(sketch);
    ASSERT_TRUE(layout.Found());
    EXPECT_TRUE(layout.HasChecksums());
    EXPECT_EQ(layout.before, "#include <Wire.h>\r\n");
    // The line end after the end marker goes to after, while before keeps the line end ahead of
    // the start marker.
    EXPECT_EQ(layout.after, "\r\nvoid loop() {}\r\n");
    // The pieces are intro, declarations, screen and code, in sketch order.
    ASSERT_EQ(layout.units.size(), 4u);

    using Kind = CSketchUnit::Kind;
    EXPECT_EQ(layout.units[0].kind, Kind::Intro);
    EXPECT_EQ(layout.units[0].textChecksum, "0000000a");
    EXPECT_EQ(layout.units[0].content, "// intro\r\n");
    EXPECT_EQ(layout.units[1].kind, Kind::Declarations);
    EXPECT_EQ(layout.units[1].bodyChecksum, "0000000b");
    EXPECT_EQ(layout.units[1].content, "int g;\r\n");
    EXPECT_EQ(layout.units[2].kind, Kind::Screen);
    EXPECT_EQ(layout.units[2].name, "ID_MAIN");
    EXPECT_EQ(layout.units[2].content,
        "void ID_MAIN_Display() {}\r\n// not a marker: //ML_CODE x\r\n//ML_CODEX is no marker either\r\n");
    const CSketchUnit& code = layout.units[3];
    EXPECT_EQ(code.kind, Kind::Code);
    EXPECT_EQ(code.name, "readTemp");
    EXPECT_EQ(code.blockId, 12);
    EXPECT_EQ(code.bodyChecksum, "0000000d");
    // DesignBase reads the marker's design= value, which is separate from its body= value.
    EXPECT_EQ(code.DesignBase(), "0000000e");
    EXPECT_EQ(code.textChecksum, "0000000f");
    EXPECT_EQ(code.content, "void readTemp() {}\r\n");
}

TEST(SketchLayout, NamesTheMarkerItCannotFind)
{
    struct Case {
        const char* sketch;
        std::string_view missing;
    };
    // The start marker is reported missing when it is absent or comes only after an end marker.
    // Otherwise the end marker is reported when none follows the start.
    const Case cases[] = {
        { "void setup() {}", SketchMarkers::kStart },
        { "//ML_GENERATED_CODE_END\n", SketchMarkers::kStart },
        { "//ML_GENERATED_CODE_START\nvoid f() {}\n", SketchMarkers::kEnd },
        { "//ML_GENERATED_CODE_END\n//ML_GENERATED_CODE_START\n", SketchMarkers::kEnd },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sketch);
        const CSketchLayout layout = ReadSketchLayout(c.sketch);
        EXPECT_FALSE(layout.Found());
        EXPECT_EQ(layout.missingMarker, c.missing);
    }
    // Bare markers, as sketches had them before checksums.
    const CSketchLayout bare = ReadSketchLayout("//ML_GENERATED_CODE_START\nvoid f() {}\n//ML_GENERATED_CODE_END");
    EXPECT_TRUE(bare.Found());
    EXPECT_FALSE(bare.HasChecksums());
}

TEST(SectionWriter, WritesWhatTheReaderFindsUnchanged)
{
    // Fragments as templates make them: blank lines first, any line ends.
    CSectionWriter writer("\r\n// intro\r\n");
    writer.AddDeclarations("#include <Servo.h>");
    writer.AddScreen("ID_MAIN", "\r\n// Screen\r\nvoid ID_MAIN_Display()\r\n{\r\n}\r\n");
    // The design base checksum is taken from a different body. The marker's design= value must
    // then record it apart from body=.
    writer.AddCode("readTemp", 7, "\n\n// Called by: ID_MAIN (SEL)\nvoid readTemp()\n{\n\tt = read();\n}\n",
        "\tt = read();", SketchChecksum::OfBody("\tt = 0;"));
    const std::string section = writer.Finish();

    const CSketchLayout layout = ReadSketchLayout(section);
    ASSERT_TRUE(layout.Found());
    ASSERT_EQ(layout.units.size(), 4u);
    // Round trip: each checksum the writer put in a marker equals the checksum recomputed from the
    // content the reader returns.
    EXPECT_EQ(SketchChecksum::OfText(layout.units[0].content), layout.units[0].textChecksum);
    EXPECT_EQ(SketchChecksum::OfBody(layout.units[1].content), layout.units[1].bodyChecksum);
    EXPECT_EQ(SketchChecksum::OfText(layout.units[2].content), layout.units[2].textChecksum);
    const CSketchUnit& code = layout.units[3];
    CFunctionParts parts;
    // A code piece is checked on its parts: body= covers only the function body, and text= is
    // computed with FunctionTextChecksum.
    ASSERT_TRUE(SplitFunction(code.content, parts));
    EXPECT_EQ(SketchChecksum::OfBody(parts.body), code.bodyChecksum);
    EXPECT_EQ(FunctionTextChecksum(parts), code.textChecksum);
    EXPECT_EQ(code.DesignBase(), SketchChecksum::OfBody("\tt = 0;")) << "the sketch keeps a body the design lacks";
    EXPECT_EQ(code.blockId, 7);

    // Each marker sits right above what it names.
    EXPECT_NE(section.find("\r\n//ML_DECLARATIONS body="), std::string::npos) << section;
    // A fragment's leading blank lines stay above the next marker, so each marker sits directly on
    // top of its code.
    EXPECT_NE(section.find("#include <Servo.h>\r\n\r\n//ML_SCREEN ID_MAIN text="), std::string::npos) << section;
    // The code fragment's own "\n\n" stays above its marker, even though the rest of the section
    // uses CRLF.
    EXPECT_NE(section.find("}\r\n\n\n//ML_CODE readTemp id=7 body="), std::string::npos) << section;
    // The end marker's above= is OfText of the closing brace on the line just above it.
    const std::string end = "}\n//ML_GENERATED_CODE_END above=" + SketchChecksum::OfText("}");
    EXPECT_EQ(section.substr(section.size() - end.size()), end);
}

} // namespace

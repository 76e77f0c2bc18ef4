// A compiler error's line in the generated sketch leads back to the code
// block, or the declarations, the maker wrote it in.
#include "generator/sketchlinemap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// As the generator lays out a sketch, CR LF and all.
const std::string kSketch = "#include \"MLNavigation.h\"\r\n"        // 1
                            "//ML_GENERATED_CODE_START text=1\r\n"   // 2
                            "// Generated from the design.\r\n"      // 3
                            "//ML_DECLARATIONS body=2\r\n"           // 4
                            "float setpoint = 20.5f;\r\n"            // 5
                            "int broken\r\n"                         // 6
                            "//ML_SCREEN ID_ROOM text=3\r\n"         // 7
                            "void ID_ROOM_Display()\r\n"             // 8
                            "{\r\n"                                  // 9
                            "}\r\n"                                  // 10
                            "//ML_CODE raiseSetpoint id=7 body=4\r\n" // 11
                            "// Called by: ID_SETPOINT (NEXT), \r\n" // 12
                            "void raiseSetpoint()\r\n"               // 13
                            "{\r\n"                                  // 14
                            "\tif (setpoint < 30.0f)\r\n"            // 15
                            "\t\tsetpoint += 0.5f\r\n"               // 16
                            "}\r\n"                                  // 17
                            "//ML_GENERATED_CODE_END\r\n"            // 18
                            "void loop() {}\r\n";                    // 19

TEST(CodeLineOfSketch, LeadsBackToTheBlockAndItsLine)
{
    struct Case {
        int sketchLine;
        std::optional<CSketchCodeLine> expected;
    };
    const Case cases[] = {
        { 1, std::nullopt }, // the maker's own part, outside the section
        { 3, std::nullopt }, // the section's introduction
        { 4, std::nullopt }, // a marker line
        { 5, CSketchCodeLine { 0, 1 } },
        { 6, CSketchCodeLine { 0, 2 } },
        { 9, std::nullopt }, // a screen's function
        { 11, std::nullopt },
        { 13, CSketchCodeLine { 7, 1 } }, // the signature counts as the body's start
        { 15, CSketchCodeLine { 7, 1 } },
        { 16, CSketchCodeLine { 7, 2 } },
        { 17, CSketchCodeLine { 7, 3 } }, // the closing brace: past the body's end
        { 18, std::nullopt },
        { 19, std::nullopt },
        { 0, std::nullopt },
        { 99, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sketch line " + std::to_string(c.sketchLine));
        const std::optional<CSketchCodeLine> found = CodeLineOfSketch(kSketch, c.sketchLine);
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            EXPECT_EQ(found->blockId, c.expected->blockId);
            EXPECT_EQ(found->line, c.expected->line);
        }
    }
}

} // namespace

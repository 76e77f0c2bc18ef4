// Makers keep what several code blocks share (variables, helpers) in the
// design's sketch declarations. They must compile as part of the sketch,
// whatever the order of the blocks.
#include "sketchbuild.h"

#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/projectfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(UserCode, DeclarationsCompileWithTheGeneratedCode)
{
    if (!SketchBuild::ToolsAvailable())
        GTEST_SKIP() << "arduino-builder is not installed";
    // The code block comes before the screen that calls it, and uses a
    // helper from the declarations.
    const char* design = R"({"sketchDeclarations": "static unsigned g_presses = 0;\r\nvoid bumpPresses()\r\n{\r\n\t++g_presses;\r\n}",
        "blocks":[
        {"type":1}, {"type":3},
        {"type":8, "params":[{},{},{},{"text":"countPress"},{}], "code":"\tbumpPresses();", "links":{"FLOW":4}},
        {"type":5, "lines":["Presses"], "links":{"SEL":3}}]})";
    CProjectSettings settings;
    CDesignGraph graph;
    ASSERT_EQ(DesignFromJson(design, settings, graph), "");
    QTemporaryDir dir;
    const SketchBuild::Generated sketch = SketchBuild::Generate(graph, dir.path(), "Counter");
    ASSERT_TRUE(sketch.ok) << sketch.messages;

    const SketchBuild::Built built
        = SketchBuild::Build(sketch.folder, SketchBuild::kUno, dir.filePath(QStringLiteral("build")));
    EXPECT_TRUE(built.ok) << built.output;
    EXPECT_EQ(built.sketchWarnings, "");
}

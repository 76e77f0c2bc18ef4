// Makers add their own code between the generated markers of the sketch:
// shared variables and helpers that the code blocks use. It must compile
// as part of the sketch, whatever the order of the blocks.
#include "sketchbuild.h"

#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/projectfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(UserCode, BetweenTheMarkersCompilesWithTheGeneratedCode)
{
    if (!SketchBuild::ToolsAvailable())
        GTEST_SKIP() << "arduino-builder is not installed";
    // The code block comes before the screen that calls it, and uses a
    // helper the maker writes into the sketch.
    const char* design = R"({"blocks":[
        {"type":1}, {"type":3},
        {"type":8, "params":[{},{},{},{"text":"countPress"},{}], "code":"\tbumpPresses();", "links":{"FLOW":4}},
        {"type":5, "lines":["Presses"], "links":{"SEL":3}}]})";
    CProjectSettings settings;
    CDesignGraph graph;
    ASSERT_EQ(DesignFromJson(design, settings, graph), "");
    QTemporaryDir dir;
    const SketchBuild::Generated sketch = SketchBuild::Generate(graph, dir.path(), "Counter");
    ASSERT_TRUE(sketch.ok) << sketch.messages;

    QFile ino(sketch.folder + QStringLiteral("/Counter.ino"));
    ASSERT_TRUE(ino.open(QIODevice::ReadOnly));
    QByteArray text = ino.readAll();
    ino.close();
    const QByteArray marker = "//ML_GENERATED_CODE_START\r\n";
    const qsizetype at = text.indexOf(marker);
    ASSERT_GE(at, 0);
    text.insert(at + marker.size(), "static unsigned g_presses = 0;\r\nvoid bumpPresses()\r\n{\r\n\t++g_presses;\r\n}\r\n");
    ASSERT_TRUE(ino.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ino.write(text);
    ino.close();

    const SketchBuild::Built built
        = SketchBuild::Build(sketch.folder, SketchBuild::kUno, dir.filePath(QStringLiteral("build")));
    EXPECT_TRUE(built.ok) << built.output;
    EXPECT_EQ(built.sketchWarnings, "");
}

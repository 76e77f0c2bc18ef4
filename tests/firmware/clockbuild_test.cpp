/*
 * Loads the clock fixture design from JSON, generates an Arduino sketch from it into a temporary
 * folder and builds it for the Uno, expecting success, no warnings from the sketch, nonzero flash
 * use and an ELF on disk.
 */
#include "sketchbuild.h"

#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/projectfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FirmwareBuild, ClockFixtureBuildsForTheUnoWithoutWarnings)
{
    if (!SketchBuild::ToolsAvailable())
        GTEST_SKIP() << "arduino-builder is not installed";
    QFile json(QStringLiteral(MENULOOM_FIXTURES "/clock.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    CProjectSettings settings;
    CDesignGraph design;
    // DesignFromJson reports failure as a message, so an empty string means the design loaded.
    ASSERT_EQ(DesignFromJson(json.readAll().toStdString(), settings, design), "");
    // The sketch and its build output both sit under this folder, which goes away when the test
    // ends.
    QTemporaryDir dir;
    const SketchBuild::Generated sketch = SketchBuild::Generate(design, dir.path(), "Clock");
    ASSERT_TRUE(sketch.ok) << sketch.messages;
    const SketchBuild::Built built
        = SketchBuild::Build(sketch.folder, SketchBuild::kUno, dir.filePath(QStringLiteral("build")));
    EXPECT_TRUE(built.ok) << built.output;
    EXPECT_EQ(built.sketchWarnings, "");
    EXPECT_GT(built.flashBytes, 0);
    EXPECT_TRUE(QFile::exists(built.elf));
}

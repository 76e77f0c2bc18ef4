/*
 * Runs mlgen render on projects made by mlgen build and checks the PNG it writes, pixel by pixel.
 * MlgenRender builds the clock fixture in SetUp. Render renders it, deleting the old PNG first so
 * a stale picture cannot pass. Pixels are compared as hex strings so a failure prints readable
 * colours. Other tests cover exit 1 for read, selection and write failures, exit 2 for usage
 * errors, and the canvas size limits.
 */
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "processrun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

RunResult Mlgen(const QStringList& arguments)
{
    return RunProgram(QStringLiteral(MLGEN_PATH), arguments);
}

QString Fixture(const char* name)
{
    return QStringLiteral(MENULOOM_FIXTURES "/") + QString::fromLatin1(name);
}

std::string Hex(QRgb colour)
{
    char text[16];
    // Masks off alpha and prints six uppercase hex digits, so qRgb(37, 37, 38) gives #252526.
    std::snprintf(text, sizeof text, "#%06X", unsigned(colour & 0xFFFFFF));
    return text;
}

std::string PixelHex(const QImage& image, int x, int y)
{
    return Hex(image.pixel(x, y));
}

const QRgb kBackground = qRgb(37, 37, 38);
// The halo and its brighter outline are the two colours that selection adds over the canvas
// colour.
const QRgb kHalo = qRgb(240, 130, 0);
const QRgb kHaloOutline = qRgb(255, 190, 80);

/// The clock fixture built into a project file once per test.
class MlgenRender : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_project = m_dir.filePath(QStringLiteral("clock.mlproj"));
        const RunResult build = Mlgen({ QStringLiteral("build"), Fixture("clock.json"), m_project });
        ASSERT_EQ(build.exitCode, 0) << build.err;
    }

    QString Out(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    /// Renders with the extra arguments and reads the picture back.
    QImage Render(const QStringList& extra = {})
    {
        const QString png = Out("canvas.png");
        QFile::remove(png);
        const RunResult run = Mlgen(QStringList { QStringLiteral("render"), m_project, png } + extra);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        QImage image;
        EXPECT_TRUE(image.load(png)) << "no PNG written";
        return image;
    }

    QTemporaryDir m_dir;
    QString m_project;
};

// The start-up block of the clock fixture: id 1 at (0.05, 0.05) of the
// 1920 x 1080 canvas, 100 x 50 pixels, margin 6; the first menu is id 2.
constexpr int kStartId = 1;
// 96 = 0.05 x 1920 and 54 = 0.05 x 1080; right and bottom add the 100 x 50 size, giving 196 and
// 104.
constexpr int kStartLeft = 96;
constexpr int kStartTop = 54;
constexpr int kStartRight = 196;
constexpr int kStartBottom = 104;
constexpr int kMenuId = 2;

TEST_F(MlgenRender, WritesTheWholeCanvasAsPng)
{
    const QImage image = Render();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1920);
    EXPECT_EQ(image.height(), 1080);
    // The corners away from the blocks show the canvas colour.
    for (const auto& [x, y] : { std::pair { 1919, 1079 }, { 1919, 0 }, { 0, 1079 }, { 1500, 900 } })
        EXPECT_EQ(PixelHex(image, x, y), Hex(kBackground)) << x << ", " << y;
    // Something was drawn where the start-up block is.
    EXPECT_NE(PixelHex(image, kStartLeft + 2, kStartTop + 30), PixelHex(image, 1919, 1079));
}

TEST_F(MlgenRender, SelectingOneBlockDrawsItsHalo)
{
    const QImage plain = Render();
    const QImage selected = Render({ QStringLiteral("--select"), QString::number(kStartId) });
    // The block's middle row, (54 + 104) / 2 = 79, away from its corners.
    const int y = (kStartTop + kStartBottom) / 2;
    const std::string background = PixelHex(plain, 1919, 1079);
    // In the plain render this pixel is background, so the halo colour found there later comes
    // only from the selection.
    EXPECT_EQ(PixelHex(plain, kStartLeft - 3, y), background);
    // With one block selected, the outline sits 6 pixels left of the block and the halo 3. On the
    // right the halo is at +3, the outline at +5 and background at +6.
    EXPECT_EQ(PixelHex(selected, kStartLeft - 6, y), Hex(kHaloOutline));
    EXPECT_EQ(PixelHex(selected, kStartLeft - 3, y), Hex(kHalo));
    EXPECT_EQ(PixelHex(selected, kStartRight + 3, y), Hex(kHalo));
    EXPECT_EQ(PixelHex(selected, kStartRight + 5, y), Hex(kHaloOutline));
    EXPECT_EQ(PixelHex(selected, kStartRight + 6, y), background);
}

TEST_F(MlgenRender, SelectingTwoBlocksDrawsFramesWithoutHalo)
{
    const QImage image = Render({ QStringLiteral("--select"), QString::number(kStartId), QString::number(kMenuId) });
    const int y = (kStartTop + kStartBottom) / 2;
    // With two blocks selected each gets only a frame: 2 pixels out on the left and top, 1 past
    // the right and bottom coordinates. 4 pixels out is background.
    EXPECT_EQ(PixelHex(image, kStartLeft - 2, y), Hex(kHaloOutline));
    EXPECT_EQ(PixelHex(image, kStartRight + 1, y), Hex(kHaloOutline));
    EXPECT_EQ(PixelHex(image, kStartLeft + 20, kStartTop - 2), Hex(kHaloOutline));
    EXPECT_EQ(PixelHex(image, kStartLeft + 20, kStartBottom + 1), Hex(kHaloOutline));
    EXPECT_EQ(PixelHex(image, kStartLeft - 4, y), PixelHex(image, 1919, 1079)) << "no halo";
    // The menu at (0.3, 0.05) has its frame 2 pixels outside its left edge.
    EXPECT_EQ(PixelHex(image, 576 - 2, 54 + 20), Hex(kHaloOutline));
}

TEST_F(MlgenRender, FailuresExitWithOneAndWriteNothing)
{
    const QString garbage = Out("garbage.mlproj");
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Bytes that are not a project file, for the wrong-magic case.
        file.write("this is no project file at all, just some bytes");
    }
    struct Case {
        const char* name;
        QStringList arguments;
    };
    const QString png = Out("failed.png");
    // One unknown id fails the run even when the other id names a real block.
    const Case cases[] = {
        { "missing project", { Out("missing.mlproj"), png } },
        { "wrong magic", { garbage, png } },
        { "selected id without block", { m_project, png, QStringLiteral("--select"), QStringLiteral("99") } },
        { "one good, one missing id",
            { m_project, png, QStringLiteral("--select"), QString::number(kStartId), QStringLiteral("77") } },
        { "unwritable output", { m_project, Out("no/such/folder/out.png") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = Mlgen(QStringList { QStringLiteral("render") } + c.arguments);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err, "");
        // No failing case may leave a PNG behind.
        EXPECT_FALSE(QFileInfo::exists(png));
    }
}

/// A project file written from JSON by mlgen build.
QString BuiltProject(const QTemporaryDir& dir, const char* name, const std::string& json)
{
    // The JSON is written beside the project so mlgen build reads it from a file.
    const QString source = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".json"));
    const QString project = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".mlproj"));
    EXPECT_TRUE(WriteFileBytes(source, json));
    const RunResult build = Mlgen({ QStringLiteral("build"), source, project });
    EXPECT_EQ(build.exitCode, 0) << build.err;
    return project;
}

TEST_F(MlgenRender, ACanvasTooLargeToOpenIsAReadError)
{
    const QString project
        = BuiltProject(m_dir, "huge", R"({"canvasWidth": 200000, "canvasHeight": 200000, "blocks": [{"type": 9}]})");
    const QString png = Out("huge.png");
    const RunResult run = Mlgen({ QStringLiteral("render"), project, png });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("larger than the allowed 8192 x 8192"), std::string::npos) << run.err;
    EXPECT_FALSE(QFileInfo::exists(png));
}

TEST_F(MlgenRender, ACanvasThatCannotBePaintedIsReportedAndWritesNothing)
{
#if !defined(Q_OS_UNIX)
    GTEST_SKIP() << "limits the address space through the shell's ulimit";
#else
    // The largest canvas needs 256 MB; with the address space held to less,
    // painting fails while mlgen itself still runs.
    const QString project
        = BuiltProject(m_dir, "large", R"({"canvasWidth": 8192, "canvasHeight": 8192, "blocks": [{"type": 9}]})");
    const QString png = Out("large.png");
    // sh -c runs the script with MLGEN_PATH as $0 and the rest as $@. exec replaces the shell, so
    // the ulimit applies to mlgen itself and the test sees mlgen's exit code.
    const RunResult run = RunProgram(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("ulimit -v 300000 && exec \"$0\" \"$@\""), QStringLiteral(MLGEN_PATH),
            QStringLiteral("render"), project, png });
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("cannot paint a canvas of 8192 x 8192 pixels"), std::string::npos) << run.err;
    EXPECT_FALSE(QFileInfo::exists(png));
    // The same file paints when memory allows.
    const RunResult unlimited = Mlgen({ QStringLiteral("render"), project, png });
    EXPECT_EQ(unlimited.exitCode, 0) << unlimited.err;
    EXPECT_TRUE(QFileInfo(png).size() > 0);
#endif
}

TEST_F(MlgenRender, UsageErrorsExitWithTwo)
{
    const QString png = Out("usage.png");
    struct Case {
        const char* name;
        QStringList arguments;
    };
    // Each case is wrong in form: too few or too many files, --select with no ids, or an unknown
    // option.
    const Case cases[] = {
        { "no arguments", {} },
        { "no output file", { m_project } },
        { "three files", { m_project, png, Out("third.png") } },
        { "--select without ids", { m_project, png, QStringLiteral("--select") } },
        { "unknown option", { m_project, png, QStringLiteral("--zoom") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = Mlgen(QStringList { QStringLiteral("render") } + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        // Usage errors name mlgen in their message and write no picture.
        EXPECT_NE(run.err.find("mlgen"), std::string::npos) << run.err;
        EXPECT_FALSE(QFileInfo::exists(png));
    }
}

} // namespace

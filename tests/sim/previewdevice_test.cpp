// The canvas previews a screen line cell for cell as the device shows it:
// the same characters at the same columns, and each field's value in the
// cells the preview marks as the field's.
#include "mlsimrun.h"

#include "model/designjson.h"
#include "model/menuvalue.h"
#include "model/lcdromtext.h"
#include "model/screenlinemarks.h"

#include "lcdrom/a00rom.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// A character of the display as UTF-8, as mlsim scripts write it.
std::string Utf8(char32_t c)
{
    return QString::fromUcs4(&c, 1).toStdString();
}

/// The row the device must show for a line whose fields show `values`, in
/// field order: the preview's cells, each field's cells holding its value
/// as the runtime aligns it (numbers right, text left).
std::string DeviceRow(const std::string& line, const std::vector<std::string>& values, int columns)
{
    const CMarkedLine preview = MarkLaidOutLine(line, columns);
    std::string cells = ToLcdRom(preview.text).codes;
    size_t field = 0;
    for (size_t column = 0; column < cells.size();) {
        if (preview.marks[column] != LcdCellMark::Field) {
            ++column;
            continue;
        }
        size_t end = column;
        while (end < cells.size() && preview.marks[end] == LcdCellMark::Field)
            ++end;
        const std::string& value = values.at(field++);
        const size_t width = end - column;
        const bool number = !value.empty() && (isdigit(static_cast<unsigned char>(value.back())));
        const std::string padding(width - value.size(), ' ');
        cells.replace(column, width, number ? padding + value : value + padding);
        column = end;
    }
    std::string row;
    for (char code : cells)
        row += Utf8(LcdRom::Character(static_cast<uint8_t>(code)));
    return row;
}

TEST(PreviewAndDevice, ShowTheSameCellsForTheSameLine)
{
    if (const std::string reason = MlsimUnavailable(); !reason.empty())
        GTEST_SKIP() << reason;
    // Fields of a number and of text between fixed text, the display's own
    // degree sign, and a literal brace before them; every field within the
    // display's 16 columns, as the checks demand.
    const std::vector<std::string> lines = { "{{T} {temp:1}\xB0"
                                             "C",
        "{state()} n={n }" };
    const char* design = R"({"projectName": "PreviewDevice", "sketchDeclarations": "float temp = 21.46f;\r\nint n = 7;\r\nconst char* state() { return \"ok\"; }",
        "blocks": [{"type": 1}, {"type": 3},
        {"type": 5, "lines": ["{{T} {temp:1}\u00b0C", "{state()} n={n }"]}]})";
    const SketchBuild::Firmware& firmware = SketchBuild::CachedFirmware("preview-device", design, kSimUno.fqbn);
    ASSERT_FALSE(firmware.elf.empty()) << firmware.problem;

    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("check.mlsim"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string steps = "wait 600\nexpect 0 \"" + DeviceRow(lines[0], { "21.5" }, 16) + "\"\nexpect 1 \""
        + DeviceRow(lines[1], { "ok", "7" }, 16) + "\"\n";
    file.write(steps.data(), qint64(steps.size()));
    file.close();

    const RunResult run = RunMlsimProcess({ firmware.elf, "--mcu", kSimUno.mcu, "--script", script.toStdString() });
    EXPECT_EQ(run.exitCode, 0) << steps << run.out << run.err;
}

/// A preview row (Windows-1252) as the device shows it, in UTF-8.
std::string OnDevice(const std::string& row)
{
    std::string shown;
    for (char code : ToLcdRom(row).codes)
        shown += Utf8(LcdRom::Character(static_cast<uint8_t>(code)));
    return shown;
}

TEST(PreviewAndDevice, ShowTheSameValueRows)
{
    if (!QFile::exists(QStringLiteral(MENULOOM_FIXTURES "/../../Libraries/MLValue.h")))
        GTEST_SKIP() << "the runtime has no value items yet (Libraries/MLValue.h)";
    if (const std::string reason = MlsimUnavailable(); !reason.empty())
        GTEST_SKIP() << reason;
    // A 20 x 4 display shows three rows of the menu at once: a number with
    // decimals and a unit, a toggle and a choice. The menu marks its current
    // row [like this] (selection type 0).
    const char* design = R"({"projectName": "PreviewValues",
        "blocks": [{"type": 1, "params": [{}, {"value": 1}, {}, {}, {}, {}, {}, {}]}, {"type": 3},
        {"type": 9, "links": {"FLOW": 4}},
        {"type": 6, "params": [{}, {"text": "ID_SET"}, {}, {"text": "Setup"}, {"value": 0}, {}], "options": [0, 0, 0, 0],
         "items": [
          {"text": "Temp", "value": {"kind": "number", "variable": "temp", "minimum": -10, "maximum": 40, "step": 0.5, "initial": 21.5, "decimals": 1, "unit": "\u00b0C"}},
          {"text": "Heater", "value": {"kind": "toggle", "variable": "heater", "texts": ["Off", "On"], "initial": 1}},
          {"text": "Mode", "value": {"kind": "choice", "variable": "mode", "texts": ["Eco", "Comfort"], "initial": 1}}]}]})";
    const SketchBuild::Firmware& firmware = SketchBuild::CachedFirmware("preview-values", design, kSimUno.fqbn);
    ASSERT_FALSE(firmware.elf.empty()) << firmware.problem;

    CMenuValue temp;
    temp.kind = ValueKind::Number;
    temp.decimals = 1;
    temp.unit = "\xB0"
                "C";
    temp.initial = 21.5;
    CMenuValue heater;
    heater.kind = ValueKind::Toggle;
    heater.texts = { "Off", "On" };
    heater.initial = 1;
    CMenuValue mode;
    mode.kind = ValueKind::Choice;
    mode.texts = { "Eco", "Comfort" };
    mode.initial = 1;
    auto row = [](const std::string& label, const CMenuValue& value, bool current, bool editing) {
        return OnDevice(MenuRowText(label, value, 20, "[", "]", current, editing));
    };
    CMenuValue raised = temp;
    raised.initial = 22.0;

    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("check.mlsim"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string steps = "wait 600\nexpect 1 \"" + row("Temp", temp, true, false) + "\"\nexpect 2 \""
        + row("Heater", heater, false, false) + "\"\nexpect 3 \"" + row("Mode", mode, false, false)
        + "\"\npress SEL\nexpect 1 \"" + row("Temp", temp, true, true) + "\"\nturn +1\nexpect 1 \""
        + row("Temp", raised, true, true) + "\"\npress SEL\nexpect 1 \"" + row("Temp", raised, true, false) + "\"\n";
    file.write(steps.data(), qint64(steps.size()));
    file.close();

    const RunResult run = RunMlsimProcess({ firmware.elf, "--mcu", kSimUno.mcu, "--script", script.toStdString() });
    EXPECT_EQ(run.exitCode, 0) << steps << run.out << run.err;
}

} // namespace

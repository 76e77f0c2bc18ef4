/*
 * Shared helpers for the mlsim tests: they say why mlsim cannot run, locate sim fixtures, build a
 * design's firmware through SketchBuild's cached builders, and run the built mlsim.
 */
#include "mlsimrun.h"

#include "fixturefile.h"

#include <QFileInfo>

std::string MlsimUnavailable()
{
    if (std::string(MLSIM_PATH).empty())
        return "mlsim was not built (no simavr)";
    if (!SketchBuild::ToolsAvailable())
        return "arduino-builder is not installed";
    return {};
}

std::string SimFixture(const std::string& name)
{
    return std::string(MENULOOM_FIXTURES) + "/sim/" + name;
}

const SketchBuild::Firmware& SimFirmware(const SimDesign& design)
{
    const QFileInfo fixture(QString::fromStdString(SimFixture(design.fixture)));
    // The build name joins base name and MCU: thermostat for atmega328p becomes
    // thermostat-atmega328p.
    const std::string name = fixture.completeBaseName().toStdString() + "-" + design.board.mcu;
    if (fixture.isDir())
        return SketchBuild::CachedSketchFolder(name, fixture.filePath(), design.board.fqbn);
    const std::string text = ReadFixture(std::string("sim/") + design.fixture);
    // .ino text is built as a sketch; any other file goes to CachedFirmware.
    if (fixture.suffix() == QStringLiteral("ino"))
        return SketchBuild::CachedSketch(name, text, design.board.fqbn);
    return SketchBuild::CachedFirmware(name, text, design.board.fqbn);
}

RunResult RunMlsimProcess(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return RunProgram(QString::fromLatin1(MLSIM_PATH), list);
}

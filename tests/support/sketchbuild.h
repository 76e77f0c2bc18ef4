#pragma once

#include <QString>

#include <string>

class CDesignGraph;

/// Generating a design's sketch and building it with the Arduino tools, for
/// tests that check generated firmware.
namespace SketchBuild {

struct Generated {
    bool ok = false;
    /// The sketch folder, with the .ino named after the project.
    QString folder;
    /// Every message the generator showed, one per line.
    std::string messages;
};

/// Generates the design's sketch into parent/name with the templates and
/// libraries beside the test program. The pre-generation checks are not run,
/// so designs they would refuse (a 20 x 4 display) can be generated too.
Generated Generate(CDesignGraph& design, const QString& parent, const std::string& name);

/// The boards the sketches are built for.
inline constexpr const char* kUno = "arduino:avr:uno";
inline constexpr const char* kMega = "arduino:avr:mega:cpu=atmega2560";

struct Built {
    bool ok = false;
    /// Everything arduino-builder printed.
    std::string output;
    /// Warnings arduino-builder printed for files of the sketch folder.
    std::string sketchWarnings;
    int flashBytes = -1;
    int ramBytes = -1;
    /// The linked program, for running it in a simulator.
    QString elf;
};

/// Builds a sketch folder with arduino-builder for a board, with every
/// warning on. Build folders live under buildRoot; the compiled core is
/// shared between builds through a cache there.
Built Build(const QString& sketchFolder, const char* fqbn, const QString& buildRoot);

/// Whether arduino-builder is installed (tests skip without it).
bool ToolsAvailable();

/// A design's firmware as the tests run it.
struct Firmware {
    /// The linked program; empty when there is none.
    std::string elf;
    /// The objectDefs.h it was built with, beside the program; empty for a
    /// sketch without one.
    std::string objectDefs;
    /// What arduino-builder reported it uses; -1 when unknown.
    int flashBytes = -1;
    int ramBytes = -1;
    /// Why there is no program.
    std::string problem;
};

/// Generates and builds a design, given as JSON text, for a board once:
/// arduino-builder takes seconds per sketch. ctest starts a test program
/// once per test, so the programs are kept in firmware-cache beside it
/// between runs, each in a folder named after the design and everything
/// that decides its program, and the Arduino core is compiled once for all.
const Firmware& CachedFirmware(const std::string& name, const std::string& design, const char* fqbn);

/// A hand-written sketch of one .ino, given as its text, built for a board
/// once and kept as CachedFirmware keeps its programs. The name is also the
/// sketch's, so it must suit arduino-builder. A warning from the sketch
/// fails the build.
const Firmware& CachedSketch(const std::string& name, const std::string& ino, const char* fqbn);

/// A hand-written sketch folder in the generated shape (one .ino beside its
/// objectDefs.h, objectIDs.h and objectFlow.h), built with the runtime
/// libraries beside the test program for a board once and kept as
/// CachedFirmware keeps its programs, with its objectDefs.h. The .ino takes
/// the name, which must suit arduino-builder. A warning from a file of the
/// sketch fails the build, as for hand-written sketches of one .ino.
const Firmware& CachedSketchFolder(const std::string& name, const QString& folder, const char* fqbn);

} // namespace SketchBuild

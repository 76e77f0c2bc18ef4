#pragma once

#include "processrun.h"
#include "sketchbuild.h"

#include <string>
#include <vector>

/// The boards the scenario designs are built for.
struct SimBoard {
    const char* fqbn;
    const char* mcu;
};

inline constexpr SimBoard kSimUno { SketchBuild::kUno, "atmega328p" };
inline constexpr SimBoard kSimMega { SketchBuild::kMega, "atmega2560" };

/// A design (.json), a hand-written sketch (.ino) or a hand-written sketch
/// folder in the generated shape of tests/fixtures/sim, built for a board.
struct SimDesign {
    const char* fixture;
    SimBoard board;
};

/// Why mlsim cannot run here (no simavr, no Arduino tools), or "".
std::string MlsimUnavailable();

/// The design's firmware, built once; the objectDefs.h of a design or a
/// sketch folder lies beside the ELF, a sketch of one .ino has none.
const SketchBuild::Firmware& SimFirmware(const SimDesign& design);

/// Runs the built mlsim with these arguments.
RunResult RunMlsimProcess(const std::vector<std::string>& arguments);

/// A file of tests/fixtures/sim.
std::string SimFixture(const std::string& name);

#pragma once

#include <QString>

#include <string>

class CDesignGraph;

/// A design's sketch generated into a scratch folder (never the maker's
/// output folder) for a build of its own: what Run on Simulated Board and
/// Upload to Board both build. Files that did not change keep their times,
/// so the tool's own checks find the build up to date.
struct CScratchSketch {
    /// Why there is no sketch; "" when there is one.
    QString problem;
    /// The block a refusing check points at, 0 for none.
    int blockId = 0;
    QString sketchFile; // the .ino, in a folder of its name
    QString buildPath; // where the tool builds it for the board
    QString elf;
    QString hex;
    /// Whether the sketch differs from the one last generated there.
    bool changed = false;
};

/// A name arduino-builder takes for a sketch and its folder.
QString ScratchSketchName(const std::string& projectName);

/// Generates the design into scratch/sketch/NAME and names its build folder
/// for the board (a settings key such as "uno").
CScratchSketch GenerateScratchSketch(CDesignGraph& design, const std::string& projectName, const QString& scratch,
    const QString& board);

#pragma once

#include <QString>
#include <QStringList>

/// The Arduino tool that builds a sketch for the simulated board.
struct CArduinoToolchain {
    enum class Kind { None, ArduinoCli, ArduinoBuilder };
    Kind kind = Kind::None;
    QString program;

    bool Found() const { return kind != Kind::None; }
};

/// The tool the settings name, if it is there; else arduino-cli on the
/// PATH; else arduino-builder on the PATH with Debian's Arduino folders.
CArduinoToolchain FindArduinoToolchain();
/// The search on the PATH alone, without the settings.
CArduinoToolchain SearchArduinoToolchain();

/// What to do when no tool is found, for the Device pane.
QString MissingToolchainMessage();

/// The FQBN of a board as the settings name it ("uno", "mega") and the
/// controller mlsim simulates for it.
QString BoardFqbn(const QString& board);
QString BoardMcu(const QString& board);

/// The tool's arguments to compile a sketch (the .ino in a folder of the
/// same name) for a board into buildPath, sharing compiled cores through
/// cachePath between builds.
QStringList BuildArguments(const CArduinoToolchain& toolchain, const QString& sketchFile, const QString& fqbn,
    const QString& buildPath, const QString& cachePath);

/*
 * Picks the external tool that compiles a sketch and turns a board name into the strings that tool
 * takes. FindArduinoToolchain prefers the programs named in the settings and falls back to
 * SearchArduinoToolchain, which looks on the PATH. The kind it returns then decides which of the
 * two argument layouts BuildArguments produces. The builder layout relies on the fixed Debian
 * folders below, so the search accepts arduino-builder only when the hardware folder exists.
 */
#include "generator/arduinotoolchain.h"

#include "platform/settings.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Where Debian's arduino and arduino-builder packages put the AVR core and
// the builder's own hardware definitions.
const char* const kDebianHardware = "/usr/share/arduino/hardware";
const char* const kDebianBuilderHardware = "/usr/share/arduino-builder";
const char* const kDebianLibraries = "/usr/share/arduino/hardware/arduino/avr/libraries";

bool IsProgram(const QString& path)
{
    const QFileInfo file(path);
    return !path.isEmpty() && file.isFile() && file.isExecutable();
}

} // namespace

CArduinoToolchain FindArduinoToolchain()
{
    // The settings are tried with arduino-cli before arduino-builder. A configured path that is
    // not an executable file falls through rather than failing, so a stale setting ends at the
    // PATH search.
    if (const QString cli = Settings::ArduinoCliPath(); IsProgram(cli))
        return { CArduinoToolchain::Kind::ArduinoCli, cli };
    if (const QString builder = Settings::ArduinoBuilderPath(); IsProgram(builder))
        return { CArduinoToolchain::Kind::ArduinoBuilder, builder };
    return SearchArduinoToolchain();
}

CArduinoToolchain SearchArduinoToolchain()
{
    if (const QString cli = QStandardPaths::findExecutable(QStringLiteral("arduino-cli")); !cli.isEmpty())
        return { CArduinoToolchain::Kind::ArduinoCli, cli };
    const QString builder = QStandardPaths::findExecutable(QStringLiteral("arduino-builder"));
    // The builder's arguments name this folder, so without it the result is the default
    // Kind::None, which Found reports as false.
    if (!builder.isEmpty() && QFileInfo(QString::fromLatin1(kDebianHardware)).isDir())
        return { CArduinoToolchain::Kind::ArduinoBuilder, builder };
    return {};
}

QString MissingToolchainMessage()
{
    return QStringLiteral(
        "No Arduino build tool found.\n"
        "Install arduino-cli and its AVR core (arduino-cli core install arduino:avr), or on Debian and Ubuntu "
        "the packages arduino-builder, arduino-core-avr and gcc-avr, then Run again. If the tool is installed "
        "elsewhere, point at it in Tools > General Settings.");
}

QString BoardFqbn(const QString& board)
{
    // Any name but "mega", including "uno", an empty or an unknown one, maps to the Uno; BoardMcu
    // makes the same test, so the two stay paired.
    return board == QStringLiteral("mega") ? QStringLiteral("arduino:avr:mega:cpu=atmega2560")
                                           : QStringLiteral("arduino:avr:uno");
}

QString BoardMcu(const QString& board)
{
    return board == QStringLiteral("mega") ? QStringLiteral("atmega2560") : QStringLiteral("atmega328p");
}

QStringList BuildArguments(const CArduinoToolchain& toolchain, const QString& sketchFile, const QString& fqbn,
    const QString& buildPath, const QString& cachePath)
{
    // arduino-cli takes the sketch's folder, not the .ino. The builder layout below spells out
    // every hardware, tool and library folder and takes the .ino itself.
    if (toolchain.kind == CArduinoToolchain::Kind::ArduinoCli)
        return { QStringLiteral("compile"), QStringLiteral("--fqbn"), fqbn, QStringLiteral("--build-path"), buildPath,
            QStringLiteral("--build-cache-path"), cachePath, QStringLiteral("--warnings"), QStringLiteral("default"),
            QFileInfo(sketchFile).absolutePath() };
    return { QStringLiteral("-compile"), QStringLiteral("-hardware"), QString::fromLatin1(kDebianHardware),
        QStringLiteral("-hardware"), QString::fromLatin1(kDebianBuilderHardware), QStringLiteral("-tools"),
        QStringLiteral("/usr/bin"), QStringLiteral("-built-in-libraries"), QString::fromLatin1(kDebianLibraries),
        // Debian's avr-gcc lacks DECIMAL_DIG in C++11 mode, which the core needs.
        QStringLiteral("-prefs=compiler.cpp.extra_flags=-DDECIMAL_DIG=17"), QStringLiteral("-build-cache"), cachePath,
        QStringLiteral("-fqbn"), fqbn, QStringLiteral("-build-path"), buildPath, sketchFile };
}

/*
 * Drives a simulated run as a chain. Start finds the Arduino toolchain and generates a scratch
 * sketch. StartBuild runs the builder unless the same sketch's ELF is already there,
 * OnBuildFinished starts mlsim, and OnLine turns mlsim's output lines into Qt signals. Start,
 * Reset and the destructor each call Stop first. While Stop ends the processes, m_stopping keeps
 * the finished handlers quiet. A 500 ms watchdog ends mlsim when no line arrives for kSilentMs,
 * and each project and board pair keeps its own EEPROM file.
 */
#include "app/livedevicerun.h"

#include "generator/scratchsketch.h"
#include "model/cp1252.h"
#include "model/designgraph.h"
#include "model/menuloomdoc.h"
#include "platform/programfolder.h"
#include "platform/settings.h"
#include "platform/userdatafolder.h"

#include <QCryptographicHash>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

/// mlsim sends a heartbeat every 250 ms; this long without a line means it
/// hangs.
const int kSilentMs = 3000;

} // namespace

CLiveDeviceRun::CLiveDeviceRun(QObject* parent)
    : QObject(parent)
    , m_scratch(DefaultScratchFolder())
{
    // Merged channels put the compiler's stderr into the output that CompilerErrors reads.
    m_builder.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_builder, &QProcess::readyRead, this, [this] {
        // The tool's last line says what it is at.
        const QList<QByteArray> lines = m_builder.peek(m_builder.bytesAvailable()).trimmed().split('\n');
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            emit Status(QStringLiteral("Building: ") + QString::fromLocal8Bit(lines.back().trimmed()).left(80));
    });
    connect(&m_builder, &QProcess::finished, this, &CLiveDeviceRun::OnBuildFinished);
    connect(&m_mlsim, &QProcess::readyReadStandardOutput, this, &CLiveDeviceRun::OnSimulatorOutput);
    // Standard error is collected for the message shown when mlsim ends.
    connect(&m_mlsim, &QProcess::readyReadStandardError, this,
        [this] { m_simulatorErrors += QString::fromLocal8Bit(m_mlsim.readAllStandardError()); });
    connect(&m_mlsim, &QProcess::finished, this, &CLiveDeviceRun::OnSimulatorFinished);
    // Only a failure to start is reported here; other endings go through finished.
    connect(&m_mlsim, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit Failed(QStringLiteral("The simulator could not start: ") + m_mlsim.program());
    });
    m_watchdog.setInterval(500);
    connect(&m_watchdog, &QTimer::timeout, this, &CLiveDeviceRun::CheckAlive);
}

CLiveDeviceRun::~CLiveDeviceRun()
{
    Stop();
}

QString CLiveDeviceRun::DefaultScratchFolder()
{
    // The cache location with "/live-device" added; builds and the core cache go under it.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/live-device");
}

bool CLiveDeviceRun::IsRunning() const
{
    // Counts as running while either the builder or the simulator is running.
    return m_builder.state() != QProcess::NotRunning || m_mlsim.state() != QProcess::NotRunning;
}

void CLiveDeviceRun::Start(CMenuloomDoc& document)
{
    // Stopping first lets a second Run end the previous one.
    Stop();
    m_sinceStart.start();
    m_toolchain = FindArduinoToolchain();
    if (!m_toolchain.Found()) {
        emit Failed(MissingToolchainMessage());
        return;
    }
    m_board = Settings::SimulatedBoard();
    // Saved documents are keyed by their absolute path and unsaved ones by "untitled:" and the
    // project name.
    m_eepromFile = EepromFile(document, m_board);
    emit Status(QStringLiteral("Generating the sketch"));
    QString problem;
    if (!Generate(document, problem)) {
        emit Failed(problem);
        return;
    }
    StartBuild();
}

QString CLiveDeviceRun::EepromFile(CMenuloomDoc& document, const QString& board)
{
    const QString project = document.PathName().isEmpty()
        ? QStringLiteral("untitled:") + FromCp1252(document.Project().m_projectName)
        : QFileInfo(document.PathName()).absoluteFilePath();
    // The file name is the first 20 hex digits of the SHA-1 of "project|board", under eeprom/ in
    // the user data folder, with .eep added.
    const QByteArray key
        = QCryptographicHash::hash((project + QLatin1Char('|') + board).toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(UserDataFolder()).filePath(QStringLiteral("eeprom/") + QString::fromLatin1(key.left(20))
        + QStringLiteral(".eep"));
}

bool CLiveDeviceRun::Generate(CMenuloomDoc& document, QString& problem)
{
    const CScratchSketch sketch
        = GenerateScratchSketch(document.Design(), document.Project().m_projectName, m_scratch, m_board);
    // A non-empty problem ends the run, and a non-zero block id also selects the block at fault.
    if (!sketch.problem.isEmpty()) {
        // The maker is pointed at the block, as Generate Code does.
        if (sketch.blockId != 0)
            document.ShowProblemAt(sketch.blockId);
        problem = sketch.problem;
        return false;
    }
    // A rebuild is needed when the generator reports a change or the build path moved.
    m_sketchChanged = sketch.changed || sketch.buildPath != m_buildPath;
    m_sketchFile = sketch.sketchFile;
    m_buildPath = sketch.buildPath;
    m_elf = sketch.elf;
    return true;
}

void CLiveDeviceRun::StartBuild()
{
    // The same sketch built before needs no tool at all.
    if (!m_sketchChanged && QFileInfo::exists(m_elf)) {
        StartSimulator();
        return;
    }
    // Removing the old ELF first lets OnBuildFinished's existence check prove that this build made
    // a new one.
    QFile::remove(m_elf);
    // The core cache sits in the scratch folder and is reused across builds.
    const QString cache = QDir(m_scratch).filePath(QStringLiteral("core-cache"));
    QDir().mkpath(m_buildPath);
    QDir().mkpath(cache);
    emit Status(QStringLiteral("Building the sketch"));
    m_builder.start(m_toolchain.program,
        BuildArguments(m_toolchain, m_sketchFile, BoardFqbn(m_board), m_buildPath, cache));
}

void CLiveDeviceRun::OnBuildFinished(int exitCode, QProcess::ExitStatus status)
{
    // The output is read before the stopping check, so the buffer is emptied even when the result
    // is ignored.
    const QString output = QString::fromLocal8Bit(m_builder.readAll());
    if (m_stopping)
        return;
    // A crash, a non-zero exit or a missing ELF all fail. Setting m_sketchChanged forces a rebuild
    // next time even if the sketch stays the same.
    if (status != QProcess::NormalExit || exitCode != 0 || !QFileInfo::exists(m_elf)) {
        m_sketchChanged = true;
        emit Status(QStringLiteral("The build failed"));
        emit BuildFailed(CompilerErrors(output, m_sketchFile), output);
        return;
    }
    m_sketchChanged = false;
    StartSimulator();
}

void CLiveDeviceRun::StartSimulator()
{
    m_simulatorErrors.clear();
    // objectDefs.h beside the sketch file is passed to mlsim with --defs.
    const QString defs = QDir(QFileInfo(m_sketchFile).absolutePath()).filePath(QStringLiteral("objectDefs.h"));
    // mlsim is looked for in the program folder, with .exe added on Windows.
    QString program = QDir(ProgramFolder()).filePath(QStringLiteral("mlsim"));
#ifdef Q_OS_WIN
    program += QStringLiteral(".exe");
#endif
    if (!QFileInfo::exists(program)) {
        emit Failed(QStringLiteral("The simulator mlsim is not installed beside the designer (")
            + QDir::toNativeSeparators(program) + QStringLiteral(")."));
        return;
    }
    emit Status(QStringLiteral("Starting the simulated board"));
    QStringList arguments = { m_elf, QStringLiteral("--mcu"), BoardMcu(m_board), QStringLiteral("--defs"), defs,
        QStringLiteral("--interactive") };
    // The board keeps its EEPROM between runs of the project.
    if (!m_eepromFile.isEmpty() && QDir().mkpath(QFileInfo(m_eepromFile).absolutePath()))
        arguments << QStringLiteral("--eeprom") << m_eepromFile;
    m_mlsim.start(program, arguments);
    // The silence timer starts with the process, so the first line has kSilentMs to arrive.
    m_sinceLine.start();
    m_watchdog.start();
}

void CLiveDeviceRun::Stop()
{
    // While this flag is set, finished signals raised during the waits below report nothing; it is
    // cleared at the end so later endings report again.
    m_stopping = true;
    m_watchdog.stop();
    // mlsim writes the EEPROM back to its file when it quits; a kill would
    // lose what the run saved.
    if (m_mlsim.state() == QProcess::Running) {
        m_mlsim.write(QByteArray::fromStdString(LiveProtocol::FormatCommand(LiveProtocol::Quit {}) + "\n"));
        // Waits up to 1.5 s for a clean quit. The loop below then kills the builder and any mlsim
        // still running, waiting up to 3 s for each.
        m_mlsim.waitForFinished(1500);
    }
    for (QProcess* process : { &m_builder, &m_mlsim }) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
    m_stopping = false;
}

void CLiveDeviceRun::Reset()
{
    // Does nothing without a built ELF; otherwise it restarts the simulator without rebuilding,
    // and the clean quit keeps the EEPROM.
    if (m_elf.isEmpty() || !QFileInfo::exists(m_elf))
        return;
    Stop();
    StartSimulator();
}

void CLiveDeviceRun::Send(const LiveProtocol::Command& command)
{
    // Commands are dropped while the simulator is not running.
    if (m_mlsim.state() != QProcess::Running)
        return;
    m_mlsim.write(QByteArray::fromStdString(LiveProtocol::FormatCommand(command) + "\n"));
}

void CLiveDeviceRun::OnSimulatorOutput()
{
    // Only whole lines are handled; a partial line stays buffered until its newline comes.
    while (m_mlsim.canReadLine()) {
        QByteArray line = m_mlsim.readLine();
        // Strips both LF and CRLF endings.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        OnLine(line.toStdString());
    }
}

void CLiveDeviceRun::OnLine(const std::string& line)
{
    // Any line, even one that does not parse, counts as a sign of life for the watchdog.
    m_sinceLine.start();
    const std::optional<LiveProtocol::Report> report = LiveProtocol::ParseReport(line);
    if (!report)
        return;
    namespace Live = LiveProtocol;
    // std::visit needs a handler for every report alternative, so a new report kind must get one
    // here before this compiles.
    const Live::Overloaded hand {
        [this](const Live::Ready& ready) {
            emit Ready(ready.columns, ready.rows, QList<Live::Trigger>(ready.triggers.begin(), ready.triggers.end()),
                ready.encoder);
            emit Status(QStringLiteral("Running (ready in %1 ms)").arg(m_sinceStart.elapsed()));
        },
        [this](const Live::LcdRow& lcd) { emit LcdRow(lcd.row, QByteArray::fromStdString(lcd.codes)); },
        [this](const Live::UserCharacter& character) {
            emit UserCharacter(character.code, QByteArray::fromStdString(character.dots));
        },
        [this](const Live::Backlight& backlight) { emit Backlight(backlight.on); },
        [this](const Live::DisplayOn& display) { emit DisplayOn(display.on); },
        [this](const Live::PinDriven& pin) { emit Pin(pin.pin, pin.drive); },
        [this](const Live::AnalogRead& read) { emit AnalogRead(read.input); },
        [this](const Live::SerialOutput& serial) { emit SerialBytes(QByteArray::fromStdString(serial.bytes)); },
        [this](const Live::ObjectShown& object) { emit ObjectShown(int(object.id)); },
        [this](const Live::Heartbeat&) { emit Timing(true, 0); },
        [this](const Live::Behind& behind) { emit Timing(false, behind.lagMs); },
        [this](const Live::CommandError& error) {
            emit CommandError(QString::fromUtf8(error.text.data(), qsizetype(error.text.size())));
        },
        // The process ends next; its exit status says it stopped.
        [](const Live::Stopped&) {},
    };
    std::visit(hand, report->what);
}

void CLiveDeviceRun::OnSimulatorFinished(int exitCode, QProcess::ExitStatus status)
{
    m_watchdog.stop();
    // Remaining output is handled before the ending is reported.
    OnSimulatorOutput();
    if (m_stopping)
        return;
    // A crash, an exit code of 1 and any other exit each get their own message; the last one
    // includes the collected stderr.
    if (status == QProcess::CrashExit)
        emit Failed(QStringLiteral("The simulator ended unexpectedly (crashed or killed). Run again to restart it."));
    else if (exitCode == 1)
        emit Failed(QStringLiteral("The program on the simulated board stopped or crashed."));
    else
        emit Failed(QStringLiteral("The simulator ended: ") + m_simulatorErrors.trimmed());
}

void CLiveDeviceRun::CheckAlive()
{
    // Checked every 500 ms. Stop sets m_stopping, so the ending it causes stays quiet and only
    // this Failed is emitted.
    if (m_mlsim.state() == QProcess::Running && m_sinceLine.elapsed() > kSilentMs) {
        m_watchdog.stop();
        Stop();
        emit Failed(QStringLiteral("The simulator stopped answering and was ended. Run again to restart it."));
    }
}

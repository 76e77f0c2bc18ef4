/*
 * Reads the installed AVR core's board definitions, builds the uploader's command lines and turns
 * the uploader's output into progress and advice. CBoardUpload drives one run through Idle,
 * Building and Uploading. Start generates the sketch and runs the build; OnFinished checks it and
 * calls StartUpload; a second OnFinished reports Finished or Failed. Run resets m_phaseOutput for
 * each process while m_output keeps the whole run. Cancel sets the phase to Idle before killing
 * the process group, so the OnFinished that follows emits nothing.
 */
#include "generator/boardupload.h"

#include "generator/scratchsketch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

/// What boards.txt calls a board of ours: its entry and the item of its
/// processor menu ("" for none).
struct BoardKey {
    const char* id;
    const char* entry;
    const char* cpu;
};

// Each id maps to a boards.txt entry. The Nano's two ids share one entry and are told apart only
// by the processor menu item; an empty cpu means the board's own keys are used.
const BoardKey kBoards[] = {
    { "uno", "uno", "" },
    { "nano", "nano", "atmega328" },
    { "nano-old", "nano", "atmega328old" },
    { "mega", "mega", "atmega2560" },
};

// Splits each line at its first '=', so values may hold more of them: "uno.name=Arduino Uno" gives
// the key "uno.name". Blank lines, '#' comments and lines without '=' are skipped. A repeated key
// keeps its last value, and an unreadable file gives an empty map.
QHash<QString, QString> ReadProperties(const QString& path)
{
    QHash<QString, QString> properties;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return properties;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || equals < 0)
            continue;
        properties.insert(line.left(equals), line.mid(equals + 1));
    }
    return properties;
}

/// The first whole line of the output that holds text, without avrdude's
/// prefix; "" for none.
QString LineWith(const QString& output, const QString& text)
{
    // The match ignores case, so both "Error" and "error" lines qualify.
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.contains(text, Qt::CaseInsensitive))
            return line.trimmed();
    }
    return {};
}

} // namespace

QList<CUploadBoard> UploadBoards(const QString& coreFolder)
{
    const QHash<QString, QString> properties = ReadProperties(coreFolder + QStringLiteral("/boards.txt"));
    QList<CUploadBoard> boards;
    for (const BoardKey& key : kBoards) {
        const QString entry = QString::fromLatin1(key.entry);
        // For "nano-old" this is "nano.menu.cpu.atmega328old". The key itself holds the menu
        // item's display text, and its sub-keys hold the overriding settings.
        const QString menu = entry + QStringLiteral(".menu.cpu.") + QString::fromLatin1(key.cpu);
        // A menu item's setting wins over the board's own.
        const auto setting = [&](const QString& name) {
            if (*key.cpu && properties.contains(menu + QLatin1Char('.') + name))
                return properties.value(menu + QLatin1Char('.') + name);
            return properties.value(entry + QLatin1Char('.') + name);
        };
        // A board whose entry or menu item this core lacks is dropped, so the list can be shorter
        // than kBoards, or empty.
        if (!properties.contains(entry + QStringLiteral(".name")) || (*key.cpu && !properties.contains(menu)))
            continue;
        CUploadBoard board;
        board.id = QString::fromLatin1(key.id);
        board.name = properties.value(entry + QStringLiteral(".name"));
        if (*key.cpu)
            board.name += QStringLiteral(", ") + properties.value(menu);
        // "nano" yields "arduino:avr:nano:cpu=atmega328"; "uno", which has no menu item, yields
        // just "arduino:avr:uno".
        board.fqbn = QStringLiteral("arduino:avr:") + entry;
        if (*key.cpu)
            board.fqbn += QStringLiteral(":cpu=") + QString::fromLatin1(key.cpu);
        board.mcu = setting(QStringLiteral("build.mcu"));
        board.protocol = setting(QStringLiteral("upload.protocol"));
        board.speed = setting(QStringLiteral("upload.speed")).toInt();
        board.maxFlash = setting(QStringLiteral("upload.maximum_size")).toInt();
        board.maxRam = setting(QStringLiteral("upload.maximum_data_size")).toInt();
        boards.append(board);
    }
    return boards;
}

std::optional<CUploadBoard> FindUploadBoard(const QString& id, const QString& coreFolder)
{
    for (const CUploadBoard& board : UploadBoards(coreFolder)) {
        if (board.id == id)
            return board;
    }
    return std::nullopt;
}

QString OtherBootloaderBoard(const QString& id)
{
    // "uno" and "nano" both point to "nano-old", and "nano-old" points back to "nano". Any other
    // id, such as "mega", gets the empty string.
    if (id == QStringLiteral("nano") || id == QStringLiteral("uno"))
        return QStringLiteral("nano-old");
    if (id == QStringLiteral("nano-old"))
        return QStringLiteral("nano");
    return {};
}

QString AvrdudeConfig(const QString& coreFolder)
{
    const QString config
        = ReadProperties(coreFolder + QStringLiteral("/platform.txt")).value(QStringLiteral("tools.avrdude.config.path"));
    // Without the core's word, Debian's own.
    return config.isEmpty() || config.contains(QLatin1Char('{')) ? QStringLiteral("/etc/avrdude.conf") : config;
}

QStringList AvrdudeArguments(const CUploadBoard& board, const QString& port, const QString& hex, const QString& config)
{
    // As the core's tools.avrdude.upload.pattern has it, verifying.
    return { QStringLiteral("-C") + config, QStringLiteral("-p") + board.mcu, QStringLiteral("-c") + board.protocol,
        QStringLiteral("-P") + port, QStringLiteral("-b") + QString::number(board.speed), QStringLiteral("-D"),
        QStringLiteral("-Uflash:w:") + hex + QStringLiteral(":i") };
}

QStringList ArduinoCliUploadArguments(
    const CUploadBoard& board, const QString& port, const QString& buildPath, const QString& sketchFolder)
{
    // The sketch folder is arduino-cli's positional argument, and --input-dir points the upload at
    // the build already made.
    return { QStringLiteral("upload"), QStringLiteral("--fqbn"), board.fqbn, QStringLiteral("--port"), port,
        QStringLiteral("--input-dir"), buildPath, QStringLiteral("--verify"), sketchFolder };
}

CUploadFailure UploadFailure(const QString& output, const QString& port, const CUploadBoard& board)
{
    using Kind = CUploadFailure::Kind;
    CUploadFailure failure;
    const QString where = port.isEmpty() ? QStringLiteral("the port") : port;
    // The tests run in this order and the first match wins. Output that holds both "Permission
    // denied" and "not in sync", for example, is reported as PermissionDenied. NoPort needs both
    // of its phrases.
    if (output.contains(QStringLiteral("No such file or directory")) && output.contains(QStringLiteral("open port"))) {
        failure.kind = Kind::NoPort;
        failure.message = QStringLiteral("There is no serial port %1. Plug the board in (some USB cables carry only "
                                         "power), wait a moment and choose its port from the list.")
                              .arg(where);
    } else if (output.contains(QStringLiteral("Permission denied"))) {
        failure.kind = Kind::PermissionDenied;
        failure.message = QStringLiteral(
            "You may not use %1. Serial ports belong to the group dialout: add yourself to it (sudo usermod -aG "
            "dialout $USER), then log out and in again, since a group counts only from the next login.")
                              .arg(where);
    } else if (output.contains(QStringLiteral("Device or resource busy"))) {
        failure.kind = Kind::PortBusy;
        failure.message = QStringLiteral(
            "Another program holds %1: a serial monitor, or on Linux ModemManager or brltty, which take new serial "
            "ports for themselves. Close it (stop ModemManager, or remove brltty if you use no braille display) "
            "and upload again.")
                              .arg(where);
    } else if (output.contains(QStringLiteral("Input/output error")) || output.contains(QStringLiteral("read error"))
        || output.contains(QStringLiteral("unable to write"))) {
        failure.kind = Kind::BoardGone;
        failure.message = QStringLiteral("The board went away during the upload. Check the cable and upload again; "
                                         "the bootloader is untouched and takes the next upload.");
    } else if (output.contains(QStringLiteral("not in sync")) || output.contains(QStringLiteral("not responding"))
        || output.contains(QStringLiteral("timeout communicating with programmer"))) {
        failure.kind = Kind::NotInSync;
        failure.message = QStringLiteral("The board on %1 does not answer as the %2's bootloader would (not in "
                                         "sync). Check the board chosen and that nothing else is on the port.")
                              .arg(where, board.name);
        // Only NotInSync suggests another board. For "uno" or "nano" the hint names the
        // old-bootloader Nano, for "nano-old" the new one, and "mega" gets no hint.
        failure.otherBoard = OtherBootloaderBoard(board.id);
        if (failure.otherBoard == QStringLiteral("nano-old"))
            failure.message += QStringLiteral(" Many Nanos, clones above all, carry the old bootloader: try "
                                              "the Arduino Nano with the old bootloader.");
        else if (!failure.otherBoard.isEmpty())
            failure.message += QStringLiteral(" A Nano with the new bootloader answers faster: try the "
                                              "Arduino Nano with the ATmega328P.");
    } else {
        failure.kind = Kind::Other;
        // Quotes the first line that mentions an error; when there is none, the message reads just
        // "The upload failed." plus the closing sentence.
        const QString error = LineWith(output, QStringLiteral("error"));
        failure.message = QStringLiteral("The upload failed") + (error.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + error)
            + QStringLiteral(" The full output says more.");
    }
    return failure;
}

int UploadProgress(const QString& output)
{
    // Counts the '#' marks of the bar whose '|' comes first at or after from, and stops at the
    // closing '|' or a line end. When no '|' follows, indexOf gives -1, i starts at 0 and the loop
    // never runs.
    const auto hashesAfter = [&](qsizetype from) {
        int count = 0;
        for (qsizetype i = output.indexOf(QLatin1Char('|'), from) + 1; i > 0 && i < output.size(); ++i) {
            if (output[i] == QLatin1Char('#'))
                ++count;
            else if (output[i] == QLatin1Char('|') || output[i] == QLatin1Char('\n'))
                break;
        }
        return count;
    };
    const qsizetype writing = output.lastIndexOf(QStringLiteral("Writing |"));
    if (writing < 0)
        return 0;
    // A bar has 50 marks; the verifying bar is the Reading one after it.
    const qsizetype reading = output.indexOf(QStringLiteral("Reading |"), writing);
    // Worked through: a full writing bar of 50 marks and a reading bar of 25 so far give 75. The
    // last "Writing |" is used, and min caps the sum at 100.
    return std::min(100, hashesAfter(writing) + (reading < 0 ? 0 : hashesAfter(reading)));
}

CProgramSize ProgramSize(const QString& buildOutput)
{
    CProgramSize size;
    static const QRegularExpression flash(QStringLiteral("Sketch uses (\\d+) bytes"));
    static const QRegularExpression ram(QStringLiteral("Global variables use (\\d+) bytes"));
    if (const QRegularExpressionMatch match = flash.match(buildOutput); match.hasMatch())
        size.flash = match.captured(1).toInt();
    if (const QRegularExpressionMatch match = ram.match(buildOutput); match.hasMatch())
        size.ram = match.captured(1).toInt();
    return size;
}

CBoardUpload::CBoardUpload(QObject* parent)
    : QObject(parent)
    , m_scratch(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/live-device"))
{
    // Merged channels send stderr into the same readyRead handler, and so into the text that
    // UploadFailure parses.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // A group of its own, so Cancel reaches what the tool started too.
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(&m_process, &QProcess::readyRead, this, [this] {
        const QString text = QString::fromLocal8Bit(m_process.readAll());
        m_output += text;
        m_phaseOutput += text;
        emit OutputAdded(text);
        if (m_phase == Phase::Uploading)
            emit Progress(UploadProgress(m_phaseOutput));
    });
    connect(&m_process, &QProcess::finished, this, &CBoardUpload::OnFinished);
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Only FailedToStart is handled here, because QProcess then emits no finished signal;
        // crashes still arrive through OnFinished. Resetting the phase makes IsRunning report
        // false.
        if (error != QProcess::FailedToStart)
            return;
        m_phase = Phase::Idle;
        CUploadFailure failure;
        failure.message = QStringLiteral("%1 could not start.").arg(m_process.program());
        emit Failed(failure);
    });
    m_portWatch.setInterval(200);
    connect(&m_portWatch, &QTimer::timeout, this, &CBoardUpload::CheckPort);
}

CBoardUpload::~CBoardUpload()
{
    Cancel();
}

bool CBoardUpload::IsRunning() const
{
    return m_phase != Phase::Idle;
}

void CBoardUpload::Start(
    CDesignGraph& design, const std::string& projectName, const CUploadBoard& board, const QString& port)
{
    // Cancel comes first, so a previous run's process is killed while the phase is already Idle
    // and its OnFinished stays silent.
    Cancel();
    m_clock.start();
    m_output.clear();
    m_board = board;
    m_port = port;
    m_size = {};
    // The tool is looked up on every Start, so a changed setting is picked up. A failure here, or
    // in generation, leaves the phase Idle.
    m_toolchain = FindArduinoToolchain();
    if (!m_toolchain.Found()) {
        CUploadFailure failure;
        failure.message = MissingToolchainMessage();
        emit Failed(failure);
        return;
    }
    emit Status(QStringLiteral("Generating the sketch"));
    const CScratchSketch sketch = GenerateScratchSketch(design, projectName, m_scratch, board.id);
    if (!sketch.problem.isEmpty()) {
        emit GenerationFailed(sketch.problem, sketch.blockId);
        return;
    }
    m_sketchFile = sketch.sketchFile;
    m_buildPath = sketch.buildPath;
    m_hex = sketch.hex;
    const QString cache = QDir(m_scratch).filePath(QStringLiteral("core-cache"));
    QDir().mkpath(m_buildPath);
    QDir().mkpath(cache);
    m_phase = Phase::Building;
    emit Status(QStringLiteral("Building for the %1").arg(board.name));
    Run(m_toolchain.program, BuildArguments(m_toolchain, m_sketchFile, board.fqbn, m_buildPath, cache));
}

void CBoardUpload::Run(const QString& program, const QStringList& arguments)
{
    // After this clear, m_phaseOutput holds only the current process's text, which ProgramSize,
    // UploadProgress and UploadFailure parse. The echoed command line goes into m_output alone.
    m_phaseOutput.clear();
    const QString line = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QLatin1Char('\n');
    m_output += line;
    emit OutputAdded(line);
    m_process.start(program, arguments);
}

void CBoardUpload::StartUpload()
{
    m_phase = Phase::Uploading;
    m_portVanished = false;
    // Only a port that is there can go away; a missing one is the
    // uploader's to report.
    m_portExisted = QFileInfo::exists(m_port);
    emit Progress(0);
    emit Status(QStringLiteral("Uploading to %1").arg(m_port));
    // arduino-cli uploads by itself from the build folder. The builder kind runs avrdude directly,
    // with the configuration that m_core's platform.txt names.
    if (m_toolchain.kind == CArduinoToolchain::Kind::ArduinoCli) {
        Run(m_toolchain.program,
            ArduinoCliUploadArguments(m_board, m_port, m_buildPath, QFileInfo(m_sketchFile).absolutePath()));
    } else {
        const QString avrdude = QStandardPaths::findExecutable(QStringLiteral("avrdude"));
        if (avrdude.isEmpty()) {
            m_phase = Phase::Idle;
            CUploadFailure failure;
            failure.message = QStringLiteral("avrdude, the uploader, is not installed: install the package avrdude.");
            emit Failed(failure);
            return;
        }
        Run(avrdude, AvrdudeArguments(m_board, m_port, m_hex, AvrdudeConfig(m_core)));
    }
    m_portWatch.start();
}

void CBoardUpload::CheckPort()
{
    // A board pulled out takes its port with it; the uploader may wait on
    // it for long, so it is stopped here.
    if (m_phase == Phase::Uploading && m_portExisted && !QFileInfo::exists(m_port) && !m_portVanished) {
        // The flag limits the kill to a single one. It also tells OnFinished to report BoardGone
        // instead of parsing the killed uploader's output.
        m_portVanished = true;
        if (m_process.state() != QProcess::NotRunning)
            ::kill(-pid_t(m_process.processId()), SIGKILL);
    }
}

void CBoardUpload::OnFinished(int exitCode, QProcess::ExitStatus status)
{
    m_portWatch.stop();
    // The phase is copied and reset before anything is emitted, so a handler sees IsRunning as
    // false and may call Start again. An Idle phase, as after Cancel, matches neither branch and
    // emits nothing.
    const Phase phase = m_phase;
    m_phase = Phase::Idle;
    const bool ok = status == QProcess::NormalExit && exitCode == 0;
    if (phase == Phase::Building) {
        // A zero exit is not enough: without the .hex file there is nothing to upload. The size is
        // read before StartUpload, because its Run clears m_phaseOutput.
        if (!ok || !QFileInfo::exists(m_hex)) {
            emit Status(QStringLiteral("The build failed"));
            emit BuildFailed(m_phaseOutput, m_sketchFile);
            return;
        }
        m_size = ProgramSize(m_phaseOutput);
        StartUpload();
    } else if (phase == Phase::Uploading) {
        if (m_portVanished) {
            CUploadFailure failure;
            failure.kind = CUploadFailure::Kind::BoardGone;
            // The fixed "Input/output error" text selects BoardGone's wording for this port and
            // board, in place of the killed uploader's own output.
            failure.message = UploadFailure(QStringLiteral("Input/output error"), m_port, m_board).message;
            emit Failed(failure);
        } else if (!ok) {
            emit Failed(UploadFailure(m_phaseOutput, m_port, m_board));
        } else {
            emit Progress(100);
            emit Finished(m_clock.elapsed() / 1000.0, m_size, m_board);
        }
    }
}

void CBoardUpload::Cancel()
{
    m_portWatch.stop();
    m_phase = Phase::Idle;
    if (m_process.state() != QProcess::NotRunning) {
        // The whole group: arduino-cli's avrdude, arduino-builder's compilers.
        ::kill(-pid_t(m_process.processId()), SIGKILL);
        // Waits up to 5 s for the killed process to finish, so a following Start can reuse
        // m_process.
        m_process.waitForFinished(5000);
    }
}

QString SizeShare(int used, int size)
{
    // Worked through: 7102 of 32256 gives 7102 * 100 / 32256 = 22 by integer division. A used of
    // -1, the ProgramSize default, gives "unknown", and a size of 0 or less gives the bytes
    // without dividing.
    if (used < 0)
        return QStringLiteral("unknown");
    return size > 0 ? QStringLiteral("%1 of %2 bytes (%3%)").arg(used).arg(size).arg(used * 100 / size)
                    : QStringLiteral("%1 bytes").arg(used);
}

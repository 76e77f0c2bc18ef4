#pragma once

#include "generator/arduinotoolchain.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>
#include <string>

class CDesignGraph;

/// Where Debian's arduino-core-avr keeps the AVR core.
inline constexpr const char* kDebianAvrCore = "/usr/share/arduino/hardware/arduino/avr";

/// A board a design can be uploaded to, with what the installed core's
/// boards.txt says about it: its bootloader's protocol and speed, and how
/// much flash and RAM a program may use.
struct CUploadBoard {
    QString id; // "uno", "nano", "nano-old", "mega": what mlgen and the settings take
    QString name; // for people: "Arduino Nano (old bootloader)"
    QString fqbn;
    QString mcu;
    QString protocol;
    int speed = 0;
    int maxFlash = 0;
    int maxRam = 0;
};

/// The supported boards as the core in coreFolder describes them; a board
/// the core lacks is left out.
QList<CUploadBoard> UploadBoards(const QString& coreFolder = QString::fromLatin1(kDebianAvrCore));
std::optional<CUploadBoard> FindUploadBoard(const QString& id, const QString& coreFolder = QString::fromLatin1(kDebianAvrCore));
/// The board most like this one that may be what is really there: the
/// Nano's other bootloader; "" for none.
QString OtherBootloaderBoard(const QString& id);

/// avrdude's configuration as the core's platform.txt names it.
QString AvrdudeConfig(const QString& coreFolder = QString::fromLatin1(kDebianAvrCore));
/// The uploader's arguments for a board, a port and a built program.
QStringList AvrdudeArguments(const CUploadBoard& board, const QString& port, const QString& hex, const QString& config);
QStringList ArduinoCliUploadArguments(const CUploadBoard& board, const QString& port, const QString& buildPath,
    const QString& sketchFolder);

/// What went wrong in an upload, from the uploader's own output, said as
/// what to do about it.
struct CUploadFailure {
    enum class Kind { NoPort, PermissionDenied, PortBusy, NotInSync, BoardGone, Other };
    Kind kind = Kind::Other;
    QString message;
    /// For NotInSync on a board with another bootloader: that board's id.
    QString otherBoard;
};
CUploadFailure UploadFailure(const QString& output, const QString& port, const CUploadBoard& board);

/// How far the uploader's progress bars say it is, 0 to 100: writing is the
/// first half, verifying the second.
int UploadProgress(const QString& output);

/// What the build says the program uses; -1 where it does not say.
struct CProgramSize {
    int flash = -1;
    int ram = -1;
};
CProgramSize ProgramSize(const QString& buildOutput);
/// "7102 of 32256 bytes (22%)": what a program uses of the board; "unknown"
/// when the build did not say, the bytes alone when the size is not known.
QString SizeShare(int used, int size);

/// Builds a design as Run on Simulated Board does (the same scratch folder,
/// the same core cache, the same tool) and uploads it through a serial
/// port. Every process it starts runs in a process group of its own, so
/// Cancel ends the tool and whatever it started.
class CBoardUpload : public QObject {
    Q_OBJECT
public:
    explicit CBoardUpload(QObject* parent = nullptr);
    ~CBoardUpload() override;

    void SetScratchFolder(const QString& folder) { m_scratch = folder; }
    void SetCoreFolder(const QString& folder) { m_core = folder; }

    /// Generates, builds and uploads; Finished or Failed follows.
    void Start(CDesignGraph& design, const std::string& projectName, const CUploadBoard& board, const QString& port);
    /// Stops whatever runs; nothing is left behind.
    void Cancel();
    bool IsRunning() const;
    /// Everything the tools printed, for the full output.
    QString Output() const { return m_output; }
    /// The processes in flight, for tests.
    qint64 ProcessId() const { return m_process.processId(); }

signals:
    void Status(const QString& text);
    /// 0 to 100 while uploading.
    void Progress(int percent);
    /// More of the tools' output.
    void OutputAdded(const QString& text);
    /// The design did not generate: the message and the block it points at.
    void GenerationFailed(const QString& message, int blockId);
    void BuildFailed(const QString& output, const QString& sketchFile);
    void Failed(const CUploadFailure& failure);
    /// Done: the time it took and what the program uses of the board.
    void Finished(double seconds, const CProgramSize& size, const CUploadBoard& board);

private:
    void Run(const QString& program, const QStringList& arguments);
    void OnFinished(int exitCode, QProcess::ExitStatus status);
    void StartUpload();
    void CheckPort();

    enum class Phase { Idle, Building, Uploading };
    Phase m_phase = Phase::Idle;
    QString m_scratch;
    QString m_core = QString::fromLatin1(kDebianAvrCore);
    CArduinoToolchain m_toolchain;
    CUploadBoard m_board;
    QString m_port;
    QString m_sketchFile;
    QString m_buildPath;
    QString m_hex;
    CProgramSize m_size;
    QProcess m_process;
    QString m_output;
    QString m_phaseOutput;
    QElapsedTimer m_clock;
    QTimer m_portWatch;
    bool m_portExisted = false;
    bool m_portVanished = false;
};

#pragma once

#include "generator/arduinotoolchain.h"
#include "app/compilermessages.h"

#include "liveprotocol/liveprotocol.h"

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <string>

class CMenuloomDoc;

/// One run of the design on the simulated board: the sketch generated into
/// a scratch folder (never the maker's output folder), built with the
/// Arduino tool found on the machine, and run live in mlsim, a process of
/// its own. Commands go to it and its reports come back as signals, both
/// through the live protocol (liveprotocol.h). A crashed or killed mlsim, or
/// one that stops answering, ends the run with a message; the designer
/// carries on.
class CLiveDeviceRun : public QObject {
    Q_OBJECT
public:
    explicit CLiveDeviceRun(QObject* parent = nullptr);
    ~CLiveDeviceRun() override;

    /// Where sketches are generated and built; the build cache stays there
    /// between runs, so a run after a small edit builds only the sketch.
    static QString DefaultScratchFolder();
    void SetScratchFolder(const QString& folder) { m_scratch = folder; }

    /// Generates, builds and starts the design; a run under way stops first.
    void Start(CMenuloomDoc& document);
    /// Stops the build or the simulation.
    void Stop();
    /// Starts the last built firmware again from power-on.
    void Reset();
    bool IsRunning() const;
    /// Hands a command to the simulated board; nothing while none runs.
    void Send(const LiveProtocol::Command& command);

    /// The file the board's EEPROM is kept in between runs: one per project
    /// (by its path, or its name while untitled) and board, in the user's
    /// data folder, so another project starts with an erased EEPROM.
    static QString EepromFile(CMenuloomDoc& document, const QString& board);
    QString CurrentEepromFile() const { return m_eepromFile; }

    /// The sketch file of the last generation, and mlsim's process (for
    /// tests that end it from outside).
    QString SketchFile() const { return m_sketchFile; }
    QProcess& Simulator() { return m_mlsim; }

signals:
    /// What the run is doing now, for the pane's status line.
    void Status(const QString& text);
    /// The run could not start or went wrong: no tool, a failed check, a
    /// failed build, a crashed simulator.
    void Failed(const QString& message);
    void BuildFailed(const QList<CCompilerError>& errors, const QString& output);
    /// mlsim took the firmware: the display's size, the triggers that reach
    /// it and whether it has an encoder.
    void Ready(int columns, int rows, const QList<LiveProtocol::Trigger>& triggers, bool encoder);
    /// A display row changed: its ROM codes.
    void LcdRow(int row, const QByteArray& codes);
    /// The firmware defined a user character (0 to 7): its 8 dot rows.
    void UserCharacter(int code, const QByteArray& dots);
    void Backlight(bool on);
    void DisplayOn(bool on);
    /// How the firmware drives an Arduino pin.
    void Pin(int pin, LiveProtocol::PinDrive drive);
    /// The firmware read an analog input (A0 is 0) for the first time.
    void AnalogRead(int input);
    void SerialBytes(const QByteArray& bytes);
    /// The screen or menu the firmware shows now, by block id.
    void ObjectShown(int id);
    /// Whether simulated time keeps up with the wall clock, and how far it
    /// lags when not.
    void Timing(bool keepingUp, double lagMs);
    /// mlsim refused a command.
    void CommandError(const QString& text);

private:
    bool Generate(CMenuloomDoc& document, QString& problem);
    void StartBuild();
    void OnBuildFinished(int exitCode, QProcess::ExitStatus status);
    void StartSimulator();
    void OnSimulatorOutput();
    void OnSimulatorFinished(int exitCode, QProcess::ExitStatus status);
    /// Acts on one of mlsim's lines, its line end taken off.
    void OnLine(const std::string& line);
    void CheckAlive();

    QString m_scratch;
    QString m_board;
    CArduinoToolchain m_toolchain;
    QString m_sketchFile;
    QString m_buildPath;
    QString m_elf;
    QString m_eepromFile;
    bool m_sketchChanged = true;
    QProcess m_builder;
    QProcess m_mlsim;
    /// Set while Stop ends a process on purpose.
    bool m_stopping = false;
    QString m_simulatorErrors;
    QTimer m_watchdog;
    QElapsedTimer m_sinceLine;
    QElapsedTimer m_sinceStart;
};

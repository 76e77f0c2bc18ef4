#pragma once

#include "panels/pinlabel.h"

#include "liveprotocol/liveprotocol.h"

#include <QElapsedTimer>
#include <QHash>
#include <QWidget>

#include <map>
#include <optional>

class CBlackButton;
class CEncoderKnob;
class CLcdGlass;
class QGridLayout;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QVBoxLayout;

/// One compiler error as the pane lists it.
struct CDeviceError {
    QString text;
    /// The code block it leads to; -1 for none, 0 for the declarations.
    int blockId = -1;
    int codeLine = 0;
};

/// The simulated device beside its diagram: the LCD, the design's buttons
/// and encoder as controls, sliders for the analog inputs the firmware
/// reads, indicators for the pins it drives, its serial output, and the
/// state of the run (building, running, keeping up, failed) with the
/// compiler's errors. It knows nothing of the simulator or of how commands
/// reach it: what the maker does comes out as the device's commands, typed
/// values (press SEL, turn -1, set A0 to 2.5 V) that whoever runs the device
/// hands on. No command word is spelt here.
class CDevicePane : public QWidget {
    Q_OBJECT
public:
    explicit CDevicePane(QWidget* parent = nullptr);

    CLcdGlass* Lcd() const { return m_lcd; }
    CEncoderKnob* Knob() const { return m_knob; }
    /// The button of a trigger.
    CBlackButton* TriggerButton(LiveProtocol::Trigger trigger) const { return m_buttons.at(trigger); }
    /// The button of a push button whose trigger is User, by its pin; null
    /// for another pin.
    CBlackButton* UserButton(int pin) const { return m_userButtons.value(pin); }
    /// The board restarts with its EEPROM kept; the EEPROM is erased.
    CBlackButton* PowerCycleButton() const { return m_powerCycle; }
    CBlackButton* EraseEepromButton() const { return m_eraseEeprom; }
    QLabel* StatusLabel() const { return m_status; }
    QLabel* TimingLabel() const { return m_timing; }
    QListWidget* ErrorList() const { return m_errors; }
    QPlainTextEdit* SerialMonitor() const { return m_serial; }
    CBlackButton* DetachButton() const { return m_detach; }
    /// The detach button names what it does next: detach, or dock again.
    void SetDetached(bool detached);

    /// A new run: everything of the last one is cleared.
    void ClearRun();
    /// Another project: nothing of the last one's device is left, the pane
    /// says how to start the new one.
    void Forget();
    /// Whether the design has a rotary encoder: only then the knob shows.
    void SetEncoder(bool present);
    void SetStatus(const QString& text, bool problem = false);
    /// The device took the firmware: the display's size, and which triggers
    /// and whether an encoder reach it; the others are disabled. Power Cycle
    /// and Erase EEPROM are enabled with the first trigger or the encoder.
    void Prepare(int columns, int rows, const QList<LiveProtocol::Trigger>& triggers, bool encoder);
    /// The design's push buttons whose trigger is User, by pin: each gets a
    /// button, enabled once the device took the firmware.
    void SetUserButtons(const QList<int>& pins);
    /// The board the pins are labelled for.
    void SetBoard(BoardKind board) { m_board = board; }
    void SetTiming(bool keepingUp, double lagMs);
    /// How the firmware drives an Arduino pin: outputs get a lamp.
    void SetPin(int pin, LiveProtocol::PinDrive drive);
    /// The firmware read analog input `input` (A0 is 0): it gets a slider.
    void AddAnalogInput(int input);
    void AppendSerial(const QByteArray& bytes);
    void ShowErrors(const QList<CDeviceError>& errors);

signals:
    /// What the maker did to the device: a button down or up, the knob
    /// turned, an analog input's voltage set.
    void Command(const LiveProtocol::Command& command);
    /// The maker double-clicked an error that leads to design code.
    void ErrorActivated(int blockId, int codeLine);
    /// The maker wants the device in a window of its own, or back.
    void DetachRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    /// A trigger's button went down or up, by click, key or knob.
    void Down(LiveProtocol::Trigger trigger);
    void Up(LiveProtocol::Trigger trigger);
    /// Sends a button's down command, and its up command no sooner than a
    /// finger would; held names the button.
    void SendDown(const QString& held, const LiveProtocol::Command& command);
    void SendUp(const QString& held, const LiveProtocol::Command& command);
    /// The trigger a key stands for: S, N, P, B; none for others.
    static std::optional<LiveProtocol::Trigger> TriggerOfKey(int key);

    QLabel* m_status = nullptr;
    QLabel* m_timing = nullptr;
    CBlackButton* m_detach = nullptr;
    CLcdGlass* m_lcd = nullptr;
    std::map<LiveProtocol::Trigger, CBlackButton*> m_buttons;
    CEncoderKnob* m_knob = nullptr;
    CBlackButton* m_powerCycle = nullptr;
    CBlackButton* m_eraseEeprom = nullptr;
    QLabel* m_userHeading = nullptr;
    QWidget* m_userRow = nullptr;
    QHash<int, CBlackButton*> m_userButtons;
    BoardKind m_board = BoardKind::Uno;
    QWidget* m_inputs = nullptr;
    QGridLayout* m_inputGrid = nullptr;
    /// The value label of each analog input's slider.
    QHash<int, QLabel*> m_analogValues;
    QLabel* m_pinsLabel = nullptr;
    QHash<int, QLabel*> m_pins;
    QWidget* m_pinRow = nullptr;
    QLabel* m_serialHeading = nullptr;
    QPlainTextEdit* m_serial = nullptr;
    QListWidget* m_errors = nullptr;
    QList<LiveProtocol::Trigger> m_triggers;
    QHash<QString, QElapsedTimer> m_heldSince;
};

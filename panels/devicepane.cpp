/*
 * Builds the simulated device's controls once and lets each run reset and refill them, turning
 * what the maker does into Command signals. Trigger buttons, S/N/P/B keys and the knob's push all
 * pass through Down and Up, which time each hold by name so that an up command never follows its
 * down sooner than kShortestPressMs. ClearRun empties the run's lamps, sliders, serial text and
 * errors; Prepare then enables just the triggers, encoder and board buttons the firmware reaches.
 * Forget runs both with an empty design, leaving every control disabled.
 */
#include "panels/devicepane.h"

#include "darkkit/blackbutton.h"
#include "darkkit/blackslider.h"
#include "panels/encoderknob.h"
#include "panels/lcdglass.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QFontDatabase>
#include <QScrollBar>
#include <QTimer>

namespace {

using LiveProtocol::ButtonMove;
using LiveProtocol::Trigger;

/// The trigger buttons as the pane shows them, and the key that holds each.
struct TriggerControl {
    Trigger trigger;
    const char* label;
    int key;
};
// The order here sets the grid cells: index / 2 and index % 2 put SEL and NEXT on the first row,
// PREV and BACK on the second. Label and TriggerOfKey search this same table.
const TriggerControl kTriggerControls[] = {
    { Trigger::Sel, "SEL", Qt::Key_S },
    { Trigger::Next, "NEXT", Qt::Key_N },
    { Trigger::Prev, "PREV", Qt::Key_P },
    { Trigger::Back, "BACK", Qt::Key_B },
};
// SendUp holds back an up command until this long after its down: an up 20 ms after the down goes
// out 40 ms later.
const qint64 kShortestPressMs = 60;
/// Output lamps side by side before a new row starts.
const int kPinsPerRow = 5;

// Gives an empty QString for a trigger the table lacks.
QString Label(Trigger trigger)
{
    for (const TriggerControl& control : kTriggerControls) {
        if (control.trigger == trigger)
            return QString::fromLatin1(control.label);
    }
    return {};
}

// Bold version of the label's own font, so headings keep the style's size and family.
QLabel* Heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

CDevicePane::CDevicePane(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("devicePane"));
    // Strong focus lets the pane receive the S/N/P/B key presses; every button below takes no
    // focus, so clicking one never steals it.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("deviceStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Texts that come during a run wrap: they must never widen the pane.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* top = new QHBoxLayout;
    top->addWidget(m_status, 1);
    m_detach = new CBlackButton(CBlackButton::PushButton, QStringLiteral("Detach"), this);
    m_detach->setObjectName(QStringLiteral("detachDevice"));
    m_detach->setToolTip(QStringLiteral("Put the device in a window of its own, to place beside the canvas or on a "
                                        "second screen, and make it as large as you like"));
    m_detach->setFocusPolicy(Qt::NoFocus);
    connect(m_detach, &QPushButton::clicked, this, &CDevicePane::DetachRequested);
    top->addWidget(m_detach, 0, Qt::AlignTop);
    layout->addLayout(top);
    m_timing = new QLabel(this);
    m_timing->setObjectName(QStringLiteral("deviceTiming"));
    m_timing->setWordWrap(true);
    m_timing->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_timing);

    m_lcd = new CLcdGlass(this);
    layout->addWidget(m_lcd);

    auto* controls = new QHBoxLayout;
    auto* buttons = new QGridLayout;
    int index = 0;
    for (const TriggerControl& control : kTriggerControls) {
        const QString label = QString::fromLatin1(control.label);
        const Trigger trigger = control.trigger;
        auto* button = new CBlackButton(CBlackButton::PushButton, label, this);
        button->setObjectName(QStringLiteral("button") + label);
        // label.left(1) is the key that holds the button, matching the table's keys S, N, P and B.
        button->setToolTip(
            QStringLiteral("%1: click, or hold the %2 key while the pane has the focus").arg(label, label.left(1)));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::pressed, this, [this, trigger] { Down(trigger); });
        connect(button, &QPushButton::released, this, [this, trigger] { Up(trigger); });
        // Two columns: index 3 goes to row 1, column 1.
        buttons->addWidget(button, index / 2, index % 2);
        m_buttons[trigger] = button;
        ++index;
    }
    controls->addLayout(buttons, 1);
    m_knob = new CEncoderKnob(this);
    connect(m_knob, &CEncoderKnob::Turned, this, [this](int detents) { emit Command(LiveProtocol::Turn { detents }); });
    // A push of the knob is SEL: it goes through the same Down/Up path and the same hold timer as
    // the SEL button.
    connect(m_knob, &CEncoderKnob::Pushed, this, [this](bool down) {
        if (down)
            Down(Trigger::Sel);
        else
            Up(Trigger::Sel);
    });
    controls->addWidget(m_knob);
    layout->addLayout(controls);

    // What a board does besides its buttons: power goes off and on (RAM is
    // lost, the EEPROM keeps the saved settings), or the EEPROM is wiped.
    auto* board = new QHBoxLayout;
    m_powerCycle = new CBlackButton(CBlackButton::PushButton, QStringLiteral("Power Cycle"), this);
    m_powerCycle->setObjectName(QStringLiteral("powerCycleButton"));
    m_powerCycle->setToolTip(QStringLiteral("Switch the board off and on: its EEPROM, and the saved values in it, stay"));
    m_eraseEeprom = new CBlackButton(CBlackButton::PushButton, QStringLiteral("Erase EEPROM"), this);
    m_eraseEeprom->setObjectName(QStringLiteral("eraseEepromButton"));
    m_eraseEeprom->setToolTip(
        QStringLiteral("Erase the board's EEPROM: saved values start from their initial values at the next power-on"));
    for (CBlackButton* button : { m_powerCycle, m_eraseEeprom }) {
        button->setFocusPolicy(Qt::NoFocus);
        board->addWidget(button);
    }
    connect(m_powerCycle, &QPushButton::clicked, this, [this] { emit Command(LiveProtocol::PowerCycle {}); });
    connect(m_eraseEeprom, &QPushButton::clicked, this, [this] { emit Command(LiveProtocol::EraseEeprom {}); });
    layout->addLayout(board);

    // The user row stays hidden until SetUserButtons gives it at least one button.
    m_userHeading = Heading(QStringLiteral("User buttons"), this);
    m_userHeading->hide();
    layout->addWidget(m_userHeading);
    m_userRow = new QWidget(this);
    auto* userGrid = new QGridLayout(m_userRow);
    userGrid->setContentsMargins(0, 0, 0, 0);
    m_userRow->hide();
    layout->addWidget(m_userRow);

    m_inputs = new QWidget(this);
    m_inputGrid = new QGridLayout(m_inputs);
    m_inputGrid->setContentsMargins(0, 0, 0, 0);
    // The heading takes row 0 across all three columns; ClearRun removes every item but this one.
    m_inputGrid->addWidget(Heading(QStringLiteral("Analog inputs"), m_inputs), 0, 0, 1, 3);
    m_inputs->hide();
    layout->addWidget(m_inputs);

    m_pinsLabel = Heading(QStringLiteral("Outputs"), this);
    m_pinsLabel->hide();
    layout->addWidget(m_pinsLabel);
    m_pinRow = new QWidget(this);
    // Lamps in rows of a few, so that many outputs add rows, not width.
    auto* pinLayout = new QGridLayout(m_pinRow);
    pinLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pinRow);

    m_serialHeading = Heading(QStringLiteral("Serial monitor"), this);
    layout->addWidget(m_serialHeading);
    m_serial = new QPlainTextEdit(this);
    m_serial->setObjectName(QStringLiteral("serialMonitor"));
    m_serial->setReadOnly(true);
    // Beyond 2000 lines the oldest lines are dropped.
    m_serial->setMaximumBlockCount(2000);
    m_serial->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_serial, 1);

    m_errors = new QListWidget(this);
    m_errors->setObjectName(QStringLiteral("compilerErrors"));
    m_errors->setWordWrap(true);
    m_errors->hide();
    // Items carry the block in UserRole and the code line in UserRole + 1; a block of -1 means the
    // error leads nowhere, so its double-click emits nothing.
    connect(m_errors, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int blockId = item->data(Qt::UserRole).toInt();
        if (blockId >= 0)
            emit ErrorActivated(blockId, item->data(Qt::UserRole + 1).toInt());
    });
    layout->addWidget(m_errors, 2);
    // The pane opens in the not-running state, its controls disabled.
    Forget();
}

void CDevicePane::Forget()
{
    // ClearRun empties the run; SetUserButtons({}) deletes the user buttons; Prepare with no
    // triggers and no encoder hides the knob and disables the trigger, Power Cycle and Erase
    // EEPROM buttons.
    ClearRun();
    SetStatus(QStringLiteral("Not running. Tools > Run on Simulated Board (F5) starts the device."));
    SetUserButtons({});
    Prepare(16, 2, {}, false);
}

void CDevicePane::SetDetached(bool detached)
{
    m_detach->setText(detached ? QStringLiteral("Dock") : QStringLiteral("Detach"));
    m_detach->setToolTip(detached ? QStringLiteral("Put the device back beside the canvas")
                                  : QStringLiteral("Put the device in a window of its own, to place beside the canvas "
                                                   "or on a second screen, and make it as large as you like"));
}

void CDevicePane::SetEncoder(bool present)
{
    m_knob->setVisible(present);
}

void CDevicePane::ClearRun()
{
    m_errors->clear();
    m_errors->hide();
    m_serial->clear();
    m_serial->show();
    m_serialHeading->show();
    m_timing->clear();
    // The lamps are deleted and the map cleared, so the next run's SetPin builds lamps from cell 0
    // again.
    for (QLabel* pin : std::as_const(m_pins))
        delete pin;
    m_pins.clear();
    m_pinsLabel->hide();
    // Inputs go with the widgets of their row.
    while (m_inputGrid->count() > 1) {
        QLayoutItem* item = m_inputGrid->takeAt(1);
        delete item->widget();
        delete item;
    }
    m_analogValues.clear();
    m_inputs->hide();
    m_lcd->SetDisplayOn(false);
    m_lcd->SetBacklight(false);
    m_lcd->ClearUserCharacters();
    // User buttons are kept, but stay disabled until the next Prepare.
    for (CBlackButton* button : std::as_const(m_userButtons))
        button->setEnabled(false);
    m_powerCycle->setEnabled(false);
    m_eraseEeprom->setEnabled(false);
}

void CDevicePane::SetUserButtons(const QList<int>& pins)
{
    // The old buttons are deleted before the new list is built.
    qDeleteAll(m_userButtons);
    m_userButtons.clear();
    auto* grid = static_cast<QGridLayout*>(m_userRow->layout());
    for (const int pin : pins) {
        // A pin listed twice gets one button.
        if (m_userButtons.contains(pin))
            continue;
        // Labels use m_board, so SetBoard has to come first for the names to match the board.
        const QString label = PinLabel(pin, m_board);
        auto* button = new CBlackButton(CBlackButton::PushButton, QStringLiteral("User ") + label, m_userRow);
        button->setObjectName(QStringLiteral("userButton%1").arg(pin));
        button->setToolTip(
            QStringLiteral("The push button on pin %1: the sketch's ML_UserButtonPressed(%2) runs on a press")
                .arg(label)
                .arg(pin));
        button->setFocusPolicy(Qt::NoFocus);
        button->setEnabled(false);
        // The hold timer's name for this pin, kept apart from the trigger labels SEL, NEXT, PREV
        // and BACK.
        const QString held = QStringLiteral("pin %1").arg(pin);
        connect(button, &QPushButton::pressed, this, [this, held, pin] {
            SendDown(held, LiveProtocol::PinButton { ButtonMove::Down, pin });
        });
        connect(button, &QPushButton::released, this, [this, held, pin] {
            SendUp(held, LiveProtocol::PinButton { ButtonMove::Up, pin });
        });
        const int index = int(m_userButtons.size());
        // Three to a row: the fourth button, index 3, starts row 1.
        grid->addWidget(button, index / 3, index % 3);
        m_userButtons.insert(pin, button);
    }
    m_userHeading->setVisible(!m_userButtons.isEmpty());
    m_userRow->setVisible(!m_userButtons.isEmpty());
}

void CDevicePane::SetStatus(const QString& text, bool problem)
{
    m_status->setText(text);
    // Without a problem the style sheet is cleared, returning the text to the normal colour.
    m_status->setStyleSheet(problem ? QStringLiteral("color: rgb(255, 120, 110);") : QString());
}

void CDevicePane::Prepare(int columns, int rows, const QList<Trigger>& triggers, bool encoder)
{
    m_lcd->SetSize(columns, rows);
    m_triggers = triggers;
    for (const auto& [trigger, button] : m_buttons)
        button->setEnabled(triggers.contains(trigger));
    m_knob->setEnabled(encoder);
    SetEncoder(encoder);
    // User buttons are enabled whatever the triggers are.
    for (CBlackButton* button : std::as_const(m_userButtons))
        button->setEnabled(true);
    // With no trigger and no encoder the board buttons stay disabled, as after Forget.
    const bool running = encoder || !triggers.isEmpty();
    m_powerCycle->setEnabled(running);
    m_eraseEeprom->setEnabled(running);
}

void CDevicePane::SetTiming(bool keepingUp, double lagMs)
{
    if (keepingUp) {
        m_timing->setText(QStringLiteral("Real time"));
        m_timing->setStyleSheet(QString());
    } else {
        m_timing->setText(QStringLiteral("Slower than real time: this computer cannot keep up (%1 ms behind)")
                              .arg(qRound(lagMs)));
        m_timing->setStyleSheet(QStringLiteral("color: rgb(255, 190, 80);"));
    }
}

void CDevicePane::SetPin(int pin, LiveProtocol::PinDrive drive)
{
    const bool high = drive == LiveProtocol::PinDrive::OutputHigh;
    const bool output = high || drive == LiveProtocol::PinDrive::OutputLow;
    // value gives null for a pin that has no lamp yet.
    QLabel* label = m_pins.value(pin);
    if (!label) {
        // A pin that is not an output gets no new lamp; a pin that already has one keeps it and
        // turns grey.
        if (!output)
            return;
        label = new QLabel(m_pinRow);
        label->setObjectName(QStringLiteral("pin%1").arg(pin));
        const int index = int(m_pins.size());
        // Five lamps to a row: the sixth, index 5, starts row 1 at column 0.
        static_cast<QGridLayout*>(m_pinRow->layout())->addWidget(label, index / kPinsPerRow, index % kPinsPerRow);
        m_pins.insert(pin, label);
        m_pinsLabel->show();
    }
    const QString name = PinLabel(pin, m_board);
    label->setText(QStringLiteral("\u25CF ") + name);
    label->setToolTip(QStringLiteral("Pin %1 (Arduino pin number %2): %3")
                          .arg(name)
                          .arg(pin)
                          .arg(high        ? QStringLiteral("HIGH")
                                  : output ? QStringLiteral("LOW")
                                           : QStringLiteral("not an output")));
    label->setStyleSheet(high ? QStringLiteral("color: rgb(255, 80, 60);")
            : output          ? QStringLiteral("color: rgb(110, 40, 36);")
                              : QStringLiteral("color: gray;"));
    // Records the lamp's level as a property beside its colour.
    label->setProperty("high", high);
}

void CDevicePane::AddAnalogInput(int analogInput)
{
    // Asking again for an input that already has a slider adds nothing.
    if (m_analogValues.contains(analogInput))
        return;
    const QString input = QStringLiteral("A%1").arg(analogInput);
    // The next free row below the heading's row 0 and any rows already added.
    const int row = m_inputGrid->rowCount();
    auto* name = new QLabel(input, m_inputs);
    auto* slider = new CBlackSlider(Qt::Horizontal, m_inputs);
    slider->setObjectName(QStringLiteral("analog") + input);
    // The slider counts centivolts: 250 shows as 2.50 V and sends 2500, millivolts.
    slider->setRange(0, 500);
    slider->setToolTip(QStringLiteral("The voltage on %1, 0 to 5 V").arg(input));
    auto* value = new QLabel(QStringLiteral("0.00 V"), m_inputs);
    // Width is fixed for the widest text, so the label does not grow or shrink as the value
    // changes.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0.00 V ")));
    connect(slider, &QSlider::valueChanged, this, [this, analogInput, value](int centivolts) {
        value->setText(QString::number(centivolts / 100.0, 'f', 2) + QStringLiteral(" V"));
        emit Command(LiveProtocol::SetAnalog { analogInput, centivolts * 10 });
    });
    m_inputGrid->addWidget(name, row, 0);
    m_inputGrid->addWidget(slider, row, 1);
    m_inputGrid->addWidget(value, row, 2);
    m_analogValues.insert(analogInput, value);
    m_inputs->show();
}

void CDevicePane::AppendSerial(const QByteArray& bytes)
{
    QScrollBar* bar = m_serial->verticalScrollBar();
    // Only when the view already sat at the bottom does it follow new output; a maker scrolled up
    // to read stays where they are.
    const bool atEnd = bar->value() == bar->maximum();
    // Text always goes in at the end, wherever the maker clicked or selected.
    m_serial->moveCursor(QTextCursor::End);
    // Latin-1 maps each byte to one character, so no byte is lost or rejected.
    QString text = QString::fromLatin1(bytes);
    // With CR removed, CR LF and LF alike make one line break.
    text.remove(QLatin1Char('\r'));
    m_serial->insertPlainText(text);
    if (atEnd)
        bar->setValue(bar->maximum());
}

void CDevicePane::ShowErrors(const QList<CDeviceError>& errors)
{
    m_errors->clear();
    for (const CDeviceError& error : errors) {
        auto* item = new QListWidgetItem(error.text, m_errors);
        item->setData(Qt::UserRole, error.blockId);
        // The tooltip goes only on errors that lead to code, the ones a double-click opens.
        item->setData(Qt::UserRole + 1, error.codeLine);
        if (error.blockId >= 0)
            item->setToolTip(QStringLiteral("Double-click to open the code at this line"));
    }
    // An empty list hides the error list and shows the serial monitor again.
    m_errors->setVisible(!errors.isEmpty());
    // A build that failed has no serial output; its errors get the room.
    m_serialHeading->setVisible(errors.isEmpty());
    m_serial->setVisible(errors.isEmpty());
}

void CDevicePane::Down(Trigger trigger)
{
    // The label names the hold timer, so the button, its key and, for SEL, the knob's push share
    // one timer.
    SendDown(Label(trigger), LiveProtocol::TriggerButton { ButtonMove::Down, trigger });
}

void CDevicePane::Up(Trigger trigger)
{
    SendUp(Label(trigger), LiveProtocol::TriggerButton { ButtonMove::Up, trigger });
}

void CDevicePane::SendDown(const QString& held, const LiveProtocol::Command& command)
{
    // Each down restarts the timer of that name.
    m_heldSince[held].start();
    emit Command(command);
}

void CDevicePane::SendUp(const QString& held, const LiveProtocol::Command& command)
{
    // A tap shorter than the firmware's debounce time would never count;
    // a finger on a real button is never that quick.
    const qint64 heldMs = m_heldSince[held].isValid() ? m_heldSince[held].elapsed() : kShortestPressMs;
    if (heldMs >= kShortestPressMs)
        emit Command(command);
    else
        QTimer::singleShot(int(kShortestPressMs - heldMs), this, [this, command] { emit Command(command); });
}

std::optional<Trigger> CDevicePane::TriggerOfKey(int key)
{
    // A key outside the table gives no trigger.
    for (const TriggerControl& control : kTriggerControls) {
        if (control.key == key)
            return control.trigger;
    }
    return std::nullopt;
}

void CDevicePane::keyPressEvent(QKeyEvent* event)
{
    const std::optional<Trigger> trigger = TriggerOfKey(event->key());
    // Ctrl and Alt combinations go to the base class, so shortcuts such as Ctrl+S still reach the
    // window.
    if (!trigger || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Auto-repeat is ignored, so a held key is one press; a key whose trigger the firmware does
    // not reach is swallowed without effect.
    if (!event->isAutoRepeat() && m_triggers.contains(*trigger)) {
        // setDown shows the button pressed, as a click would.
        m_buttons.at(*trigger)->setDown(true);
        Down(*trigger);
    }
    event->accept();
}

void CDevicePane::keyReleaseEvent(QKeyEvent* event)
{
    // Releases are not filtered by modifier, so a press ends even if Ctrl or Alt went down while
    // the key was held.
    const std::optional<Trigger> trigger = TriggerOfKey(event->key());
    if (!trigger) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // Auto-repeat releases are skipped too, so only the real release sends the up.
    if (!event->isAutoRepeat() && m_triggers.contains(*trigger)) {
        m_buttons.at(*trigger)->setDown(false);
        Up(*trigger);
    }
    event->accept();
}

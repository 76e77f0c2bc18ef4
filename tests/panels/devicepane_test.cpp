// The Device pane on its own: what the maker does to its controls (clicks,
// keys, the knob, a slider) comes out as the device's typed commands, and
// what the device reports shows on the pane.
#include "panels/devicepane.h"

#include "darkkit/blackbutton.h"
#include "panels/encoderknob.h"

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include "../support/liveprotocolprint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using LiveProtocol::ButtonMove;
using LiveProtocol::Command;
using LiveProtocol::Trigger;
using LiveProtocol::TriggerButton;

/// How long the pane may hold back a release: a tap shorter than a finger
/// goes up only after that long.
const int kReleaseMs = 5000;

// Each test gets a fresh pane, sized and shown, whose emitted commands pile up in m_sent; a test
// clears m_sent before the action it checks.
class DevicePane : public testing::Test {
protected:
    void SetUp() override
    {
        // Records every emitted command in order, so the tests compare m_sent against whole
        // expected sequences.
        QObject::connect(&m_pane, &CDevicePane::Command, [this](const Command& command) { m_sent.push_back(command); });
        m_pane.resize(360, 720);
        m_pane.show();
        // QTest key and mouse events need an exposed window; the ASSERT in SetUp stops the test if
        // the pane never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_pane));
    }

    /// Waits until the pane sent this many commands.
    bool Sent(size_t count)
    {
        // Waits up to kReleaseMs for at least count commands, then requires exactly count, so an
        // extra command fails as well as a missing one: Sent(2) with three recorded returns false.
        return QTest::qWaitFor([&] { return m_sent.size() >= count; }, kReleaseMs) && m_sent.size() == count;
    }

    // The sequence one press and release of a trigger should give, with Down first.
    static std::vector<Command> DownUp(Trigger trigger)
    {
        return { TriggerButton { ButtonMove::Down, trigger }, TriggerButton { ButtonMove::Up, trigger } };
    }

    CDevicePane m_pane;
    std::vector<Command> m_sent;
};

// Each trigger is driven twice, by mouse and by its letter key, and each way must give exactly one
// Down followed by one Up.
TEST_F(DevicePane, TriggerButtonsAndTheirKeysSendDownThenUp)
{
    m_pane.Prepare(16, 2, { Trigger::Sel, Trigger::Next, Trigger::Prev, Trigger::Back }, false);
    struct Case {
        Trigger trigger;
        Qt::Key key;
    };
    const Case cases[] = {
        { Trigger::Sel, Qt::Key_S },
        { Trigger::Next, Qt::Key_N },
        { Trigger::Prev, Qt::Key_P },
        { Trigger::Back, Qt::Key_B },
    };
    for (const Case& c : cases) {
        // Names the trigger in any failure inside the loop.
        SCOPED_TRACE(LiveProtocol::TriggerName(c.trigger));
        // A quick click: the release still comes, once a finger could
        // have let go.
        m_sent.clear();
        // mouseClick presses and releases at once, so Sent(2) has to wait for the held-back Up.
        QTest::mouseClick(m_pane.TriggerButton(c.trigger), Qt::LeftButton);
        ASSERT_TRUE(Sent(2));
        EXPECT_EQ(m_sent, DownUp(c.trigger));

        m_sent.clear();
        // The keys go to the pane itself, so it needs focus first.
        m_pane.setFocus();
        QTest::keyPress(&m_pane, c.key);
        QTest::keyRelease(&m_pane, c.key);
        ASSERT_TRUE(Sent(2));
        EXPECT_EQ(m_sent, DownUp(c.trigger));
    }
    // Ctrl+S is the menu's: it presses nothing on the device.
    m_sent.clear();
    QTest::keyClick(&m_pane, Qt::Key_S, Qt::ControlModifier);
    // Nothing is awaited here, so a short fixed wait gives any stray command time to arrive; only
    // a Sel Down is ruled out, and other commands may still appear.
    QTest::qWait(100);
    for (const Command& sent : m_sent)
        EXPECT_NE(sent, Command(TriggerButton { ButtonMove::Down, Trigger::Sel }));
}

// A trigger left out of Prepare's list has its button disabled and its key ignored; with only Sel
// listed, the knob is disabled too.
TEST_F(DevicePane, TriggersThatDoNotReachTheFirmwareSendNothing)
{
    m_pane.Prepare(16, 2, { Trigger::Sel }, false);
    EXPECT_TRUE(m_pane.TriggerButton(Trigger::Sel)->isEnabled());
    EXPECT_FALSE(m_pane.TriggerButton(Trigger::Next)->isEnabled());
    EXPECT_FALSE(m_pane.Knob()->isEnabled());
    QTest::mouseClick(m_pane.TriggerButton(Trigger::Next), Qt::LeftButton);
    m_pane.setFocus();
    QTest::keyClick(&m_pane, Qt::Key_N);
    // A fixed wait, since success here is the absence of any command.
    QTest::qWait(100);
    EXPECT_TRUE(m_sent.empty());
}

// After ClearRun the power cycle button is disabled and a click on it sends nothing; after Prepare
// with true, both buttons send their command straight away, in click order, so no wait is needed.
TEST_F(DevicePane, PowerCycleAndEraseEepromReachOnlyARunningBoard)
{
    m_pane.ClearRun();
    EXPECT_FALSE(m_pane.PowerCycleButton()->isEnabled());
    QTest::mouseClick(m_pane.PowerCycleButton(), Qt::LeftButton);
    EXPECT_TRUE(m_sent.empty());

    m_pane.Prepare(16, 2, {}, true);
    QTest::mouseClick(m_pane.EraseEepromButton(), Qt::LeftButton);
    QTest::mouseClick(m_pane.PowerCycleButton(), Qt::LeftButton);
    EXPECT_EQ(m_sent, (std::vector<Command> { LiveProtocol::EraseEeprom {}, LiveProtocol::PowerCycle {} }));
}

TEST_F(DevicePane, TheKnobTurnsDetentsAndPushesSel)
{
    m_pane.Prepare(16, 2, { Trigger::Sel, Trigger::Next, Trigger::Prev }, true);
    CEncoderKnob* knob = m_pane.Knob();
    knob->setFocus();
    // Up and Down each turn the knob by one detent, giving Turn 1 and then Turn -1.
    QTest::keyClick(knob, Qt::Key_Up);
    QTest::keyClick(knob, Qt::Key_Down);
    const QPoint centre = knob->rect().center();
    // The angle delta of 240 is two standard wheel steps of 120, so this one event gives Turn 2.
    QWheelEvent wheel(centre, knob->mapToGlobal(centre), {}, { 0, 240 }, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(knob, &wheel);
    ASSERT_TRUE(Sent(3));
    EXPECT_EQ(m_sent,
        (std::vector<Command> { LiveProtocol::Turn { 1 }, LiveProtocol::Turn { -1 }, LiveProtocol::Turn { 2 } }));

    m_sent.clear();
    // A click at the knob's centre works its push switch, which presses Sel.
    QTest::mouseClick(knob, Qt::LeftButton, {}, centre);
    ASSERT_TRUE(Sent(2));
    EXPECT_EQ(m_sent, DownUp(Trigger::Sel)) << "the knob's switch is SEL";
}

// A user button exists as soon as SetUserButtons names its pin, but stays disabled until Prepare;
// a click then sends a Down and an Up that carry the pin number.
TEST_F(DevicePane, AUserButtonSendsItsPin)
{
    m_pane.SetUserButtons({ 8 });
    CBlackButton* button = m_pane.UserButton(8);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled()) << "not before the device took the firmware";
    m_pane.Prepare(16, 2, {}, false);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(Sent(2));
    EXPECT_EQ(m_sent,
        (std::vector<Command> {
            LiveProtocol::PinButton { ButtonMove::Down, 8 }, LiveProtocol::PinButton { ButtonMove::Up, 8 } }));
}

TEST_F(DevicePane, AnAnalogSliderSetsItsInputsVoltage)
{
    // Adding the same input twice still gives one slider named analogA3.
    m_pane.AddAnalogInput(3);
    m_pane.AddAnalogInput(3);
    EXPECT_EQ(m_pane.findChildren<QSlider*>(QStringLiteral("analogA3")).size(), 1) << "one slider an input";
    QSlider* slider = m_pane.findChild<QSlider*>(QStringLiteral("analogA3"));
    ASSERT_NE(slider, nullptr);
    slider->setFocus();
    // End, Left and Home each send a SetAnalog at once: 5000 at the top, 4990 one step below it
    // and 0 at the bottom, so one key step is 10.
    QTest::keyClick(slider, Qt::Key_End);
    QTest::keyClick(slider, Qt::Key_Left);
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_EQ(m_sent,
        (std::vector<Command> { LiveProtocol::SetAnalog { 3, 5000 }, LiveProtocol::SetAnalog { 3, 4990 },
            LiveProtocol::SetAnalog { 3, 0 } }));
    // Right from 0 moves to 10, which the label shows as 0.01 V, so the value is read as
    // millivolts.
    QTest::keyClick(slider, Qt::Key_Right);
    bool shown = false;
    // Any label on the pane counts; the search is not tied to the one next to the slider.
    for (const QLabel* label : m_pane.findChildren<QLabel*>())
        shown |= label->text() == QStringLiteral("0.01 V");
    EXPECT_TRUE(shown) << "the slider's voltage beside it";
}

TEST_F(DevicePane, OutputPinsGetALampThatFollowsTheLevel)
{
    // With an Uno board, pin 9 is named D9 on its lamp.
    m_pane.SetBoard(BoardKind::Uno);
    m_pane.SetPin(4, LiveProtocol::PinDrive::InputPullUp);
    EXPECT_EQ(m_pane.findChild<QLabel*>(QStringLiteral("pin4")), nullptr) << "an input has no lamp";
    m_pane.SetPin(9, LiveProtocol::PinDrive::OutputHigh);
    QLabel* lamp = m_pane.findChild<QLabel*>(QStringLiteral("pin9"));
    ASSERT_NE(lamp, nullptr);
    // The lamp's text is a filled circle followed by the pin's name.
    EXPECT_EQ(lamp->text(), QStringLiteral("\u25CF D9"));
    // The level is held in a dynamic property named high, beside the tooltip that ends in the
    // level.
    EXPECT_TRUE(lamp->property("high").toBool());
    EXPECT_TRUE(lamp->toolTip().endsWith(QStringLiteral(": HIGH")));
    m_pane.SetPin(9, LiveProtocol::PinDrive::OutputLow);
    EXPECT_FALSE(lamp->property("high").toBool());
    // The same lamp object stays after the pin turns back into an input; only its tooltip changes
    // to say so.
    m_pane.SetPin(9, LiveProtocol::PinDrive::Input);
    EXPECT_TRUE(lamp->toolTip().endsWith(QStringLiteral(": not an output")));
}

} // namespace

// How the Device pane names an Arduino pin: as the board's print does.
#include "panels/pinlabel.h"

#include <gtest/gtest.h>

namespace {

struct PinLabelCase {
    int pin;
    BoardKind board;
    const char* label;
};

TEST(PinLabel, NamesPinsAsTheBoardPrintsThem)
{
    const PinLabelCase cases[] = {
        { 0, BoardKind::Uno, "D0" },
        { 2, BoardKind::Uno, "D2" },
        { 13, BoardKind::Uno, "D13" },
        { 14, BoardKind::Uno, "A0" },
        { 19, BoardKind::Uno, "A5" },
        // The Uno ends at A5; a number beyond stays a number.
        { 20, BoardKind::Uno, "20" },
        { 14, BoardKind::Mega, "D14" },
        { 53, BoardKind::Mega, "D53" },
        { 54, BoardKind::Mega, "A0" },
        { 69, BoardKind::Mega, "A15" },
        { 70, BoardKind::Mega, "70" },
        { -1, BoardKind::Uno, "-1" },
    };
    for (const PinLabelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pin " << c.pin << (c.board == BoardKind::Mega ? " on the Mega" : " on the Uno"));
        EXPECT_EQ(PinLabel(c.pin, c.board).toStdString(), c.label);
    }
}

} // namespace

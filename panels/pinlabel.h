#pragma once

#include <QString>

/// The boards the simulated device can be.
enum class BoardKind { Uno, Mega };

/// An Arduino pin number as a maker knows the pin from the board's print:
/// the analog pins A0 to A5 on the Uno (14 to 19) and A0 to A15 on the
/// Mega (54 to 69), D and the number for the rest ("D13"). A number the
/// board lacks keeps its number alone.
QString PinLabel(int pin, BoardKind board);

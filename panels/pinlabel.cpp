/*
 * Maps a pin number to its board label by range: on the Uno, 13 gives D13, 15 gives A1 and 20
 * gives 20.
 */
#include "panels/pinlabel.h"

QString PinLabel(int pin, BoardKind board)
{
    const int firstAnalog = board == BoardKind::Mega ? 54 : 14;
    const int analogCount = board == BoardKind::Mega ? 16 : 6;
    if (pin < 0 || pin >= firstAnalog + analogCount)
        return QString::number(pin);
    if (pin >= firstAnalog)
        return QStringLiteral("A%1").arg(pin - firstAnalog);
    return QStringLiteral("D%1").arg(pin);
}

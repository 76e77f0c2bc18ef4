/*
 * Moves a rotary encoder's contact state around the fixed four-state cycle in kCycle. Detent finds
 * where the current state sits in the cycle, steps two or four places in the chosen direction,
 * returns each state it passes, and keeps the last one.
 */
#include "quadrature.h"

namespace {

// One cycle clockwise, from rest.
const int kCycle[4] = { 3, 1, 0, 2 };

int Position(int state)
{
    for (int i = 0; i < 4; ++i) {
        if (kCycle[i] == state)
            return i;
    }
    return 0;
}

} // namespace

std::vector<int> CQuadratureEncoder::Detent(bool clockwise)
{
    const int quarters = m_halfStep ? 2 : 4;
    std::vector<int> states;
    int position = Position(m_state);
    for (int i = 0; i < quarters; ++i) {
        // Adding 3 modulo 4 steps back one place without going negative.
        position = (position + (clockwise ? 1 : 3)) % 4;
        states.push_back(kCycle[position]);
    }
    m_state = states.back();
    return states;
}

#pragma once

#include <vector>

/// The two contacts of a rotary encoder as a hand turns it, detent by
/// detent. A state is (A << 1 | B), both open (3) at rest. Clockwise, A
/// closes first: 11 01 00 10 11 is one full cycle, which the runtime counts
/// as NEXT. An encoder with two clicks per pulse also rests at 00, so each
/// detent there is half a cycle.
class CQuadratureEncoder {
public:
    explicit CQuadratureEncoder(bool halfStep)
        : m_halfStep(halfStep)
    {
    }

    /// The states the contacts pass through to the next detent, the last
    /// being where they rest; the encoder's position moves on with them.
    std::vector<int> Detent(bool clockwise);

    int State() const { return m_state; }

private:
    bool m_halfStep;
    int m_state = 3;
};

#pragma once

#include <string>

class CAvrSim;

/// The simulated board's serial port on a pseudo-terminal, as the USB chip
/// of an Arduino puts it on a serial device: what the program sends comes
/// out there and what a program on the host writes there reaches the
/// board's receiver, no faster than the receiver takes it.
///
/// A pseudo-terminal carries no modem lines (TIOCMSET on it fails, so
/// uploaders cannot pull DTR), so the reset that the USB chip gives when
/// DTR rises is tied to what comes with it on a real port: the terminal
/// being opened. Opening a serial port raises DTR on Linux, which is why a
/// real board resets there too. Bytes sent at a baud rate other than the
/// board's are lost, as a receiver garbles them.
class CPtyLink {
public:
    CPtyLink() = default;
    ~CPtyLink();
    CPtyLink(const CPtyLink&) = delete;
    CPtyLink& operator=(const CPtyLink&) = delete;

    /// Makes the terminal; returns what went wrong, or "".
    std::string Open();
    /// The path programs open, such as /dev/pts/7.
    const std::string& Path() const { return m_path; }

    /// Joins the board's serial port to the terminal: its output goes
    /// there, and the board is looked at every millisecond of simulated time
    /// for input and for the terminal being opened.
    void Attach(CAvrSim& sim);

private:
    void Poll(CAvrSim& sim);
    /// Whether the terminal's baud rate, as the program on it set it,
    /// is the one the board's serial port runs at.
    bool RatesMatch(const CAvrSim& sim) const;

    int m_master = -1;
    std::string m_path;
    bool m_open = false;
    std::string m_pending;
};

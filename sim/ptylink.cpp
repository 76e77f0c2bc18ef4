#include "ptylink.h"

#include "avrsim.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

/// How often the terminal is looked at, in simulated time: at 115200 baud
/// about 12 bytes arrive in that time, well inside the receiver's queue.
const double kPollMs = 1.0;

/// The rate a termios speed stands for; 0 for one not listed.
double BaudOf(speed_t speed)
{
    switch (speed) {
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    case B230400: return 230400;
    default: return 0;
    }
}

} // namespace

bool CPtyLink::RatesMatch(const CAvrSim& sim) const
{
    // A receiver samples each bit at its own rate; more than about 5 % off
    // and every byte is a framing error. Those bytes are lost here rather
    // than turned into the garbage a real port shows.
    termios settings {};
    if (::tcgetattr(m_master, &settings) != 0)
        return true;
    const double host = BaudOf(::cfgetospeed(&settings));
    const double board = sim.SerialBaud();
    return host == 0 || (board > 0 && std::abs(board - host) / host < 0.05);
}

CPtyLink::~CPtyLink()
{
    if (m_master >= 0)
        ::close(m_master);
}

std::string CPtyLink::Open()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        return std::string("cannot make a pseudo-terminal: ") + std::strerror(errno);
    m_path = ::ptsname(m_master);
    // Raw, as an uploader sets it anyway: no echo of the bootloader's
    // replies back into it before the uploader's own settings take.
    termios raw {};
    if (::tcgetattr(m_master, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(m_master, TCSANOW, &raw);
    }
    // Opened and closed once, so that the master reports the terminal closed
    // (POLLHUP) until a program opens it.
    const int slave = ::open(m_path.c_str(), O_RDWR | O_NOCTTY);
    if (slave >= 0)
        ::close(slave);
    return {};
}

void CPtyLink::Attach(CAvrSim& sim)
{
    sim.SetSerialTap([this, &sim](uint8_t byte) {
        if (!RatesMatch(sim))
            return;
        // Nobody listening, or a full terminal: the bytes are lost, as on
        // a port nobody has open.
        if (m_open && ::write(m_master, &byte, 1) < 0) {
        }
    });
    sim.SetTicker([this, &sim] { Poll(sim); }, kPollMs);
}

void CPtyLink::Poll(CAvrSim& sim)
{
    pollfd fd { m_master, POLLIN, 0 };
    if (::poll(&fd, 1, 0) < 0)
        return;
    const bool open = (fd.revents & POLLHUP) == 0;
    if (open && !m_open) {
        // DTR rises: the board resets and whatever came before is gone.
        m_pending.clear();
        sim.ResetExternal();
    }
    m_open = open;
    if (open && (fd.revents & POLLIN) && m_pending.size() < 64) {
        char buffer[64];
        const ssize_t got = ::read(m_master, buffer, sizeof buffer);
        if (got > 0)
            m_pending.append(buffer, size_t(got));
    }
    if (!m_pending.empty() && !RatesMatch(sim))
        m_pending.clear();
    size_t sent = 0;
    while (sent < m_pending.size() && sim.SerialReady())
        sim.SendSerial(static_cast<uint8_t>(m_pending[sent++]));
    m_pending.erase(0, sent);
}

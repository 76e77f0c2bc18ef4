#pragma once

// Makes file permissions bind the calling thread, and the threads it starts
// from then on, even when the tests run as root (as CI does): root passes
// any permission check through CAP_DAC_OVERRIDE. The capabilities come back
// when the object goes.
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

class WithoutRootOverride {
public:
    WithoutRootOverride()
    {
#ifdef Q_OS_LINUX
        if (!Read(m_saved))
            return;
        Data lowered[2] = { m_saved[0], m_saved[1] };
        lowered[0].effective &= ~(Bit(CAP_DAC_OVERRIDE) | Bit(CAP_DAC_READ_SEARCH));
        m_changed = Write(lowered);
#endif
    }
    ~WithoutRootOverride()
    {
#ifdef Q_OS_LINUX
        if (m_changed)
            Write(m_saved);
#endif
    }
    WithoutRootOverride(const WithoutRootOverride&) = delete;
    WithoutRootOverride& operator=(const WithoutRootOverride&) = delete;

private:
#ifdef Q_OS_LINUX
    using Data = __user_cap_data_struct;
    static unsigned Bit(int capability) { return 1u << capability; }
    static bool Read(Data* data)
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        return syscall(SYS_capget, &header, data) == 0;
    }
    static bool Write(Data* data)
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        return syscall(SYS_capset, &header, data) == 0;
    }
    Data m_saved[2] {};
    bool m_changed = false;
#endif
};

#pragma once

#include <istream>

class CLiveSession;

/// Keeps a live session's simulated time with the wall clock: commands are
/// read from `in` on a thread of their own, which blocks while none come,
/// and handed over as they arrive; the simulation runs in short stretches
/// and sleeps whenever it is ahead, so it takes at most one core. When the
/// host cannot keep up it says so in the heartbeat and, rather than race to
/// catch up a backlog, lets the clock slip. Returns mlsim's exit status:
/// 0 after quit or the end of input, 1 when the program stopped.
int RunLive(CLiveSession& session, std::istream& in);

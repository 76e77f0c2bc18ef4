#include "liverun.h"

#include "livesession.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

/// Longest the simulation runs before it looks at new commands.
const double kSliceMs = 5;
/// How often a heartbeat goes out when nothing else does.
const double kHeartbeatMs = 250;
/// Simulated time this far behind the wall clock is reported.
const double kBehindMs = 100;
/// A backlog beyond this is dropped: the clock slips instead.
const double kMaxBacklogMs = 500;

/// Lines from the input, handed from the reading thread to the simulation.
struct CommandQueue {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::string> lines;
    bool ended = false;
};

void ReadLines(std::istream& in, std::shared_ptr<CommandQueue> queue)
{
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::lock_guard<std::mutex> lock(queue->mutex);
        queue->lines.push_back(line);
        queue->arrived.notify_one();
    }
    const std::lock_guard<std::mutex> lock(queue->mutex);
    queue->ended = true;
    queue->arrived.notify_one();
}

} // namespace

int RunLive(CLiveSession& session, std::istream& in)
{
    auto queue = std::make_shared<CommandQueue>();
    // Detached: a read blocked on an open input cannot be cut short
    // portably, and the process ends soon after quit anyway.
    std::thread(ReadLines, std::ref(in), queue).detach();

    session.Start();
    Clock::time_point origin = Clock::now();
    double lastHeartbeat = 0;
    bool behind = false;
    for (;;) {
        std::deque<std::string> lines;
        bool ended = false;
        {
            std::unique_lock<std::mutex> lock(queue->mutex);
            const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - origin).count();
            const double ahead = session.NowMs() - wallMs;
            if (ahead > 0 && queue->lines.empty() && !queue->ended)
                queue->arrived.wait_for(lock, std::chrono::duration<double, std::milli>(std::min(ahead, kSliceMs)));
            lines.swap(queue->lines);
            ended = queue->ended;
        }
        for (const std::string& line : lines) {
            if (!session.Command(line)) {
                session.Flush();
                return 0;
            }
        }
        session.Flush();
        if (ended && lines.empty())
            return 0;

        double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - origin).count();
        double lag = wallMs - session.NowMs();
        if (lag > kMaxBacklogMs) {
            // Slip the clock: the maker sees a slower device, not one that
            // races through a second of backlog at once.
            origin += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double, std::milli>(lag - kMaxBacklogMs));
            wallMs -= lag - kMaxBacklogMs;
            lag = kMaxBacklogMs;
        }
        if (lag > 0 && !session.RunUntil(session.NowMs() + std::min(lag, kSliceMs)))
            return 1;

        const bool nowBehind = lag > kBehindMs;
        if (nowBehind != behind || wallMs - lastHeartbeat >= kHeartbeatMs) {
            session.Heartbeat(lag, nowBehind);
            lastHeartbeat = wallMs;
            behind = nowBehind;
        }
    }
}

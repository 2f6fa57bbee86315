#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QObject;

/// Calls a function at a fixed period. Ticks that come late are not made up for.
/// While a tick runs, or a box that it opened is up, this timer waits and all others go on.
/// A tick may stop, restart or destroy its timer.
class Timer {
public:
    explicit Timer(std::function<void()> tick);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    /// The first tick comes one period from now, also when the timer was running.
    void Start(int periodMs);
    void Stop();
    bool IsRunning() const;

    class State;

private:
    std::shared_ptr<State> m_state;
};

/// Runs `job` right after the current tick and outside it, so that a box shown by the job does not
/// halt that timer; at once when no tick is running. It is dropped if `context` is destroyed first.
void RunAfterTick(QObject* context, std::function<void()> job);

/// While one lives, timers that are started tick only through it, by `TheClock()`.
class ManualTicks {
public:
    ManualTicks();
    ~ManualTicks();
    ManualTicks(const ManualTicks&) = delete;
    ManualTicks& operator=(const ManualTicks&) = delete;

    /// The clock's reading at which the next tick is due, if any timer can tick.
    std::optional<std::int64_t> NextDueMs() const;
    /// Runs that tick, then the jobs that it left for afterwards.
    void FireNext();
};

#pragma once

#include <cstdint>
#include <ctime>
#include <string>

/// The program's one source of time. Tests install a clock that they step.
class Clock {
public:
    virtual ~Clock() = default;

    /// Milliseconds since some fixed moment; never goes back.
    virtual std::int64_t NowMs() const = 0;
    virtual std::tm LocalTime() const = 0;
    /// Blocks the thread; no timer ticks meanwhile.
    virtual void Sleep(int ms) = 0;
};

Clock& TheClock();

/// Puts another clock in place (null: the system's) and returns the one that it replaces.
Clock* InstallClock(Clock* clock);

/// The local time now, in a `strftime` format of numeric fields.
std::string FormatLocalTime(const char* format);

#pragma once

#include "base/clock.h"

/// The program's clock while it lives. It starts at 2014-07-10 09:05:03 and moves only when a test
/// advances it or the program sleeps.
class SteppedClock : public Clock {
public:
    SteppedClock() : m_previous(InstallClock(this)) {}
    ~SteppedClock() override { InstallClock(m_previous); }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    void Advance(std::int64_t ms) { m_now += ms; }

    std::int64_t NowMs() const override { return m_now; }
    void Sleep(int ms) override { m_now += ms; }

    std::tm LocalTime() const override {
        constexpr std::time_t kStart = 1404983103;
        const std::time_t now = kStart + m_now / 1000;
        std::tm time{};
        gmtime_r(&now, &time);
        return time;
    }

private:
    Clock* m_previous;
    std::int64_t m_now = 0;
};

/*
 * Supplies the time through `TheClock`, which gives the installed clock or, without one, a system
 * clock made on first use. `FormatLocalTime` asks it too, so an installed clock also decides the
 * texts.
 */
#include "base/clock.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

class SystemClock final : public Clock {
public:
    std::int64_t NowMs() const override {
        const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    }

    std::tm LocalTime() const override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local;
    }

    void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

Clock* s_installed = nullptr;

}  // namespace

Clock& TheClock() {
    static SystemClock system;
    return s_installed ? *s_installed : system;
}

// The clock is not owned and must outlive its time in place.
Clock* InstallClock(Clock* clock) {
    return std::exchange(s_installed, clock);
}

std::string FormatLocalTime(const char* format) {
    const std::tm now = TheClock().LocalTime();
    char text[64];
    // `strftime` returns 0 when the text does not fit, which gives an empty string.
    return std::string(text, std::strftime(text, sizeof text, format, &now));
}

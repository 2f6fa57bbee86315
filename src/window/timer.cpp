/*
 * Keeps the started timers in one list and runs their ticks through State::Fire, which is reached
 * from the Qt timer event or, under manual ticks, from ManualTicks::FireNext. Jobs passed to
 * RunAfterTick during a tick gather in a vector on Fire's stack and are posted to the event loop
 * once the tick is over. The list, the job pointer and the manual switch are plain globals without
 * a lock, so all of this belongs on one thread.
 */
#include "window/timer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QBasicTimer>
#include <QCoreApplication>
#include <QPointer>

#include "base/clock.h"

namespace {

struct Job {
    QPointer<QObject> context;
    std::function<void()> run;
};

/// In the order of their starts, which settles ticks that are due at the same moment.
std::vector<Timer::State*> s_running;
/// The jobs left by the innermost tick; null outside ticks.
std::vector<Job>* s_jobs = nullptr;
bool s_manual = false;

}  // namespace

// Each timer has a Qt timer of its own, because Qt holds a timer back until its handler returns.
class Timer::State : public QObject, public std::enable_shared_from_this<State> {
public:
    explicit State(std::function<void()> tick) : m_tick(std::move(tick)) {}

    void Start(int periodMs) {
        Stop();
        m_periodMs = std::max(periodMs, 1);
        m_dueMs = TheClock().NowMs() + m_periodMs;
        s_running.push_back(this);
        if (!s_manual) m_timer.start(m_periodMs, Qt::PreciseTimer, this);
    }

    void Stop() {
        m_timer.stop();
        std::erase(s_running, this);
    }

    void Fire() {
        if (m_ticking) return;
        // The tick may destroy the Timer that owns this state, and the lines after it still use
        // members.
        const auto keepAlive = shared_from_this();
        const std::int64_t now = TheClock().NowMs();
        // With a period of 100 and a tick due at 1000, firing at 1030 makes the next one due at
        // 1100, but firing at 1250 makes it 1350. This is done before the tick, so that a Start
        // inside it has the last word.
        m_dueMs += m_periodMs;
        if (m_dueMs <= now) m_dueMs = now + m_periodMs;

        std::vector<Job> jobs;
        // A box opened by the tick can let another timer fire in here, so the outer list is put
        // back afterwards.
        std::vector<Job>* outerJobs = std::exchange(s_jobs, &jobs);
        m_ticking = true;
        m_tick();
        m_ticking = false;
        s_jobs = outerJobs;

        for (Job& job : jobs) {
            if (!job.context) continue;
            QMetaObject::invokeMethod(job.context, std::move(job.run), Qt::QueuedConnection);
        }
    }

    std::int64_t DueMs() const { return m_dueMs; }

    static State* NextDue() {
        State* next = nullptr;
        for (State* timer : s_running) {
            // A ticking timer is passed over, because its Fire would return at once and leave the
            // due time as it was.
            if (!timer->m_ticking && (!next || timer->m_dueMs < next->m_dueMs)) next = timer;
        }
        return next;
    }

private:
    void timerEvent(QTimerEvent*) override { Fire(); }

    std::function<void()> m_tick;
    QBasicTimer m_timer;
    int m_periodMs = 0;
    std::int64_t m_dueMs = 0;
    bool m_ticking = false;
};

Timer::Timer(std::function<void()> tick) : m_state(std::make_shared<State>(std::move(tick))) {}

Timer::~Timer() {
    Stop();
}

void Timer::Start(int periodMs) {
    m_state->Start(periodMs);
}

void Timer::Stop() {
    m_state->Stop();
}

bool Timer::IsRunning() const {
    return std::ranges::find(s_running, m_state.get()) != s_running.end();
}

void RunAfterTick(QObject* context, std::function<void()> job) {
    if (s_jobs) {
        s_jobs->push_back({context, std::move(job)});
    } else {
        job();
    }
}

ManualTicks::ManualTicks() {
    s_manual = true;
}

ManualTicks::~ManualTicks() {
    s_manual = false;
}

std::optional<std::int64_t> ManualTicks::NextDueMs() const {
    const Timer::State* next = Timer::State::NextDue();
    return next ? std::optional(next->DueMs()) : std::nullopt;
}

void ManualTicks::FireNext() {
    if (Timer::State* next = Timer::State::NextDue()) next->Fire();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

#include "window/timer.h"

#include <memory>

#include <QEventLoop>

#include "support/ui/ui_test.h"

namespace {

using TimerTest = UiTest;

TEST_F(TimerTest, TicksComeInOrderAndLateOnesAreNotMadeUpFor) {
    std::string log;
    Timer a([&] { log += "a" + std::to_string(clock.NowMs()) + " "; });
    Timer b([&] { log += "b" + std::to_string(clock.NowMs()) + " "; });
    a.Start(40);
    b.Start(50);
    Advance(100);
    b.Stop();
    clock.Sleep(200);
    Advance(40);
    EXPECT_EQ(log, "a40 b50 a80 b100 a300 a340 ");
    EXPECT_TRUE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
}

TEST_F(TimerTest, ABoxInATickHaltsThatTimerAloneAndOneAfterTheTickHaltsNone) {
    int ticks = 0;
    int otherTicks = 0;
    QObject page;
    Timer other([&] { ++otherTicks; });
    Timer timer([&] {
        if (++ticks > 1) return;
        RunAfterTick(&page, [] { ShowMessage("after"); });
        QObject gone;
        RunAfterTick(&gone, [] { ShowMessage("never"); });
        timer.Start(10);
        ShowMessage("inside");
        EXPECT_EQ(ticks, 1);
        EXPECT_EQ(otherTicks, 4);
    });
    notices.whileShown = [&](const Notice&) { Advance(100); };
    other.Start(25);
    timer.Start(10);
    Advance(10);
    EXPECT_EQ(notices.TakeTexts(), (std::vector<std::string>{"inside", "after"}));
    EXPECT_EQ(ticks, 12);
}

TEST(RealTimerTest, KeepsTheSameRulesInNestedEventLoops) {
    QEventLoop application, boxInTick, boxAfterTick;
    int ticks = 0;
    int otherTicks = 0;
    Timer other([&] {
        if (++otherTicks == 5) boxInTick.quit();
    });
    std::unique_ptr<Timer> timer;
    timer = std::make_unique<Timer>([&] {
        if (++ticks == 1) {
            RunAfterTick(&application, [&] {
                boxAfterTick.exec();
                application.quit();
            });
            timer->Start(1);
            other.Start(1);
            boxInTick.exec();
            EXPECT_EQ(ticks, 1);
        } else if (boxAfterTick.isRunning()) {
            timer.reset();
            boxAfterTick.quit();
        }
    });
    timer->Start(1);
    application.exec();
    EXPECT_EQ(timer, nullptr);
}

}  // namespace

#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "support/recorded_notices.h"
#include "support/stepped_clock.h"
#include "support/ui/input.h"
#include "support/ui/scripted_choosers.h"
#include "support/ui/scripted_dialogs.h"
#include "window/convert.h"
#include "window/timer.h"

/// The base of every test with windows. A program that uses it gets a `QApplication` with the
/// application's look, on the offscreen platform unless QT_QPA_PLATFORM names another.
class UiTest : public testing::Test {
public:
    UiTest();
    ~UiTest() override;

    /// Lets time pass, running the ticks that fall due in their order. It may be called while a
    /// box or a dialog is up.
    void Advance(std::int64_t ms);

    SteppedClock clock;
    RecordedNotices notices;
    ScriptedChoosers choosers;
    ScriptedDialogs dialogs;

private:
    ManualTicks m_ticks;
};

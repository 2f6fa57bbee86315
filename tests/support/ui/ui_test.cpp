/*
 * Registers an environment that creates one QApplication before the first test and destroys it
 * after the last. Each UiTest creates the shared GDI resources and deletes them once pending
 * events, deferred deletions included, have been handled. Advance carries the stepped clock from
 * one due tick to the next.
 */
#include "support/ui/ui_test.h"

#include <algorithm>
#include <memory>

#include <QApplication>

#include "window/look.h"

namespace {

class Application : public testing::Environment {
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
        QApplication::setQuitOnLastWindowClosed(false);
        ApplyApplicationLook();
        s_printMessage = qInstallMessageHandler(&PrintUnlessNoise);
    }

    void TearDown() override { m_application.reset(); }

    /// The offscreen platform remarks on every window whose size hints it cannot pass on.
    static void PrintUnlessNoise(QtMsgType type, const QMessageLogContext& context,
                                 const QString& text) {
        if (!text.startsWith("This plugin does not support")) s_printMessage(type, context, text);
    }

    static inline QtMessageHandler s_printMessage = nullptr;
    // QApplication keeps referring to argc and argv, so they are members and not locals of SetUp.
    int m_argc = 1;
    char m_name[10] = "Korvintal";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

const testing::Environment* const kApplication = testing::AddGlobalTestEnvironment(new Application);

}  // namespace

UiTest::UiTest() {
    CreateSharedGdiResources();
}

UiTest::~UiTest() {
    Settle();
    DeleteSharedGdiResources();
}

void UiTest::Advance(std::int64_t ms) {
    const auto moveTo = [this](std::int64_t time) {
        // A tick may itself call Advance and move the clock past the target; the step is then 0,
        // since time must not run backwards.
        clock.Advance(std::max<std::int64_t>(time - clock.NowMs(), 0));
    };
    const std::int64_t end = clock.NowMs() + ms;
    // The next due time is read again after each tick, which may have changed it. For 100 ms and a
    // tick every 40, ticks run at 40 and 80 and the clock ends at 100.
    for (auto due = m_ticks.NextDueMs(); due && *due <= end; due = m_ticks.NextDueMs()) {
        moveTo(*due);
        m_ticks.FireNext();
    }
    moveTo(end);
    Settle();
}

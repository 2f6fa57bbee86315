/*
 * Drives the application step by step from seeded dice and has the oracle look after each step.
 * Run chooses between starting the program, an errand and a blind step, and stops once something
 * is wrong. Step wraps an action and may be entered again from a dialog that the action opens;
 * m_depth tells the two apart. The walk stands in for the notice presenter and the chooser until
 * its destructor puts the former ones back.
 */
#include "walk.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>

#include "base/paths.h"

namespace {

constexpr int kErrandPercent = 35;
/// Less than the time between two frames of any source.
constexpr int kWatchPeriodMs = 60;
constexpr const char* kTables[] = {
    "TrackRecord",     "TrackRecord",     "TrackAnalyze", "ExperimentResult",
    "PlatformSetting", "PlatformChannel", "Ruler",        "AnimalField"};

}  // namespace

// The lambdas read other members only when called, so m_camera may be built after m_oracle. Before
// the camera is first unplugged the optional is empty and equals no count; later, opening one more
// device ends the silence.
Walk::Walk(ApplicationTest& app, unsigned seed)
    : m_app(app),
      m_dice(seed),
      m_journal(seed),
      m_oracle(app.installation.DatabasePath(), m_tally,
               [this] { return m_camera.opened.size() == m_devicesBeforeUnplugging; }),
      m_camera([this] { return m_footage.PictureAt(m_app.clock.NowMs()); }),
      m_previousPresenter(InstallNoticePresenter(this)),
      m_previousChooser(InstallChooser(this)) {
    m_app.dialogs.otherwise = [this](QDialog& dialog) { WorkDialog(dialog); };
    qApp->installEventFilter(this);
    m_watch.Start(kWatchPeriodMs);
}

Walk::~Walk() {
    // The run ends while the walk still answers its boxes and dialogs.
    m_app.EndRun();
    m_app.dialogs.otherwise = {};
    InstallChooser(m_previousChooser);
    InstallNoticePresenter(m_previousPresenter);
}

// Qt's own timers go by the real clock, and would make every walk another one.
bool Walk::eventFilter(QObject*, QEvent* event) {
    return event->type() == QEvent::Timer;
}

void Walk::Run(int steps) {
    const int end = m_steps + steps;
    try {
        while (m_steps < end && IsSound()) {
            if (m_mishapsEnd > 0 && m_steps >= m_mishapsEnd) EndMishaps();
            if (!m_running || !m_app.Frame().isVisible()) {
                StartProgram();
            } else if (m_dice.Percent(kErrandPercent)) {
                Errand();
            } else {
                BlindStep(m_app.Frame());
            }
        }
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

bool Walk::IsSound() const {
    return Complaints().empty() && !testing::Test::HasFailure();
}

int Walk::Count(const std::string& name) const {
    return m_tally.contains(name) ? m_tally.at(name) : 0;
}

void Walk::Note(const std::string& text) {
    m_journal.Note(m_steps, m_depth, text);
}

void Walk::Step(const std::string& text, const std::function<void()>& act,
                std::optional<Purpose> purpose) {
    // A dialog that is up must still be closed.
    if (m_depth == 0 && !IsSound()) return;
    m_tally["steps"] = ++m_steps;
    Note(text);
    // The parameter now holds the outer purpose, which the second swap restores; a nested step
    // without a purpose thus hides it.
    std::swap(m_purpose, purpose);
    ++m_depth;
    act();
    WorkPopups();
    --m_depth;
    std::swap(m_purpose, purpose);

    // The outer step is not over, and Check would drop the requests that it has yet to carry out.
    if (m_depth > 0) {
        m_oracle.WatchTests();
    } else if (m_running && !m_app.Frame().isVisible()) {
        m_oracle.CheckAtExit();
    } else {
        m_oracle.Check();
    }
}

void Walk::PassTime(int ms) {
    m_oracle.WatchTests();
    m_app.Advance(ms);
    m_oracle.WatchTests();
}

void Walk::Wait() {
    const int ms = m_dice.Between(1, m_dice.Percent(20) ? 1500 : 300);
    Step("wait " + std::to_string(ms) + " ms", [&] { PassTime(ms); });
}

void Walk::Mishap() {
    if (m_mishapsEnd > 0) return;
    // If 20 is drawn at step 100, Run ends the mishap once 120 is reached.
    m_mishapsEnd = m_steps + m_dice.Between(5, 60);
    if (m_dice.Percent(30)) {
        ++m_tally["cameras unplugged"];
        return Step("unplug the camera", [&] {
            m_camera.Unplug();
            m_devicesBeforeUnplugging = m_camera.opened.size();
        });
    }
    ++m_tally["database failures"];
    if (m_dice.Percent(25)) {
        Step("lock the database", [&] {
            // Takes SQLite's write lock and keeps it, as nothing commits; m_rival lives until
            // EndMishaps.
            m_rival.emplace(m_app.installation.DatabasePath()).Execute("BEGIN IMMEDIATE");
        });
    } else {
        m_failingTable = m_dice.Pick(kTables);
        Step("fail writes to " + m_failingTable,
             [&] { m_app.installation.FailWrites(m_failingTable); });
    }
}

void Walk::EndMishaps() {
    Note("the camera and the database work");
    m_mishapsEnd = 0;
    m_rival.reset();
    if (!m_failingTable.empty()) m_app.installation.AllowWrites(std::exchange(m_failingTable, {}));
    // m_devicesBeforeUnplugging stays, since the devices opened earlier give no picture even now.
    if (m_camera.GetDeviceNames().empty()) m_camera.PlugIn();
}

void Walk::StartProgram() {
    // Should the start fail, this stays false, so Step ends in Check and Run tries again.
    m_running = false;
    m_app.EndRun();
    EndMishaps();
    ++m_tally["starts"];
    Step("start the program", [&] {
        // Blind steps may have made another user, whose database nobody watches.
        m_running = m_app.Start([this](QDialog& login) { WorkLogin(login); }) &&
                    g_strUserName == ApplicationTest::kUserName;
    });
}

void Walk::WorkLogin(QDialog& login) {
    const auto isRegistered = [&] {
        const auto& list = Find<QListWidget>(login, "userList");
        return !list.findItems(ApplicationTest::kUserName, Qt::MatchExactly).isEmpty();
    };
    const auto pressAsUser = [&](const char* button) {
        EnterCredentials(login, ApplicationTest::kUserName, ApplicationTest::kPassword);
        Press(login, button);
    };
    if (m_dice.Percent(30)) BlindSteps(login, 6);
    // The blind steps may have closed the dialog.
    if (!login.isVisible()) return;
    if (isRegistered() && m_dice.Percent(4)) pressAsUser("logOffButton");
    // Asked again, as the blind steps or the log-off may have changed the list.
    if (!isRegistered()) {
        Register(login, m_app.dialogs, ApplicationTest::kUserName, ApplicationTest::kPassword);
    }
    pressAsUser("loginButton");
}

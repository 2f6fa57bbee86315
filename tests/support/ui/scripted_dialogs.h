#pragma once

#include <deque>
#include <functional>
#include <utility>

#include <QDialog>

/// Works the modal dialogs (`QDialog::exec`) that open while it lives. A dialog that nobody
/// expected, one that its script leaves open and one that never opens each fail the test.
///
///     dialogs.Expect([](QDialog& dialog) { Click(Find(dialog, "okButton")); });
///     Click(Find(page, "newButton"));
class ScriptedDialogs : public QObject {
public:
    using Script = std::function<void(QDialog&)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    /// Queues the script for a dialog; dialogs take them in the order in which they open.
    /// A script may expect and open further dialogs.
    void Expect(Script script) { m_scripts.push_back(std::move(script)); }

    /// When set, works every dialog for which no script is queued.
    Script otherwise;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Work(QDialog& dialog);

    std::deque<Script> m_scripts;
};

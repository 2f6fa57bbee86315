/*
 * Watches the application for modal dialogs being shown and works each one from a queued call.
 * Work takes the next script, or otherwise when none is queued, and hides a dialog that is still
 * open afterwards so that exec can return.
 */
#include "support/ui/scripted_dialogs.h"

#include <exception>

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include "support/ui/input.h"

ScriptedDialogs::ScriptedDialogs() {
    qApp->installEventFilter(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    EXPECT_TRUE(m_scripts.empty()) << "an expected dialog never opened";
}

bool ScriptedDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || event->spontaneous()) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && dialog->isWindow() && dialog->isModal()) {
        // The Show event comes before exec enters its event loop, so the work waits for that loop.
        // With the dialog as context, the call is dropped if the dialog is destroyed first.
        QMetaObject::invokeMethod(
            dialog, [this, dialog] { Work(*dialog); }, Qt::QueuedConnection);
    }
    return false;
}

void ScriptedDialogs::Work(QDialog& dialog) {
    const std::string title = dialog.windowTitle().toStdString();
    const QPointer<QDialog> alive(&dialog);
    Script script = otherwise;
    if (!m_scripts.empty()) {
        // The script leaves the queue before it runs, because it may open a dialog that takes the
        // next one.
        script = std::move(m_scripts.front());
        m_scripts.pop_front();
    }
    // An exception must not travel through Qt's event loop.
    try {
        Show(dialog);
        if (script) script(dialog);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    if (!alive || !dialog.isVisible()) return;
    ADD_FAILURE() << (script ? "dialog left open: " : "unexpected dialog: ") << title;
    // Hiding ends the loop in exec, which then returns the result set here.
    dialog.setResult(QDialog::Rejected);
    dialog.hide();
}

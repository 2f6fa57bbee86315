/*
 * Lays out a message area with four panes beside it and keeps them current. A timer refreshes the
 * lock keys and the clock once a second, and an event filter on the application updates the lock
 * keys as soon as one is released. The progress bar stands outside the layout and covers the
 * message area, so `resizeEvent` has to place it. The user name is read once, in the constructor,
 * so `g_strUserName` must be set before that.
 */
#include "app/status_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

#include "base/clock.h"
#include "base/paths.h"
#include "window/convert.h"
#include "window/desktop.h"

namespace {

constexpr int kTickMs = 1000;
constexpr int kHidePauseMs = 500;
constexpr int kProgressRight = 300;
constexpr int kPanePadding = 10;
constexpr double kWidePane = 2.5;

}  // namespace

CProgStatusBar::CProgStatusBar(QWidget* parent)
    : QStatusBar(parent),
      m_progress(new QProgressBar(this)),
      m_caps(AddPane("capsPane", "CAP")),
      m_num(AddPane("numPane", "NUM")),
      m_user(AddPane("userPane", "REC", kWidePane)),
      m_clock(AddPane("clockPane", "OVR", kWidePane)),
      m_timer([this] {
          OnUpdateLockKeys();
          OnUpdateClock();
      }) {
    setObjectName("statusBar");
    setSizeGripEnabled(false);
    auto* idle = new QLabel("就绪");
    idle->setObjectName("messagePane");
    idle->setIndent(kPanePadding / 2);
    addWidget(idle, 1);

    m_progress->setObjectName("progressBar");
    m_progress->setTextVisible(false);
    m_progress->hide();
    // The panes were added after the bar and would otherwise be drawn over it.
    m_progress->raise();

    OnUpdateLockKeys();
    OnUpdateUserName();
    OnUpdateClock();
    m_timer.Start(kTickMs);
    qApp->installEventFilter(this);
}

QLabel* CProgStatusBar::AddPane(const char* name, const char* widestText, double widthFactor) {
    auto* pane = new QLabel;
    pane->setObjectName(name);
    pane->setTextFormat(Qt::PlainText);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The width comes from a sample text, so a pane keeps its size when its own text is emptied. A
    // sample 30 pixels wide with factor 2.5 gives (30 + 10) * 2.5 = 100.
    const int width = fontMetrics().horizontalAdvance(widestText) + kPanePadding;
    pane->setMinimumWidth(static_cast<int>(width * widthFactor));
    addPermanentWidget(pane);
    return pane;
}

void CProgStatusBar::SetProgress(int position) {
    const bool visible = position != 0;
    if (!visible) TheClock().Sleep(kHidePauseMs);
    // True only when the state has to change. `isHidden` tells whether the bar itself was hidden,
    // while `isVisible` would also be false under a window not yet shown.
    if (visible == m_progress->isHidden()) {
        clearMessage();
        m_progress->setVisible(visible);
    }
    m_progress->setValue(position);
    repaint();
}

void CProgStatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    m_progress->setGeometry(2, 2, kProgressRight - 2, height() - 4);
}

bool CProgStatusBar::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyRelease) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock) OnUpdateLockKeys();
    // The event is only observed; true would keep it from its receiver.
    return false;
}

void CProgStatusBar::OnUpdateLockKeys() {
    const LockKeys keys = ReadLockKeys();
    m_caps->setText(keys.caps ? "CAP" : "");
    m_num->setText(keys.num ? "NUM" : "");
}

void CProgStatusBar::OnUpdateUserName() {
    m_user->setText(ToQString(g_strUserName));
}

void CProgStatusBar::OnUpdateClock() {
    m_clock->setText(ToQString(FormatLocalTime("%H:%M:%S")));
}

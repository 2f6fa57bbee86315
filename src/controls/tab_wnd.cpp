#include "controls/tab_wnd.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "controls/painting.h"
#include "window/messages.h"

namespace {
constexpr QColor kStripColor(231, 106, 45);
constexpr int kStripTop = 2;
constexpr int kStripHeight = 23;
constexpr int kTabWidth = 120;
constexpr int kTitleMargin = 10;
}  // namespace

TTabWnd::TTabWnd(QWidget* parent) : QWidget(parent) {
    setObjectName("tabWindow");
}

void TTabWnd::AddView(const QString& title, QWidget* view) {
    view->setEnabled(false);
    view->hide();
    m_entries.push_back({title, view});
    RecalcLayout();
}

int TTabWnd::IndexOf(const QWidget* view) const {
    const auto found = std::ranges::find(m_entries, view, &TTabEntry::view);
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

int TTabWnd::HitTest(QPoint point) const {
    if (point.y() < kStripTop || point.y() >= kStripHeight || point.x() < 0) return -1;
    // The border between two tabs belongs to the left one.
    const int index = (point.x() - 1) / kTabWidth;
    return index < std::ssize(m_entries) ? index : -1;
}

bool TTabWnd::SetActiveTab(int index) {
    if (index < 0 || index >= std::ssize(m_entries)) return false;
    if (index == m_current) return true;
    if (m_current >= 0) {
        m_entries[m_current].view->setEnabled(false);
        m_entries[m_current].view->hide();
    }
    m_current = index;
    const TTabEntry& entry = m_entries[index];
    entry.view->setEnabled(entry.enabled);
    entry.view->show();
    entry.view->setFocus();
    return true;
}

void TTabWnd::EnableView(QWidget* view, bool enabled) {
    const int index = IndexOf(view);
    if (index < 0) return;
    m_entries[index].enabled = enabled;
    view->setEnabled(enabled);
}

void TTabWnd::RecalcLayout() {
    for (const TTabEntry& entry : m_entries) {
        entry.view->setGeometry(rect().adjusted(1, kStripHeight + 1, -1, -1));
    }
}

void TTabWnd::resizeEvent(QResizeEvent*) {
    RecalcLayout();
}

void TTabWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Draw3dRect(painter, {0, 0, width(), kStripTop}, ShadowColor(), HighlightColor());
    Draw3dRect(painter, rect().adjusted(0, kStripHeight, 0, 0), ShadowColor(), HighlightColor());
    const QRect band(0, kStripTop, width() - 2, kStripHeight - kStripTop);
    painter.fillRect(band, kStripColor);

    QFont titleFont = font();
    titleFont.setWeight(QFont::ExtraBold);
    titleFont.setUnderline(true);
    painter.setFont(titleFont);
    QRect label(kTitleMargin, band.top() + 2, kTabWidth - 2 * kTitleMargin, band.height() - 4);
    for (const TTabEntry& entry : m_entries) {
        painter.fillRect(label, FaceColor());
        painter.drawText(label, Qt::AlignCenter, entry.title);
        label.translate(kTabWidth, 0);
    }
}

void TTabWnd::mouseReleaseEvent(QMouseEvent* event) {
    // Qt passes on the clicks that a view leaves unused; they are no clicks on the strip.
    if (event->button() != Qt::LeftButton || childAt(event->pos())) return;
    const int index = HitTest(event->pos());
    SetActiveTab(index);
    SendMessage(MainWindow(), WM_TAB_CHANGED{index});
}

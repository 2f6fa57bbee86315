#include "controls/tab_sheet.h"

#include <QTabBar>
#include <QWheelEvent>

namespace {

/// Tabs that only a press changes: a wheel turned over them is left to the windows around them.
class CSheetTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

}  // namespace

CTabSheet::CTabSheet(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new CSheetTabBar(this));
    tabBar()->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::NoFocus);
}

bool CTabSheet::AddPage(const QString& title, QWidget* page) {
    constexpr int kMostPages = 16;
    if (count() == kMostPages) return false;
    addTab(page, title);
    return true;
}

int CTabSheet::SetCurSel(int index) {
    if (index < 0 || index >= count()) return -1;
    const int previous = currentIndex();
    setCurrentIndex(index);
    return previous;
}

#include "controls/tab_sheet.h"

#include <QTabBar>

CTabSheet::CTabSheet(QWidget* parent) : QTabWidget(parent) {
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

#pragma once

#include <QTabWidget>

/// Up to 16 pages, one per tab, chosen with a press on a tab. The first is shown at first.
class CTabSheet : public QTabWidget {
public:
    explicit CTabSheet(QWidget* parent = nullptr);

    /// The sheet becomes the page's parent. False, with nothing changed, when it is full.
    bool AddPage(const QString& title, QWidget* page);
    /// Returns the index that was current, or -1 with nothing changed for a bad index.
    int SetCurSel(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override { QWidget::keyPressEvent(event); }
};

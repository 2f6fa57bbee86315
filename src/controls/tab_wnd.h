#pragma once

#include <vector>

#include <QWidget>

/// Shows one of its views at a time under an orange strip of titles. Every click is reported to
/// the main window with `WM_TAB_CHANGED`.
class TTabWnd : public QWidget {
public:
    explicit TTabWnd(QWidget* parent);

    /// The view is a child of this window. It is hidden and disabled until its tab is current.
    void AddView(const QString& title, QWidget* view);
    /// -1 for a window that is no view of this one.
    int IndexOf(const QWidget* view) const;
    /// The tab at a point of the strip, or -1.
    int HitTest(QPoint point) const;

    /// A disabled view is shown like any other, and stays disabled. False for a bad index.
    bool SetActiveTab(int index);
    void EnableView(QWidget* view, bool enabled);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct TTabEntry {
        QString title;
        QWidget* view;
        bool enabled = true;
    };

    void RecalcLayout();

    std::vector<TTabEntry> m_entries;
    int m_current = -1;
};

#pragma once

#include <QLabel>

/// Shows the whole of a text that does not fit its cell, in a window of its own that may pass the
/// grid's edges but not the screen's. The mouse passes through it, and any key or button hides it.
class CGridTitleTip : public QLabel {
    Q_OBJECT

public:
    explicit CGridTitleTip(QWidget* parent);

    /// Lays the tip over `cell`, given in the parent's coordinates, from its left edge and as wide
    /// as the text; hides it when the text fits the cell.
    void Show(const QRect& cell, const QString& text, const QFont& font);
    void Hide();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

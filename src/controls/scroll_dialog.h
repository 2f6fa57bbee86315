#pragma once

#include <QScrollArea>

/// A white page whose content fills it, and scrolls when the page is smaller than the content's
/// minimum size.
class CScrollDialog : public QScrollArea {
public:
    explicit CScrollDialog(QWidget* parent = nullptr);

    /// The parent of the page's controls. Give it a layout or a minimum size.
    QWidget& Content() const { return *widget(); }

    void ScrollToTop();
};

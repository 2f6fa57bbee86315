#pragma once

#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "window/icons.h"

// The pieces that the four pages are laid out from. Each `name` is an `objectName`.

/// The rectangle from (left, top) up to, but without, (right, bottom).
inline QRect RectFromEdges(int left, int top, int right, int bottom) {
    return {left, top, right - left, bottom - top};
}

/// A heading in the title font on the title brush.
class TitleLabel : public QLabel {
    Q_OBJECT

public:
    TitleLabel(const QString& text, const char* name, QWidget* parent);

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

/// A tool button with a picture and a tip.
class ImageButton : public QToolButton {
public:
    ImageButton(IconName icon, const QString& tip, const char* name, QWidget* parent);

    /// A dimmed button shows its picture in grey and still takes clicks.
    void SetDimmed(bool dimmed);
    bool IsDimmed() const { return m_dimmed; }

private:
    QIcon m_icon;
    bool m_dimmed = false;
};

QWidget* NewSideStrip(const char* name, QWidget* parent);
/// An etched line.
QFrame* NewSeparator(Qt::Orientation orientation, const char* name, QWidget* parent);
/// The blank, disabled button that fills the rest of a row of image buttons.
QWidget* NewBlankButton(const char* name, QWidget* parent);

#pragma once

#include <array>

#include <QIcon>
#include <QPushButton>

#include "base/color.h"

/// A flat button with an icon and a text that lights up under the mouse.
class CHoverButton : public QPushButton {
public:
    /// "Lit" is hovered or pressed.
    enum ColorRole { LitBack, LitText, NormalBack, NormalText, FocusedBack, FocusedText };

    /// `name` is the `objectName`.
    CHoverButton(const QString& text, const char* name, QWidget* parent = nullptr);

    void SetColor(ColorRole role, Color color);
    /// Adds the same amount to red, green and blue, cut so that none leaves 0 to 255.
    void OffsetColor(ColorRole role, int offset);
    /// Whether a lit button has a three-dimensional border; initially it has.
    void SetFlatBorder(bool drawn);
    /// `resting`, when given, is shown while the button is not lit (see `GreyIcon`).
    /// Icons are drawn in `iconSize()`, initially 32 x 32.
    void SetIcon(const QIcon& icon, const QIcon& resting = {});

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    virtual void DrawBackground(QPainter& painter);
    virtual void DrawBorder(QPainter& painter);

    bool IsHovered() const { return m_hovered; }
    bool IsLit() const { return m_hovered || isDown(); }
    QColor BackColor() const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    /// Returns what is left of `area` for the caption.
    QRect DrawIcon(QPainter& painter, QRect area);
    void DrawCaption(QPainter& painter, const QRect& area);
    void SetHovered(bool hovered);

    std::array<QColor, FocusedText + 1> m_colors;
    QIcon m_restingIcon;
    bool m_drawBorder = true;
    bool m_hovered = false;
};

/// A hover button that is outlined in black while it is lit.
class CRoundedButton : public CHoverButton {
public:
    using CHoverButton::CHoverButton;

    void SetRounded(bool rounded);

protected:
    void DrawBackground(QPainter& painter) override;
    void DrawBorder(QPainter&) override {}

private:
    bool m_rounded = false;
};

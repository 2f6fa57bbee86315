#pragma once

#include "controls/hover_button.h"
#include "controls/shade_dib.h"

/// The defaults are the style of every dialog's buttons.
struct ShadeStyle {
    ShadeKind kind = ShadeKind::Horizontal;
    int granularity = 8;
    int highlightPercent = 20;
    int coloringPercent = 5;
    Color color{55, 55, 255};
};

/// The OK, Cancel and action button: `new CShadedButton("登录", "loginButton")`.
class CShadedButton : public CHoverButton {
public:
    using CHoverButton::CHoverButton;

    void SetShadeStyle(const ShadeStyle& style);

    QSize sizeHint() const override;

protected:
    void DrawBackground(QPainter& painter) override;

private:
    void BuildSurfaces();

    ShadeStyle m_style;
    CShadeDib m_normal;
    CShadeDib m_highlighted;
};

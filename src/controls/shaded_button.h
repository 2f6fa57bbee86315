#pragma once

#include "controls/hover_button.h"
#include "controls/shade_dib.h"

/// The OK, Cancel and action button: `new CShadedButton("登录", "loginButton")`.
class CShadedButton : public CHoverButton {
public:
    using CHoverButton::CHoverButton;

    QSize sizeHint() const override;

protected:
    void DrawBackground(QPainter& painter) override;

private:
    void BuildSurfaces();

    CShadeDib m_normal;
    CShadeDib m_highlighted;
};

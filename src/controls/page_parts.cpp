#include "controls/page_parts.h"

#include <QMouseEvent>

#include "controls/painting.h"
#include "window/look.h"

namespace {
constexpr QSize kImageSize(16, 16);
}

TitleLabel::TitleLabel(const QString& text, const char* name, QWidget* parent)
    : QLabel(text, parent) {
    setObjectName(name);
    setFont(g_fontTitle);
    setAlignment(Qt::AlignCenter);
    SetBackground(*this, g_brTitle);
}

void TitleLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit Clicked();
}

ImageButton::ImageButton(IconName icon, const QString& tip, const char* name, QWidget* parent)
    : QToolButton(parent), m_icon(LoadIcon(icon)) {
    setObjectName(name);
    setToolTip(tip);
    setIconSize(kImageSize);
    setIcon(m_icon);
}

void ImageButton::SetDimmed(bool dimmed) {
    m_dimmed = dimmed;
    setIcon(dimmed ? GreyIcon(m_icon) : m_icon);
}

QWidget* NewSideStrip(const char* name, QWidget* parent) {
    auto* strip = new QWidget(parent);
    strip->setObjectName(name);
    SetBackground(*strip, g_brSideStrip);
    return strip;
}

QFrame* NewSeparator(Qt::Orientation orientation, const char* name, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QWidget* NewBlankButton(const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setEnabled(false);
    return button;
}

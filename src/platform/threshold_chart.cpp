#include "platform/threshold_chart.h"

#include <algorithm>

#include <QPainter>

namespace {

constexpr int kCapacity = 50;
constexpr int kGridRows = 5;
constexpr int kGridColumns = 10;
constexpr QColor kTitleColor(38, 132, 38);
constexpr QRect kTitleBox(0, 0, 150, 50);

}  // namespace

void CMyAreaActivityPicBox::SetTitle(const QString& title) {
    m_title = title;
    update();
}

void CMyAreaActivityPicBox::SetMaxValue(int maximum) {
    m_maximum = maximum;
    update();
}

void CMyAreaActivityPicBox::SetThreshold(int threshold) {
    m_threshold = threshold;
    update();
}

void CMyAreaActivityPicBox::AddValue(float value) {
    if (m_values.size() == kCapacity) m_values.pop_front();
    m_values.push_back(std::min(static_cast<float>(m_maximum), value));
    update();
}

void CMyAreaActivityPicBox::Clear() {
    m_values.clear();
    update();
}

void CMyAreaActivityPicBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    DrawGrid(painter);
    DrawBars(painter);
    painter.setPen(kTitleColor);
    painter.drawText(kTitleBox, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, m_title);
    painter.setPen(Qt::red);
    painter.drawLine(0, RowOf(m_threshold), width(), RowOf(m_threshold));
}

int CMyAreaActivityPicBox::RowOf(int value) const {
    const float scale = static_cast<float>(height()) / static_cast<float>(m_maximum);
    return static_cast<int>(static_cast<float>(height()) - static_cast<float>(value) * scale);
}

void CMyAreaActivityPicBox::DrawGrid(QPainter& painter) const {
    painter.setPen(QPen(Qt::blue, 1, Qt::DotLine));
    for (int i = 1; i < kGridRows; ++i) {
        const int y = i * height() / kGridRows;
        painter.drawLine(0, y, width(), y);
    }
    for (int i = 1; i < kGridColumns; ++i) {
        const int x = i * width() / kGridColumns;
        painter.drawLine(x, 0, x, height());
    }
}

void CMyAreaActivityPicBox::DrawBars(QPainter& painter) const {
    const float barWidth = static_cast<float>(width()) / kCapacity;
    const auto edge = [&](int bar) { return static_cast<int>(static_cast<float>(bar) * barWidth); };
    painter.setBrush(Qt::white);
    for (int i = 0; i < std::ssize(m_values); ++i) {
        const int value = static_cast<int>(m_values[i]);
        const int top = std::max(RowOf(value), 1);
        if (top >= height()) continue;
        painter.setPen(value >= m_threshold ? Qt::red : Qt::green);
        // Qt draws the outline one pixel beyond the size that it is given.
        painter.drawRect(edge(i), top, edge(i + 1) - edge(i) - 1, height() - top - 1);
    }
}

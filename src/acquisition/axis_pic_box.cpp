/*
 * Draws a track's state runs and activity on one time axis, and reads the activity under the
 * mouse. SetTrackData copies what it needs from a record and asks for a repaint; paintEvent then
 * draws everything afresh from those copies and the current widget size. The row, column and
 * second widths are computed from that size on each call, so painting and mouse reading share one
 * scale. A left press sets the cursor line and the tip, and a release takes both away.
 */
#include "acquisition/axis_pic_box.h"

#include <algorithm>
#include <array>

#include <QMouseEvent>
#include <QPainter>

#include "base/text.h"
#include "controls/painting.h"
#include "window/convert.h"

namespace {

constexpr int kMargin = 25;
constexpr int kStateRows = 3;
constexpr int kCurveRows = 3;
/// One more column, left of these, holds the rows' names.
constexpr int kTimeColumns = 10;
constexpr int kTickLength = 5;
// At the least height a row is (200 - 50) / 6 = 25 pixels high, so an inset of 10 and a band of 15
// just fill it.
constexpr int kBandInset = 10;
constexpr int kBandHeight = 15;
// Keeps bands and time labels clear of the vertical axis, which is drawn at the exact column edge.
constexpr int kBandShift = 2;
constexpr int kTimeLabelDrop = 8;
constexpr int kActivityLabelRise = 40;
constexpr int kCursorWidth = 2;
constexpr int kTipWidth = 85;

/// Any smaller, and the bands would leave their rows and the time labels run into each other.
constexpr QSize kLeastSize(550,
                           2 * kMargin + (kStateRows + kCurveRows) * (kBandInset + kBandHeight));

struct StateRow {
    State state;
    Color color;
};

/// In the order of `g_strStateNames`.
constexpr std::array<StateRow, kStateRows> kRows{
    {{State::Floating, kRed}, {State::Swimming, kGreen}, {State::Struggling, kBlue}}};

// Converting a float outside the range of int is undefined, so the value is clamped first. The
// fraction is cut off: 61.8 gives 61.
int ToPixel(float position) {
    // A damaged track may hold times far beyond its own length.
    constexpr float kLimit = 1e6f;
    return static_cast<int>(std::clamp(position, -kLimit, kLimit));
}

// The chart owns the tip, but Qt::ToolTip makes it a window of its own: it may reach beyond the
// chart and is placed in screen coordinates.
QLabel* NewTip(QWidget* chart) {
    auto* tip = new QLabel(chart, Qt::ToolTip);
    tip->setObjectName("chartTip");
    tip->setFrameShape(QFrame::Box);
    tip->setWordWrap(true);
    tip->setFixedWidth(kTipWidth);
    SetBackground(*tip, ToQColor(kYellow));
    return tip;
}

}  // namespace

CMyAxisPicBox::CMyAxisPicBox(QWidget* parent) : QWidget(parent), m_tip(NewTip(this)) {
    setObjectName("stateChart");
    setMinimumSize(kLeastSize);
}

// An untested record leaves the earlier chart standing. A tested one without loaded arrays gives
// an empty chart with that record's time axis.
void CMyAxisPicBox::SetTrackData(const CTrackRecord& record) {
    if (!record.Tested) return;
    // The repaint this asks for comes later from the event loop, so it already finds the new data.
    ClearData();
    // Whole seconds, cut off: 93.7 gives 93. A track shorter than a second gives 1, as SecondWidth
    // divides by this.
    m_span = std::max(static_cast<int>(record.TrackDuration), 1);
    if (const TrackArrays* arrays = record.GetArrays()) {
        m_runs.assign(arrays->runs.GetData().begin(), arrays->runs.GetData().end());
        m_activity.assign(arrays->activity.GetData().begin(), arrays->activity.GetData().end());
    }
}

void CMyAxisPicBox::ClearData() {
    m_runs.clear();
    m_activity.clear();
    update();
}

float CMyAxisPicBox::RowHeight() const {
    return static_cast<float>(height() - 2 * kMargin) / (kStateRows + kCurveRows);
}

float CMyAxisPicBox::ColumnWidth() const {
    return static_cast<float>(width() - 2 * kMargin) / (kTimeColumns + 1);
}

// With columns of 45.45 pixels and a span of 180 seconds, a second is 454.5 / 180 = 2.525 pixels
// wide.
float CMyAxisPicBox::SecondWidth() const {
    return kTimeColumns * ColumnWidth() / m_span;
}

int CMyAxisPicBox::Bottom() const {
    return height() - kMargin;
}

void CMyAxisPicBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    DrawAxes(painter);
    DrawTimeLabels(painter);
    DrawStateBands(painter);
    DrawActivityCurve(painter);
    // Drawn last, so that the line lies over the bands and the curve.
    if (m_cursorX) {
        painter.setPen(QPen(ToQColor(kBlue), kCursorWidth));
        painter.drawLine(*m_cursorX, kMargin, *m_cursorX, Bottom());
    }
}

// Text that would run over the right edge is moved left: in a chart 550 wide, a text 40 wide asked
// for at 525 starts at 510. The ascent is added because drawText takes the baseline and not the
// top.
void CMyAxisPicBox::DrawText(QPainter& painter, int left, int top, std::string_view text) const {
    const QString line = ToQString(text);
    const int fitting = std::min(left, width() - fontMetrics().horizontalAdvance(line));
    painter.drawText(fitting, top + fontMetrics().ascent(), line);
}

void CMyAxisPicBox::DrawAxes(QPainter& painter) const {
    for (const int y : {kMargin, ToPixel(kMargin + kStateRows * RowHeight()), Bottom()}) {
        painter.drawLine(kMargin, y, width() - kMargin, y);
    }
    for (int column = 1; column <= kTimeColumns + 1; ++column) {
        const int x = ToPixel(kMargin + column * ColumnWidth());
        // The line at column 1 runs the full height and is the vertical axis; the others are ticks
        // below the time axis.
        painter.drawLine(x, column == 1 ? kMargin : Bottom(), x, Bottom() + kTickLength);
    }
    for (int row = 0; row < kStateRows; ++row) {
        DrawText(painter, kMargin, ToPixel(kMargin + row * RowHeight() + kBandInset),
                 g_strStateNames[row]);
    }
    DrawText(painter, kMargin - kTickLength, Bottom() - kActivityLabelRise, "活动量");
    DrawText(painter, kMargin, Bottom() + kTimeLabelDrop, "时间");
}

// Labels nine inner ticks with tenths of the span, and both ends apart from the loop. A span of
// 180 gives 0, then 18.0, 36.0 and so on to 162.0, then 180.
void CMyAxisPicBox::DrawTimeLabels(QPainter& painter) const {
    const int top = Bottom() + kTimeLabelDrop;
    float x = kMargin + ColumnWidth() + kBandShift;
    float seconds = 0;
    DrawText(painter, ToPixel(x), top, "0");
    for (int column = 1; column < kTimeColumns; ++column) {
        x += ColumnWidth();
        seconds += static_cast<float>(m_span) / kTimeColumns;
        DrawText(painter, ToPixel(x), top, Format("%.1f", seconds));
    }
    DrawText(painter, width() - kMargin, top, std::to_string(m_span));
}

void CMyAxisPicBox::DrawStateBands(QPainter& painter) const {
    const int origin = ToPixel(kMargin + ColumnWidth() + kBandShift);
    // The axis ends at a whole second, and the track may go on for a part of the next.
    const auto xOf = [&](float t) {
        return std::min(ToPixel(t * SecondWidth() + origin), width() - kMargin);
    };
    for (int row = 0; row < kStateRows; ++row) {
        const int top = ToPixel(kMargin + row * RowHeight() + kBandInset);
        for (const StateRun& run : m_runs) {
            if (run.state != kRows[row].state) continue;
            // Both ends pass through the same limit, so a run that begins beyond the axis gets a
            // width of 0.
            painter.fillRect(xOf(run.start), top, xOf(run.end) - xOf(run.start), kBandHeight,
                             ToQColor(kRows[row].color));
        }
    }
}

void CMyAxisPicBox::DrawActivityCurve(QPainter& painter) const {
    const int origin = ToPixel(kMargin + ColumnWidth());
    // Beyond the last value the curve runs along the axis, which is drawn already.
    const int count = std::min(m_span, static_cast<int>(m_activity.size()) + 1);
    QPolygon curve;
    for (int second = 0; second < count; ++second) {
        const float activity = second < std::ssize(m_activity) ? m_activity[second] : 0;
        // An activity of 1 or more fills all the curve rows; with rows of 25 pixels, 0.5 rises
        // 37.5.
        const float rise = std::min(1.0f, activity) * kCurveRows * RowHeight();
        curve << QPoint(ToPixel(origin + second * SecondWidth()), ToPixel(Bottom() - rise));
    }
    painter.drawPolyline(curve);
}

void CMyAxisPicBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The reverse of the curve's mapping. In a chart 550 wide with a span of 180, x = 200 gives
    // (200 - 70.45) / 2.525 = 51.3 seconds, which reads value 51.
    const float t = (event->pos().x() - (kMargin + ColumnWidth())) / SecondWidth();
    // Must come before the indexing below; with no activity loaded, every press ends here.
    if (t < 0 || t >= m_activity.size()) {
        HideTip();
        return;
    }
    const float activity = m_activity[static_cast<std::size_t>(t)];
    m_tip->setText(ToQString(Format("当前时间 %.3f 秒 \n当前活动量%.3f", t, activity)));
    m_tip->resize(kTipWidth, m_tip->heightForWidth(kTipWidth));
    m_tip->move(mapToGlobal(event->pos()));
    m_tip->show();
    m_cursorX = event->pos().x();
    update();
}

// Without mouse tracking Qt sends moves only while a button is down. The outermost pixels count as
// outside, and the cursor line stays until the release.
void CMyAxisPicBox::mouseMoveEvent(QMouseEvent* event) {
    if (!rect().contains(event->pos(), true)) HideTip();
}

void CMyAxisPicBox::mouseReleaseEvent(QMouseEvent*) {
    m_cursorX.reset();
    HideTip();
    update();
}

void CMyAxisPicBox::hideEvent(QHideEvent*) {
    HideTip();
}

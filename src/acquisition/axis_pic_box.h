#pragma once

#include <optional>
#include <vector>

#include <QLabel>

#include "model/track_record.h"

/// The chart of one tested track: its state runs as bands in three rows, and below them its
/// activity per second. While the mouse is held on it, a tip gives the time and activity there.
class CMyAxisPicBox : public QWidget {
public:
    explicit CMyAxisPicBox(QWidget* parent);

    /// Copies the runs and the activity that the record has loaded; an untested one is ignored.
    void SetTrackData(const CTrackRecord& record);
    /// The time axis keeps its length.
    void ClearData();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    // In pixels.
    float RowHeight() const;
    float ColumnWidth() const;
    float SecondWidth() const;
    int Bottom() const;

    void DrawAxes(QPainter& painter) const;
    void DrawTimeLabels(QPainter& painter) const;
    void DrawStateBands(QPainter& painter) const;
    void DrawActivityCurve(QPainter& painter) const;
    void DrawText(QPainter& painter, int left, int top, std::string_view text) const;
    void HideTip() { m_tip->hide(); }

    QLabel* m_tip;
    int m_span = 180;  ///< the time axis in seconds; at least 1
    std::vector<StateRun> m_runs;
    std::vector<float> m_activity;
    std::optional<int> m_cursorX;
};

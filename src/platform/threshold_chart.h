#pragma once

#include <deque>

#include <QWidget>

/// The last 50 values of one quantity as bars: red at or above a threshold line, green below it.
class CMyAreaActivityPicBox : public QWidget {
public:
    using QWidget::QWidget;

    void SetTitle(const QString& title);
    /// The top of the scale.
    void SetMaxValue(int maximum);
    void SetThreshold(int threshold);

    /// A value beyond the scale counts as its top.
    void AddValue(float value);
    void Clear();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int RowOf(int value) const;
    void DrawGrid(QPainter& painter) const;
    void DrawBars(QPainter& painter) const;

    QString m_title;
    int m_maximum = 20;
    int m_threshold = 0;
    std::deque<float> m_values;
};

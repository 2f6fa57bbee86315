#pragma once

#include <optional>

#include <QWidget>

#include "base/color.h"

/// A frame with its caption set into the top edge. A layout given to it lies inside the lines.
class CGroupFrame : public QWidget {
public:
    enum class Style { ThreeDimensional, Double, Single };

    explicit CGroupFrame(QWidget* parent = nullptr, const QString& caption = {},
                         Qt::Alignment captionAlignment = Qt::AlignLeft);

    /// An absent colour is the line's default: shadow for the first, highlight for the second.
    void SetLineColors(std::optional<Color> first, std::optional<Color> second);
    void SetLineWidth(int width);
    void SetCaptionColor(Color color);
    void SetFrameStyle(Style style);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRect CaptionRect() const;
    void DrawLines(QPainter& painter, const QRect& caption) const;

    QString m_caption;
    Qt::Alignment m_alignment;
    QFont m_captionFont;
    Color m_captionColor;
    std::optional<Color> m_firstColor;
    std::optional<Color> m_secondColor;
    int m_lineWidth = 1;
    Style m_style = Style::ThreeDimensional;
};

/// The frame of the results page and the desk tools: a single blue line 5 pixels wide.
CGroupFrame* NewBlueFrame(QWidget* parent);

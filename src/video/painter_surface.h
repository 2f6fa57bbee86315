#pragma once

#include <QPainter>

#include "model/drawing_surface.h"

/// Lets overlay shapes and rulers draw with a painter, which must outlive it.
class PainterSurface : public DrawingSurface {
public:
    explicit PainterSurface(QPainter& painter) : m_painter(painter) {}

    void DrawLine(const Pen& pen, Point from, Point to) override;
    void DrawRectangle(const Pen& pen, const Rect& rect) override;
    void InvertRect(const Rect& rect) override;
    void DrawLabel(const Rect& box, std::string_view text) override;

private:
    QPainter& m_painter;
};

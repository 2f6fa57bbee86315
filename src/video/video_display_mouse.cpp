/*
 * Turns left-button input over the video into edits of the selected shape or ruler. A press stores
 * what was hit, moves change the copy in window pixels, and the release writes the result to the
 * original in image pixels and tells the parent. The handlers share `m_grabbed`, which is set
 * while a drag is under way, and `m_lastPoint`, from which the next step is measured.
 */
#include <algorithm>
#include <utility>

#include <QMouseEvent>

#include "video/video_display_window.h"
#include "window/messages.h"

namespace {

Qt::CursorShape ToCursorShape(SizeCursor cursor) {
    switch (cursor) {
        case SizeCursor::NorthWestSouthEast: return Qt::SizeFDiagCursor;
        case SizeCursor::NorthSouth: return Qt::SizeVerCursor;
        case SizeCursor::NorthEastSouthWest: return Qt::SizeBDiagCursor;
        case SizeCursor::WestEast: return Qt::SizeHorCursor;
        case SizeCursor::All: break;
    }
    return Qt::SizeAllCursor;
}

}  // namespace

void CMyVideoDisplayWindow::mousePressEvent(QMouseEvent* event) {
    // No grab starts while locked, so a grab that meets the lock later means that the lock came
    // during the drag.
    if (!m_editingEnabled || m_locked || event->button() != Qt::LeftButton) return;
    m_lastPoint = ClampPoint(event->pos());
    m_grabbed = HitSelection(m_lastPoint);
    ShowCursorFor(m_grabbed);
}

void CMyVideoDisplayWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!m_editingEnabled) return;
    const QPoint point = ClampPoint(event->pos());
    // A grabbed part keeps its cursor even when the pointer runs ahead of it.
    ShowCursorFor(m_grabbed ? m_grabbed : HitSelection(point));
    // Pressing a second button suspends the drag. `m_lastPoint` still follows the mouse, so `Move`
    // gets no sudden large step afterwards.
    if (m_grabbed && event->buttons() == Qt::LeftButton && point != m_lastPoint) {
        if (m_locked) {
            // This also clears `m_grabbed`, so the parent hears of the refusal once per drag and
            // not at every move.
            CopyOverlayToWindow();
            SendMessage(parent(), WM_GEOMETRY_LOCKED{});
            return;
        }
        DragSelection(point);
    }
    m_lastPoint = point;
}

void CMyVideoDisplayWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_editingEnabled || event->button() != Qt::LeftButton) return;
    const bool wasGrabbed = std::exchange(m_grabbed, std::nullopt).has_value();
    if (m_locked) {
        if (wasGrabbed) CopyOverlayToWindow();
    } else if (m_selectedRuler) {
        FinishRulerDrag();
    } else if (wasGrabbed) {
        FinishShapeDrag();
    }
}

QPoint CMyVideoDisplayWindow::ClampPoint(QPoint point) const {
    const auto clamp = [](int value, int length) {
        // The lower bound is applied last, so even a length of 0 or 1 gives 1. At a width of 640,
        // -5 becomes 1 and 700 becomes 639.
        return std::max(std::min(value, length - 1), 1);
    };
    return {clamp(point.x(), width()), clamp(point.y(), height())};
}

std::optional<Hit> CMyVideoDisplayWindow::HitSelection(QPoint point) const {
    if (m_selectedRuler) return m_selectedRuler->HitTest(point.x(), point.y());
    if (m_selectedShape) return m_selectedShape->HitTest(point.x(), point.y());
    return std::nullopt;
}

void CMyVideoDisplayWindow::ShowCursorFor(const std::optional<Hit>& hit) {
    setCursor(hit ? ToCursorShape(hit->cursor) : Qt::ArrowCursor);
}

void CMyVideoDisplayWindow::DragSelection(QPoint to) {
    const QPoint step = to - m_lastPoint;
    const int handle = m_grabbed->handle;
    if (m_selectedRuler && handle == Hit::kBody) {
        m_selectedRuler->Move(step.x(), step.y());
    } else if (m_selectedRuler) {
        // Both ends of a ruler share one y, so only the horizontal step counts here.
        m_selectedRuler->DragHandle(handle, step.x());
    } else if (handle == Hit::kBody) {
        m_selectedShape->Move(step.x(), step.y());
    } else {
        // Unlike the other calls, this one takes the pointer's position and not the step.
        m_selectedShape->DragHandle(to.x(), to.y(), handle);
    }
    update();
}

void CMyVideoDisplayWindow::FinishShapeDrag() {
    // The message holds its own copies of the names, so it stays valid if the parent's handler
    // changes the selection.
    const WM_SHAPE_MOVED message{m_selectedLayer, m_selectedShape->GetName()};
    m_selectedShape->FinishDrag();
    FindShape(message.channel, message.shape)
        ->AssignScaledPoints(*m_selectedShape, HorizontalFactor(), VerticalFactor());
    SendMessage(parent(), message);
}

void CMyVideoDisplayWindow::FinishRulerDrag() {
    const CRuler& dragged = *m_selectedRuler;
    // This factor is the inverse of the one that `CopyOverlayToWindow` passes for rulers.
    m_imageRulers.Find(dragged.GetName())
        ->SetScaled(dragged.x1, dragged.x2, dragged.y, HorizontalFactor());
    SendMessage(parent(), WM_RULER_MOVED{dragged.GetName()});
}

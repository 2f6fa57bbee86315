/*
 * Keeps the latest frame and two sets of overlays, the originals in image pixels and their copies
 * scaled to the window, and paints the copies over the frame. A change to the originals, the video
 * size or the window size goes through `CopyOverlayToWindow`, which builds new copies and selects
 * the same item again by name. A pointer to a window copy therefore goes stale at such a change.
 * Drawing is done in `paintEvent` alone; the other methods store state and ask for a repaint.
 */
#include "video/video_display_window.h"

#include <algorithm>

#include "base/frame_buffer.h"
#include "video/painter_surface.h"
#include "window/convert.h"

namespace {

float ScaleFactor(int videoLength, int windowLength) {
    // Video pixels per window pixel: 640 over 320 gives 2. A window without extent counts as one
    // pixel, which avoids a division by zero.
    return static_cast<float>(videoLength) / static_cast<float>(std::max(windowLength, 1));
}

// Interpolating is much cheaper than averaging, but below half size it would skip thin lines.
void DrawStretched(QPainter& painter, const QRect& target, const QImage& frame) {
    QImage picture = frame.convertToFormat(QImage::Format_RGB32);
    // A frame 1280 wide is interpolated in a window 640 wide, but averaged in one of 639. After
    // averaging, the picture already has the target's size.
    if (frame.width() > 2 * target.width() || frame.height() > 2 * target.height()) {
        picture = picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}

}  // namespace

CMyVideoDisplayWindow::CMyVideoDisplayWindow(QWidget* parent) : QWidget(parent) {
    setObjectName("videoWindow");
    // Qt then skips erasing the background, so `paintEvent` must cover the whole window on every
    // path.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // on hovering.
    setMouseTracking(true);
}

void CMyVideoDisplayWindow::SetVideoSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The overlay is scaled by this size and not by that of the frame last shown.
    m_videoSize = {width, height};
    m_editingEnabled = true;
    CopyOverlayToWindow();
}

// Scaling is left to the repaint, so a window on a hidden page costs no more than this copy.
void CMyVideoDisplayWindow::ShowFrame(const std::uint8_t* frame, int width, int height) {
    if (m_frame.size() != QSize(width, height)) {
        m_frame = QImage(width, height, QImage::Format_BGR888);
    }
    const std::size_t rowBytes = FrameByteCount(width, 1);
    for (int y = 0; y < m_frame.height(); ++y) {
        std::copy_n(frame + y * rowBytes, rowBytes, m_frame.scanLine(y));
    }
    update();
}

void CMyVideoDisplayWindow::Blank() {
    // A null image is what `paintEvent` takes as the sign to draw the bare panel.
    m_frame = QImage();
    update();
}

void CMyVideoDisplayWindow::AddShape(const std::string& layer, const CountedPtr<CShape>& shape) {
    m_imageShapes.Add(layer, shape);
    CopyOverlayToWindow();
}

bool CMyVideoDisplayWindow::RemoveShape(const std::string& layer, const std::string& name) {
    const CountedPtr<CShape> shape = FindShape(layer, name);
    if (!shape) return false;
    m_imageShapes.Remove(layer, shape);
    CopyOverlayToWindow();
    return true;
}

void CMyVideoDisplayWindow::ClearShapes() {
    m_imageShapes.Clear();
    CopyOverlayToWindow();
}

CountedPtr<CShape> CMyVideoDisplayWindow::FindShape(const std::string& layer,
                                                    const std::string& name) const {
    return m_imageShapes.Find(layer, name);
}

void CMyVideoDisplayWindow::AddRuler(const CountedPtr<CRuler>& ruler) {
    m_imageRulers.Add(ruler);
    CopyOverlayToWindow();
}

void CMyVideoDisplayWindow::RemoveRuler(const std::string& name) {
    m_imageRulers.Remove(name);
    CopyOverlayToWindow();
}

void CMyVideoDisplayWindow::ClearRulers() {
    m_imageRulers.Clear();
    CopyOverlayToWindow();
}

void CMyVideoDisplayWindow::SelectShape(const std::string& layer, const std::string& name) {
    // The window copy is selected, since that is what gets dragged. The lookup comes before
    // `ClearSelection` so that a failed one changes nothing.
    const CountedPtr<CShape> shape = m_windowShapes.Find(layer, name);
    if (!shape) return;
    ClearSelection();
    m_selectedShape = shape;
    m_selectedLayer = layer;
    m_windowShapes.Select(shape);
    // An outline always spans the whole window once selected. Reselection after a resize fits it
    // to the new size.
    if (shape->role == ShapeRole::Outline) shape->bounds = {0, 0, width(), height()};
}

void CMyVideoDisplayWindow::SelectRuler(const std::string& name) {
    const CountedPtr<CRuler> ruler = m_windowRulers.Find(name);
    if (!ruler) return;
    ClearSelection();
    m_selectedRuler = ruler;
    m_windowRulers.Select(name);
}

void CMyVideoDisplayWindow::ClearSelection() {
    m_windowShapes.DeselectCurrent();
    m_windowRulers.Deselect();
    m_selectedShape.Reset();
    m_selectedRuler.Reset();
    // The grab goes together with the selection, so `DragSelection` can rely on a selected item
    // whenever something is grabbed.
    m_grabbed.reset();
    update();
}

void CMyVideoDisplayWindow::SetShapesShown(bool shown) {
    m_shapesShown = shown;
    update();
}

void CMyVideoDisplayWindow::SetRulersShown(bool shown) {
    m_rulersShown = shown;
    update();
}

void CMyVideoDisplayWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_frame.isNull()) {
        painter.fillRect(rect(), ToQColor(kVideoPanelColor));
        return;
    }
    DrawStretched(painter, rect(), m_frame);
    PainterSurface surface(painter);
    // Rulers are drawn after the shapes and so lie on top of them.
    if (m_shapesShown) m_windowShapes.DrawAll(surface);
    if (m_rulersShown) m_windowRulers.DrawAll(surface);
}

void CMyVideoDisplayWindow::resizeEvent(QResizeEvent*) {
    // The copies are made from the originals each time, so rounding errors do not add up over many
    // resizes.
    CopyOverlayToWindow();
}

float CMyVideoDisplayWindow::HorizontalFactor() const {
    return ScaleFactor(m_videoSize.width(), width());
}

float CMyVideoDisplayWindow::VerticalFactor() const {
    return ScaleFactor(m_videoSize.height(), height());
}

void CMyVideoDisplayWindow::CopyOverlayToWindow() {
    // These hold the old copies alive, so their names can still be read after the selection is
    // cleared and the lists are replaced.
    const CountedPtr<CShape> shape = m_selectedShape;
    const CountedPtr<CRuler> ruler = m_selectedRuler;
    ClearSelection();
    m_windowShapes = m_imageShapes.MakeScaledCopy(HorizontalFactor(), VerticalFactor());
    // Rulers take the inverse factor: a video 640 wide in a window 320 wide gives 2 for shapes and
    // 0.5 here.
    m_windowRulers = m_imageRulers.MakeScaledCopy(1 / HorizontalFactor());
    // `ClearSelection` leaves `m_selectedLayer` untouched, so it still names the layer. If the
    // original has been removed, nothing is found and the selection stays empty.
    if (shape) SelectShape(m_selectedLayer, shape->GetName());
    if (ruler) SelectRuler(ruler->GetName());
}

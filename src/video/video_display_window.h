#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QImage>
#include <QWidget>

#include "model/ruler.h"
#include "model/shape_layers.h"

/// The colour of a blank video window and of the panel around it.
inline constexpr Color kVideoPanelColor{156, 237, 232};

/// Shows video frames, stretched to its size, under the channels' shapes and rulers.
///
/// Shapes and rulers are given in image pixels; what is drawn and dragged are copies in window
/// pixels. The owner selects one of them for the user to drag. When the drag ends the original is
/// changed and the parent gets `WM_SHAPE_MOVED` or `WM_RULER_MOVED`. A layer, like a ruler, bears
/// its channel's name.
class CMyVideoDisplayWindow : public QWidget {
    Q_OBJECT

public:
    explicit CMyVideoDisplayWindow(QWidget* parent = nullptr);

    /// The mouse is ignored until this has been called. An empty size changes nothing.
    void SetVideoSize(int width, int height);
    /// Fixes the window's size. Without it the window follows whatever size it is given.
    void SetWindowSize(int width, int height) { setFixedSize(width, height); }

    /// Keeps a copy of the frame (24-bit BGR, top-down) and shows it.
    void ShowFrame(const std::uint8_t* frame, int width, int height);
    /// Shows only the panel colour, without the overlay, until the next frame.
    void Blank();

    void AddShape(const std::string& layer, const CountedPtr<CShape>& shape);
    bool RemoveShape(const std::string& layer, const std::string& name);
    void ClearShapes();
    /// Gives the original; empty when there is none.
    CountedPtr<CShape> FindShape(const std::string& layer, const std::string& name) const;

    /// Nothing happens when a ruler of that name is present.
    void AddRuler(const CountedPtr<CRuler>& ruler);
    void RemoveRuler(const std::string& name);
    void ClearRulers();

    /// An unknown name leaves the selection as it is.
    void SelectShape(const std::string& layer, const std::string& name);
    void SelectRuler(const std::string& name);
    void ClearSelection();

    /// Nothing can be dragged while locked. A drag under way is undone when the mouse next moves,
    /// and the parent gets `WM_GEOMETRY_LOCKED`.
    void SetLocked(bool locked) { m_locked = locked; }

    bool AreShapesShown() const { return m_shapesShown; }
    void SetShapesShown(bool shown);
    void SetRulersShown(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    float HorizontalFactor() const;
    float VerticalFactor() const;
    /// Makes the window copies anew, which ends and undoes a drag under way.
    void CopyOverlayToWindow();

    QPoint ClampPoint(QPoint point) const;
    std::optional<Hit> HitSelection(QPoint point) const;
    void ShowCursorFor(const std::optional<Hit>& hit);
    void DragSelection(QPoint to);
    void FinishShapeDrag();
    void FinishRulerDrag();

    QImage m_frame;
    QSize m_videoSize{640, 480};
    bool m_editingEnabled = false;
    bool m_locked = false;
    bool m_shapesShown = true;
    bool m_rulersShown = true;

    CShapeLayers m_imageShapes;
    CShapeLayers m_windowShapes;
    CRulerList m_imageRulers;
    CRulerList m_windowRulers;

    // Window copies; at most one of the two is set.
    CountedPtr<CShape> m_selectedShape;
    CountedPtr<CRuler> m_selectedRuler;
    std::string m_selectedLayer;

    std::optional<Hit> m_grabbed;
    QPoint m_lastPoint;
};

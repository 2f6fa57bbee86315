#pragma once

#include <optional>
#include <string>

#include "base/counted_ptr.h"
#include "model/drawing_surface.h"

enum class ShapeRole { Outline, Auxiliary };

/// A shape drawn over the video image and edited with the mouse; two points define it.
class CShape {
public:
    virtual ~CShape() = default;

    virtual void Draw(DrawingSurface& surface) const = 0;
    virtual bool Contains(int x, int y) const = 0;
    virtual std::optional<Hit> HitTest(int x, int y) const = 0;
    virtual void Move(int dx, int dy) = 0;
    virtual void DragHandle(int x, int y, int handle) = 0;
    /// To be called when the mouse lets go of the shape.
    virtual void FinishDrag() {}

    void Select(bool selected) { m_selected = selected; }
    bool IsSelected() const { return m_selected; }

    Point GetFirstPoint() const { return m_first; }
    Point GetSecondPoint() const { return m_second; }
    void SetPoints(Point first, Point second);
    /// Takes the other shape's points, multiplied by the factors.
    void AssignScaledPoints(const CShape& other, float sx, float sy);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    ShapeRole role = ShapeRole::Auxiliary;
    /// Where `Move` may take the shape.
    Rect bounds{0, 0, 640, 480};

protected:
    CShape(Color color, Point first, Point second)
        : m_pen{color}, m_first(first), m_second(second) {}

    virtual void Normalize() {}
    virtual CountedPtr<CShape> MakeScaled(Point first, Point second, Rect limits) const = 0;
    static void DrawHandle(DrawingSurface& surface, Point at);

    Pen m_pen;
    Point m_first;
    Point m_second;

private:
    friend CountedPtr<CShape> MakeScaledShapeCopy(const CShape& shape, float sx, float sy);

    bool m_selected = false;
    std::string m_name;
};

/// A horizontal line, which moves only up and down.
class CLineShape final : public CShape {
public:
    CLineShape(Color color, int x1, int y1, int x2, int y2) : CShape(color, {x1, y1}, {x2, y2}) {}

    void Draw(DrawingSurface& surface) const override;
    bool Contains(int, int) const override { return false; }
    std::optional<Hit> HitTest(int x, int y) const override;
    void Move(int dx, int dy) override;
    void DragHandle(int x, int y, int handle) override;

private:
    CountedPtr<CShape> MakeScaled(Point first, Point second, Rect limits) const override;
};

/// A rectangle with eight handles, numbered clockwise from its top left corner.
class CRectShape final : public CShape {
public:
    CRectShape(int x1, int y1, int x2, int y2) : CRectShape(kYellow, x1, y1, x2, y2) {}
    CRectShape(Color color, int x1, int y1, int x2, int y2);

    /// The width and the height can be negative while a handle is dragged.
    Rect GetFrame() const { return {m_first.x, m_first.y, m_second.x, m_second.y}; }

    void Draw(DrawingSurface& surface) const override;
    /// The edges are inside.
    bool Contains(int x, int y) const override;
    std::optional<Hit> HitTest(int x, int y) const override;
    void Move(int dx, int dy) override;
    void DragHandle(int x, int y, int handle) override;
    void FinishDrag() override { Normalize(); }

private:
    static constexpr int kHandleCount = 8;

    void Normalize() override;
    CountedPtr<CShape> MakeScaled(Point first, Point second, Rect limits) const override;
    Point GetHandle(int handle) const;
};

/// A copy with its coordinates divided by the factors, which turns image into window pixels.
CountedPtr<CShape> MakeScaledShapeCopy(const CShape& shape, float sx, float sy);

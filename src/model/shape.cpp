/*
 * Implements the line and the rectangle drawn over the image, both defined by two points. HitTest
 * reports a handle or the body; the caller passes a handle to DragHandle and a body to Move, and
 * calls FinishDrag at the end. Rectangle tests rely on the first point being the top left one,
 * which Normalize restores after a drag or a call of SetPoints. MakeScaledShapeCopy divides
 * coordinates for display, and AssignScaledPoints multiplies them on the way back.
 */
#include "model/shape.h"

#include <array>
#include <utility>

namespace {

constexpr int kHandleRadius = 3;
constexpr int kLineReach = 10;

/// Where a handle sits on one axis of a rectangle.
enum class Side { Near, Middle, Far };

struct HandlePlace {
    Side x;
    Side y;
    SizeCursor cursor;
};

// The index is the handle number. Even entries are the corners in clockwise order, which Draw
// relies on to trace the frame.
constexpr std::array<HandlePlace, 8> kHandlePlaces{{
    {Side::Near, Side::Near, SizeCursor::NorthWestSouthEast},
    {Side::Middle, Side::Near, SizeCursor::NorthSouth},
    {Side::Far, Side::Near, SizeCursor::NorthEastSouthWest},
    {Side::Far, Side::Middle, SizeCursor::WestEast},
    {Side::Far, Side::Far, SizeCursor::NorthWestSouthEast},
    {Side::Middle, Side::Far, SizeCursor::NorthSouth},
    {Side::Near, Side::Far, SizeCursor::NorthEastSouthWest},
    {Side::Near, Side::Middle, SizeCursor::WestEast},
}};

int Coordinate(Side side, int near, int far) {
    // Halving in floating point gives the same middle when the sides are swapped during a drag:
    // 100 and 205 give 152 either way round.
    if (side == Side::Middle) return static_cast<int>(near + (far - near) * 0.5);
    return side == Side::Near ? near : far;
}

}  // namespace

void CShape::SetPoints(Point first, Point second) {
    m_first = first;
    m_second = second;
    // Virtual: a rectangle sorts its corners here, while a line keeps its points in the order
    // given.
    Normalize();
}

void CShape::AssignScaledPoints(const CShape& other, float sx, float sy) {
    const auto scale = [&](Point p) {
        return Point{MultiplyCoordinate(p.x, sx), MultiplyCoordinate(p.y, sy)};
    };
    SetPoints(scale(other.m_first), scale(other.m_second));
}

void CShape::DrawHandle(DrawingSurface& surface, Point at) {
    const Rect square = Rect::Around(at, kHandleRadius);
    surface.DrawLine({kGreen}, {at.x, square.top}, {at.x, square.bottom});
    surface.DrawLine({kGreen}, {square.left, at.y}, {square.right, at.y});
    surface.InvertRect(square);
}

CountedPtr<CShape> MakeScaledShapeCopy(const CShape& shape, float sx, float sy) {
    const auto scale = [&](Point p) {
        // Truncation can cost a pixel on a round trip: with a factor of 2, x = 101 becomes 50 here
        // and 100 after AssignScaledPoints.
        return Point{DivideCoordinate(p.x, sx), DivideCoordinate(p.y, sy)};
    };
    const Point min = scale({shape.bounds.left, shape.bounds.top});
    const Point max = scale({shape.bounds.right, shape.bounds.bottom});
    CountedPtr<CShape> copy =
        shape.MakeScaled(scale(shape.m_first), scale(shape.m_second), {min.x, min.y, max.x, max.y});
    // MakeScaled passes on only colour and geometry, so the name and role are copied here. The
    // selection is not, and the copy starts deselected.
    copy->SetName(shape.GetName());
    copy->role = shape.role;
    return copy;
}

void CLineShape::Draw(DrawingSurface& surface) const {
    surface.DrawLine(m_pen, m_first, m_second);
    if (!IsSelected()) return;
    DrawHandle(surface, m_first);
    DrawHandle(surface, m_second);
}

std::optional<Hit> CLineShape::HitTest(int x, int y) const {
    // Both limits are exclusive: a line at y = 130 is hit from 121 to 139. The first point's
    // height stands for the whole line.
    const bool near = m_first.y - kLineReach < y && y < m_first.y + kLineReach;
    if (near && m_first.x < x && x < m_second.x) return Hit{};
    return std::nullopt;
}

void CLineShape::Move(int, int dy) {
    for (int* y : {&m_first.y, &m_second.y}) {
        *y += dy;
        // A line pushed past a limit stops one pixel inside it: with bounds from 0 to 480, y = 130
        // moved by -200 ends at 1, and y = 400 moved by 200 at 479.
        if (*y < bounds.top) *y = bounds.top + 1;
        if (*y > bounds.bottom) *y = bounds.bottom - 1;
    }
}

void CLineShape::DragHandle(int x, int y, int handle) {
    if (handle == 0) m_first = {x, y};
    if (handle == 1) m_second = {x, y};
}

CountedPtr<CShape> CLineShape::MakeScaled(Point first, Point second, Rect limits) const {
    auto line = MakeCounted<CLineShape>(m_pen.color, first.x, first.y, second.x, second.y);
    line->bounds = limits;
    return line;
}

CRectShape::CRectShape(Color color, int x1, int y1, int x2, int y2)
    : CShape(color, {x1, y1}, {x2, y2}) {
    // The base constructor stores the points as given, so they are sorted here.
    Normalize();
}

// Both axes count: a rectangle with a negative height would contain no animal.
void CRectShape::Normalize() {
    // Each axis is sorted on its own, so (200, 50) and (100, 150) become (100, 50) and (200, 150).
    if (m_first.x > m_second.x) std::swap(m_first.x, m_second.x);
    if (m_first.y > m_second.y) std::swap(m_first.y, m_second.y);
}

Point CRectShape::GetHandle(int handle) const {
    const HandlePlace& place = kHandlePlaces[handle];
    return {Coordinate(place.x, m_first.x, m_second.x), Coordinate(place.y, m_first.y, m_second.y)};
}

void CRectShape::Draw(DrawingSurface& surface) const {
    for (int corner = 0; corner < kHandleCount; corner += 2) {
        // The modulo closes the frame: corner 6 connects to 8 % 8 = 0.
        surface.DrawLine(m_pen, GetHandle(corner), GetHandle((corner + 2) % kHandleCount));
    }
    if (!IsSelected()) return;
    for (int handle = 0; handle < kHandleCount; ++handle) DrawHandle(surface, GetHandle(handle));
}

bool CRectShape::Contains(int x, int y) const {
    return m_first.x <= x && x <= m_second.x && m_first.y <= y && y <= m_second.y;
}

std::optional<Hit> CRectShape::HitTest(int x, int y) const {
    for (int handle = 0; handle < kHandleCount; ++handle) {
        // Handles come before the body, so near a corner resizing wins over moving. The square
        // ends before its right and bottom edges: a handle at x = 100 is hit from 97 to 102.
        if (Rect::Around(GetHandle(handle), kHandleRadius).Covers(x, y)) {
            return Hit{handle, kHandlePlaces[handle].cursor};
        }
    }
    // Strict comparisons leave the bare edge between handles without a hit, although Contains
    // counts it as inside.
    if (m_first.x < x && x < m_second.x && m_first.y < y && y < m_second.y) return Hit{};
    return std::nullopt;
}

void CRectShape::Move(int dx, int dy) {
    const Point first{m_first.x + dx, m_first.y + dy};
    const Point second{m_second.x + dx, m_second.y + dy};
    // A move that would cross a limit is dropped whole, not shortened: with a right bound of 640,
    // a rectangle from 500 to 600 moved by 50 stays put, in height too.
    if (first.x >= 0 && first.y >= 0 && second.x <= bounds.right && second.y <= bounds.bottom) {
        SetPoints(first, second);
    }
}

void CRectShape::DragHandle(int x, int y, int handle) {
    // at() throws for numbers outside 0 to 7, including Hit::kBody, so a body hit must go to Move
    // instead.
    const HandlePlace& place = kHandlePlaces.at(handle);
    // Handle 1, the top middle, changes only m_first.y; handle 2, the top right, changes
    // m_second.x and m_first.y. The points stay unsorted, so the handle keeps its number when
    // dragged past the opposite side.
    if (place.x != Side::Middle) (place.x == Side::Near ? m_first : m_second).x = x;
    if (place.y != Side::Middle) (place.y == Side::Near ? m_first : m_second).y = y;
}

CountedPtr<CShape> CRectShape::MakeScaled(Point first, Point second, Rect) const {
    return MakeCounted<CRectShape>(m_pen.color, first.x, first.y, second.x, second.y);
}

#pragma once

#include <string_view>

#include "base/color.h"

struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Rect Around(Point centre, int radius) {
        return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
    }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }

    /// The left and top edges belong to the rectangle; the right and bottom edges do not.
    bool Covers(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }

    bool operator==(const Rect&) const = default;
};

/// A solid pen.
struct Pen {
    Color color;
    int width = 2;
};

/// What overlay shapes and rulers draw on.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual void DrawLine(const Pen& pen, Point from, Point to) = 0;
    /// An outline round a white inside.
    virtual void DrawRectangle(const Pen& pen, const Rect& rect) = 0;
    virtual void InvertRect(const Rect& rect) = 0;
    /// One line from the box's top left, cut with an ellipsis when it does not fit.
    virtual void DrawLabel(const Rect& box, std::string_view text) = 0;
};

enum class SizeCursor { All, NorthWestSouthEast, NorthSouth, NorthEastSouthWest, WestEast };

/// The piece of a shape or ruler under the mouse, and the cursor to show there.
struct Hit {
    static constexpr int kBody = -1;

    int handle = kBody;
    SizeCursor cursor = SizeCursor::All;

    bool operator==(const Hit&) const = default;
};

/// Conversions between image and window pixels. They truncate the unrounded result toward zero.
inline int MultiplyCoordinate(int value, float factor) {
    return static_cast<int>(value * static_cast<double>(factor));
}
inline int DivideCoordinate(int value, float factor) {
    return static_cast<int>(value / static_cast<double>(factor));
}

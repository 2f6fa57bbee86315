/*
 * Tests the geometry of shapes and rulers in pixel coordinates, then the lists that hold them.
 * Expected results are written out as numbers, so they pin down which edges count as inside, how
 * far a handle reaches, and whether a move beyond the bounds is refused or cut short.
 */
#include <gtest/gtest.h>

#include "model/ruler.h"
#include "model/shape_layers.h"

TEST(RectShape, ContainsItsEdgesAndIsHitAtHandlesAndInside) {
    const CRectShape rect(100, 100, 200, 200);
    EXPECT_TRUE(rect.Contains(100, 100) && rect.Contains(200, 200));
    EXPECT_FALSE(rect.Contains(201, 150) || rect.Contains(150, 99));

    // Handles run clockwise from 0 at the top left, so 3 is the middle of the right edge and 6 the
    // bottom left. The reach is uneven: 3 pixels up and left of a corner hits, 3 to the right
    // misses. An edge between handles is no hit, though Contains accepts it.
    const std::pair<Point, std::optional<Hit>> cases[] = {
        {{97, 97}, Hit{0, SizeCursor::NorthWestSouthEast}},
        {{150, 102}, Hit{1, SizeCursor::NorthSouth}},
        {{200, 150}, Hit{3, SizeCursor::WestEast}},
        {{100, 200}, Hit{6, SizeCursor::NorthEastSouthWest}},
        {{150, 150}, Hit{}},
        {{203, 200}, std::nullopt},
        {{200, 120}, std::nullopt},
    };
    for (const auto& [at, hit] : cases) {
        EXPECT_EQ(rect.HitTest(at.x, at.y), hit) << at.x << ',' << at.y;
    }
}

TEST(RectShape, EachHandleMovesItsOwnEdges) {
    const Rect expected[] = {{130, 160, 200, 200}, {100, 160, 200, 200}, {100, 160, 130, 200},
                             {100, 100, 130, 200}, {100, 100, 130, 160}, {100, 100, 200, 160},
                             {130, 100, 200, 160}, {130, 100, 200, 200}};
    for (int handle = 0; handle < 8; ++handle) {
        CRectShape rect(100, 100, 200, 200);
        rect.DragHandle(130, 160, handle);
        EXPECT_EQ(rect.GetFrame(), expected[handle]) << handle;
    }
}

TEST(RectShape, DraggedInsideOutItIsNormalisedWhenLetGo) {
    CRectShape rect(100, 100, 200, 200);
    // Handle 0 keeps moving the left and top edges even after they cross the others: left 250 and
    // right 200 give width -50. Only FinishDrag swaps them.
    rect.DragHandle(250, 120, 0);
    EXPECT_EQ(rect.GetFrame().Width(), -50);
    rect.DragHandle(150, 260, 0);
    rect.FinishDrag();
    EXPECT_EQ(rect.GetFrame(), (Rect{150, 200, 200, 260}));
}

TEST(Shapes, StayWithinTheirBounds) {
    CRectShape rect(600, 100, 639, 150);
    // The rectangle refuses a move that would leave the bounds as a whole, so of these three only
    // the last takes effect. The line below moves up or down only, and stops at 1 and 479.
    rect.Move(5, 5);
    rect.Move(0, -101);
    rect.Move(1, 0);
    EXPECT_EQ(rect.GetFrame(), (Rect{601, 100, 640, 150}));

    CLineShape line(kGreen, 10, 140, 50, 140);
    line.Move(7, -200);
    EXPECT_EQ(line.GetFirstPoint(), (Point{10, 1}));
    line.Move(0, 600);
    EXPECT_EQ(line.GetSecondPoint(), (Point{50, 479}));
}

TEST(Shapes, ScalingTruncatesTheUnroundedResult) {
    const float factor = 640.0f / 480.0f;
    CLineShape line(kGreen, 0, 140, 639, 140);
    const auto copy = MakeScaledShapeCopy(line, factor, factor);
    // 140 divided by the float factor is about 104.999997. Rounded to float that would be 105, so
    // 104 shows that the cut is made before such rounding.
    EXPECT_EQ(copy->GetSecondPoint(), (Point{479, 104}));
    EXPECT_EQ(copy->bounds, (Rect{0, 0, 479, 359}));
    line.AssignScaledPoints(*copy, factor, factor);
    EXPECT_EQ(line.GetSecondPoint(), (Point{638, 138}));

    const CRuler ruler(CRuler("r", 100, 300, 140), 1 / factor);
    EXPECT_EQ(std::tuple(ruler.x1, ruler.x2, ruler.y), std::tuple(75, 225, 105));
}

TEST(Ruler, IsGrabbedAtLabelAndEndsAndShortensAgainstTheEdge) {
    CRuler ruler("r", 100, 300, 200);
    EXPECT_EQ(ruler.HitTest(120, 210), Hit{});
    EXPECT_EQ(ruler.HitTest(96, 196), (Hit{CRuler::kLeftEnd, SizeCursor::WestEast}));
    EXPECT_EQ(ruler.HitTest(304, 200), (Hit{CRuler::kRightEnd, SizeCursor::WestEast}));
    EXPECT_FALSE(ruler.HitTest(305, 200));
    // Each end is held at the edge by itself: x1 would be -100 and becomes 5, x2 arrives at 100,
    // and the ruler shrinks from 200 to 95.
    ruler.Move(-200, -300);
    EXPECT_EQ(std::tuple(ruler.x1, ruler.x2, ruler.y), std::tuple(5, 100, 5));
}

TEST(Overlay, ListsKeepOneSelectionAndOneRulerOfAName) {
    const CountedPtr<CShape> outline = MakeCounted<CRectShape>(0, 0, 9, 9);
    const CountedPtr<CShape> line = MakeCounted<CLineShape>(kRed, 0, 5, 9, 5);
    outline->SetName("outline");
    CShapeLayers layers;
    layers.Add("a", line);
    layers.Add("a", outline);
    layers.Select(outline);
    layers.Select(line);
    EXPECT_TRUE(line->IsSelected() && !outline->IsSelected());
    EXPECT_EQ(layers.Find("a", "outline"), outline);
    layers.Remove("a", outline);
    EXPECT_FALSE(layers.Find("a", "outline"));

    CRulerList rulers;
    rulers.Add(MakeCounted<CRuler>("a", 1, 2, 3));
    // A second ruler of the same name is not taken, so x1 stays 1.
    rulers.Add(MakeCounted<CRuler>("a", 4, 5, 6));
    rulers.Select("a");
    // Selecting an unknown name clears the selection.
    rulers.Select("unknown");
    EXPECT_EQ(rulers.Find("a")->x1, 1);
    EXPECT_FALSE(rulers.Find("a")->IsSelected());
    rulers.Remove("a");
    EXPECT_FALSE(rulers.Find("a"));
}

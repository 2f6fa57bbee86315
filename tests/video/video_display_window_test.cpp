/*
 * Tests the video window by simulated mouse input and by reading painted pixels. Channels keep
 * their shapes in coordinates of the video, while pixels and mouse positions are those of the
 * window, so at half size a drag of 10 pixels moves a shape by 20. The overlay is built from the
 * platform's channels. Releasing a dragged shape changes its channel and sends a message, which
 * the fixture collects as text.
 */
#include "video/video_display_window.h"

#include <QEvent>
#include <gmock/gmock.h>
#include <opencv2/core.hpp>

#include "support/ui/ui_test.h"
#include "video/channel_overlay.h"
#include "window/messages.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Red comes first here but blue in the frame's bytes, so the constructor's Scalar reads 30, 60,
// 90.
const QColor kPicture(90, 60, 30);

class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        // Lets the event go on, so that the window still paints.
        return false;
    }

    int count = 0;
};

/// A video of 640 x 480 at half its size. The first channel keeps its defaults, so the window has
/// its contour at (50, 50)-(100, 100), its lines at y 65, 70 and 85, and its ruler from x 50 to 75
/// at y 40. The second channel's contour is at (200, 50)-(250, 150).
class VideoWindow : public UiTest {
protected:
    VideoWindow() {
        OnMessage<WM_SHAPE_MOVED>(&m_page, [this](const WM_SHAPE_MOVED& moved) {
            m_messages.push_back(moved.channel + " " + moved.shape);
        });
        OnMessage<WM_RULER_MOVED>(&m_page, [this](const WM_RULER_MOVED& moved) {
            m_messages.push_back(moved.channel + " ruler");
        });
        OnMessage<WM_GEOMETRY_LOCKED>(&m_page, [this] { m_messages.push_back("locked"); });

        // Set before the overlay is built, which takes its shapes from the channels.
        m_second->SetOutline(MakeCounted<CRectShape>(400, 100, 500, 300));
        m_second->SetRuler(MakeCounted<CRuler>("通道2", 400, 500, 380));
        m_platform.AddChannel(m_first);
        m_platform.AddChannel(m_second);
        BuildPlatformOverlay(m_window, m_platform);
        m_window.SetWindowSize(320, 240);
        m_page.resize(1000, 750);
        Show(m_page);
        const cv::Mat frame(480, 640, CV_8UC3, cv::Scalar(30, 60, 90));
        m_window.ShowFrame(frame.data, frame.cols, frame.rows);
    }

    QColor Pixel(int x, int y) { return PixelAt(m_window, {x, y}); }
    int LineY(const char* name) { return m_window.FindShape("通道1", name)->GetFirstPoint().y; }

    CountedPtr<CChannel> m_first = MakeCounted<CChannel>("通道1");
    CountedPtr<CChannel> m_second = MakeCounted<CChannel>("通道2");
    CPlatform m_platform;
    std::vector<std::string> m_messages;
    QWidget m_page;
    // A child of m_page, declared after it so as to be destroyed first; otherwise the page would
    // delete a member.
    CMyVideoDisplayWindow m_window{&m_page};
};

TEST_F(VideoWindow, KeepsAndStretchesTheFrameUntilBlanked) {
    // A row takes 67 * 3 = 201 bytes, no multiple of 4, so reading it with padded rows would skew
    // the picture.
    cv::Mat frame(50, 67, CV_8UC3, cv::Scalar(255, 0, 0));
    frame(cv::Rect(33, 25, 34, 25)).setTo(cv::Scalar(0, 0, 255));
    m_window.ShowFrame(frame.data, frame.cols, frame.rows);
    // The window must have made its own copy by now.
    frame.setTo(0);
    EXPECT_EQ(Pixel(319, 0), Qt::blue);
    EXPECT_EQ(Pixel(140, 239), Qt::blue);
    EXPECT_EQ(Pixel(180, 239), Qt::red);

    m_window.Blank();
    EXPECT_EQ(Pixel(180, 239), QColor(156, 237, 232));
    // This point lies on the first channel's green line, so blanking hides the overlay too.
    EXPECT_EQ(Pixel(60, 70), QColor(156, 237, 232));
}

TEST_F(VideoWindow, ThinLinesOfALargeFrameStayVisible) {
    cv::Mat frame(960, 1280, CV_8UC3, cv::Scalar::all(255));
    // Four columns become one. Averaging them gives 255 * 3 / 4, about 191, while picking one in
    // four could miss the line and give 255.
    frame.col(1200).setTo(0);
    m_window.ShowFrame(frame.data, frame.cols, frame.rows);
    EXPECT_LT(Pixel(300, 10).red(), 220);
}

TEST_F(VideoWindow, DrawsTheOverlayUnlessHidden) {
    EXPECT_EQ(Pixel(90, 100), Qt::yellow);
    EXPECT_EQ(Pixel(60, 65), Qt::red);
    EXPECT_EQ(Pixel(60, 70), Qt::green);
    EXPECT_EQ(Pixel(245, 85), Qt::blue);
    // Between the two contours, where the lines must not reach.
    EXPECT_EQ(Pixel(150, 85), kPicture);
    EXPECT_EQ(Pixel(60, 40), Qt::yellow);

    m_window.SetRulersShown(false);
    EXPECT_EQ(Pixel(60, 40), kPicture);
    EXPECT_EQ(Pixel(60, 70), Qt::green);
    m_window.SetShapesShown(false);
    EXPECT_EQ(Pixel(60, 70), kPicture);
}

TEST_F(VideoWindow, OnlyTheSelectionHasHandlesAndCursors) {
    // Handles invert the picture: 255 - 90, 255 - 60 and 255 - 30.
    const QColor inverted(165, 195, 225);
    m_window.SelectShape("通道2", kOutlineName);
    // A name that is not found leaves the selection as it was.
    m_window.SelectShape("通道2", "unknown");
    EXPECT_EQ(Pixel(252, 152), inverted);
    const std::pair<QPoint, Qt::CursorShape> cases[] = {
        {{200, 50}, Qt::SizeFDiagCursor}, {{225, 50}, Qt::SizeVerCursor},
        {{250, 50}, Qt::SizeBDiagCursor}, {{250, 100}, Qt::SizeHorCursor},
        {{225, 120}, Qt::SizeAllCursor},  {{75, 75}, Qt::ArrowCursor}};
    for (const auto& [point, cursor] : cases) {
        MoveMouse(m_window, point);
        EXPECT_EQ(m_window.cursor().shape(), cursor) << point.x() << ", " << point.y();
    }

    m_window.SelectRuler("通道2");
    EXPECT_EQ(Pixel(252, 152), kPicture);
    EXPECT_EQ(Pixel(250, 190), Qt::white);
    m_window.ClearSelection();
    EXPECT_EQ(Pixel(250, 190), Qt::yellow);
    Drag(m_window, {250, 190}, {260, 190});
    EXPECT_THAT(m_messages, IsEmpty());
}

TEST_F(VideoWindow, DragShowsAtOnceAndChangesTheChannelOnRelease) {
    m_window.SelectShape("通道2", kOutlineName);
    // Only the selection can be dragged, so this press inside the first channel does nothing.
    Drag(m_window, {75, 75}, {80, 80});
    PressMouse(m_window, {225, 120});
    PaintCounter paints;
    m_window.installEventFilter(&paints);
    MoveMouse(m_window, {235, 140}, Qt::LeftButton);
    EXPECT_GT(paints.count, 0);
    // The bottom edge is already drawn at 150 + 20, while the channel keeps its old frame until
    // the release.
    EXPECT_EQ(Pixel(220, 170), Qt::yellow);
    EXPECT_EQ(m_second->GetOutline()->GetFrame(), (Rect{400, 100, 500, 300}));

    ReleaseMouse(m_window, {235, 140});
    EXPECT_EQ(m_second->GetOutline()->GetFrame(), (Rect{420, 140, 520, 340}));
    EXPECT_EQ(m_first->GetOutline()->GetFrame(), (Rect{100, 100, 200, 200}));
    EXPECT_THAT(m_messages, ElementsAre("通道2 平台轮廓图"));
}

TEST_F(VideoWindow, ContourDraggedInsideOutIsNormalisedAndCanBeDraggedAgain) {
    m_window.SelectShape("通道1", kOutlineName);
    // The bottom right corner is pulled past the top. Its y of -60 in the video is held at 2, and
    // top and bottom then change places.
    Drag(m_window, {100, 100}, {120, -30});
    EXPECT_EQ(m_first->GetOutline()->GetFrame(), (Rect{100, 2, 240, 100}));
    // Here x 1800 is held at 638, 2 short of the picture's width, and both pairs of sides change
    // places.
    Drag(m_window, {50, 1}, {900, 80});
    EXPECT_EQ(m_first->GetOutline()->GetFrame(), (Rect{240, 100, 638, 160}));
    Drag(m_window, {200, 60}, {190, 60});
    EXPECT_EQ(m_first->GetOutline()->GetFrame(), (Rect{220, 100, 618, 160}));
}

TEST_F(VideoWindow, ContourMovesWithinThePictureAtAnyWindowSize) {
    m_window.SelectShape("通道2", kOutlineName);
    // The full shift of 200 would take the right edge to 700, beyond the picture. The contour
    // keeps its width of 100 and ends at 600.
    Drag(m_window, {210, 120}, {310, 120});
    EXPECT_EQ(m_second->GetOutline()->GetFrame(), (Rect{500, 100, 600, 300}));

    // Now a video pixel is 2 window pixels wide and 1 high, so a drag by (40, 10) moves the
    // contour by (20, 10).
    m_window.SetWindowSize(1280, 480);
    Drag(m_window, {1100, 250}, {1140, 260});
    EXPECT_EQ(m_second->GetOutline()->GetFrame(), (Rect{520, 110, 620, 310}));
}

TEST_F(VideoWindow, LinesStayInsideTheContourAndFollowIt) {
    m_window.SelectShape("通道1", kWaterSurfaceName);
    Drag(m_window, {60, 70}, {90, 80});
    EXPECT_EQ(LineY(kWaterSurfaceName), 160);
    // Window y 200 is 400 in the video; the line stops at 198, 2 above the contour's bottom.
    Drag(m_window, {60, 80}, {60, 200});
    EXPECT_EQ(LineY(kWaterSurfaceName), 198);
    EXPECT_EQ(LineY(kStruggleUpName), 130);
    EXPECT_THAT(m_messages, ElementsAre("通道1 水平面", "通道1 水平面"));

    m_window.SelectShape("通道1", kOutlineName);
    Drag(m_window, {100, 100}, {150, 200});
    m_first->StruggleDownLine = 300;
    RebuildChannelLines(m_window, *m_first);
    EXPECT_EQ(Pixel(140, 150), Qt::blue);
    EXPECT_EQ(Pixel(60, 85), kPicture);
    // Rebuilding the lines must not lose the selected contour, or this drag would do nothing.
    Drag(m_window, {150, 200}, {160, 200});
    EXPECT_EQ(m_first->GetOutline()->GetFrame().right, 320);
}

TEST_F(VideoWindow, RulerMovesByItsLabelAndStretchesByItsEnds) {
    m_window.SelectRuler("通道2");
    // Grabs the label 10 pixels below the ruler, which moves both ends and the height.
    Drag(m_window, {220, 200}, {210, 180});
    // Grabbed near its right end, the ruler only changes x2, to 280 * 2 = 560; y stays.
    Drag(m_window, {240, 168}, {280, 100});
    const CRuler& ruler = *m_second->GetRuler();
    EXPECT_THAT((std::array{ruler.x1, ruler.x2, ruler.y}), ElementsAre(380, 560, 340));
    // A click away from the selected ruler reports it too, which gives the third message.
    Click(m_window, QPoint(10, 10));
    EXPECT_THAT(m_messages, ElementsAre("通道2 ruler", "通道2 ruler", "通道2 ruler"));
}

TEST_F(VideoWindow, LockRefusesADragAndUndoesOneUnderWay) {
    m_window.SelectShape("通道2", kOutlineName);
    PressMouse(m_window, {225, 120});
    MoveMouse(m_window, {225, 140}, Qt::LeftButton);
    m_window.SetLocked(true);
    MoveMouse(m_window, {225, 150}, Qt::LeftButton);
    MoveMouse(m_window, {225, 160}, Qt::LeftButton);
    ReleaseMouse(m_window, {225, 160});
    Drag(m_window, {225, 120}, {225, 160});
    // One message covers both the drag that was cut short and the one refused after it.
    EXPECT_THAT(m_messages, ElementsAre("locked"));
    EXPECT_EQ(m_second->GetOutline()->GetFrame(), (Rect{400, 100, 500, 300}));
    EXPECT_EQ(Pixel(210, 150), Qt::yellow);
}

TEST_F(VideoWindow, RemovedOverlayIsNeitherDrawnNorDragged) {
    m_window.SelectRuler("通道2");
    PressMouse(m_window, {220, 200});
    // Removed in mid-drag, so the move and the release that follow must not reach for the ruler.
    RemoveChannelOverlay(m_window, "通道2");
    MoveMouse(m_window, {230, 200}, Qt::LeftButton);
    ReleaseMouse(m_window, {230, 200});
    EXPECT_FALSE(m_window.FindShape("通道2", kOutlineName));
    EXPECT_EQ(Pixel(225, 190), kPicture);
    EXPECT_EQ(Pixel(225, 70), kPicture);
    EXPECT_EQ(Pixel(60, 70), Qt::green);

    m_window.SelectShape("通道1", kOutlineName);
    // The selected contour goes with the old overlay, so the drag after this has nothing to move.
    BuildPlatformOverlay(m_window, CPlatform());
    Drag(m_window, {75, 75}, {80, 80});
    EXPECT_EQ(Pixel(60, 70), kPicture);
    EXPECT_EQ(Pixel(60, 40), kPicture);
    EXPECT_THAT(m_messages, IsEmpty());
}

}  // namespace

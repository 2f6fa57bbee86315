/*
 * Checks how the buttons look at rest, lit and pressed by sending them mouse events and reading
 * single pixels back. Flat colours are compared exactly, while shaded areas get a tolerance or are
 * compared with another spot of the same button.
 */
#include <QApplication>

#include "controls/painting.h"
#include "controls/shaded_button.h"
#include "support/ui/ui_test.h"
#include "window/icons.h"

namespace {

using ButtonTest = UiTest;

TEST_F(ButtonTest, AHoverButtonLightsUpUnderTheMouseUnlessItComesHeldDown) {
    QPixmap red(32, 32);
    red.fill(Qt::red);
    QWidget window;
    CHoverButton button({}, "key", &window);
    button.resize(40, 40);
    button.SetIcon(red, GreyIcon(red));
    button.SetColor(CHoverButton::LitBack, {236, 233, 216});
    button.OffsetColor(CHoverButton::LitBack, 30);
    Show(window);
    // The 32 pixel icon sits in the middle of 40, which leaves (40 - 32) / 2 = 4 on each side.
    const QPoint iconCorner(4, 4);
    // Red carries a weight of 0.299 in the usual grey formula, and 255 * 0.299 gives 76.
    const QColor grey(76, 76, 76);
    // Adding 30 would push red from 236 to 266, so all three parts rise by the 19 that still fit:
    // 233 becomes 252 and 216 becomes 235. That keeps their differences, and so the tint.
    const QColor lit(255, 252, 235);

    // A mouse that arrives with its button down is dragging something from elsewhere and must not
    // light this one.
    MoveMouse(button, {20, 20}, Qt::LeftButton);
    EXPECT_EQ(PixelAt(button, iconCorner), grey);

    MoveMouse(button, {20, 20});
    EXPECT_EQ(PixelAt(button, iconCorner), QColor(Qt::red));
    EXPECT_EQ(PixelAt(button, {39, 20}), ShadowColor());

    PressMouse(button, {20, 20});
    EXPECT_EQ(PixelAt(button, iconCorner), lit);
    // Pressing swaps the border's sides: the shadow was on the right edge while the button was
    // merely lit.
    EXPECT_EQ(PixelAt(button, {0, 20}), ShadowColor());
    button.SetFlatBorder(false);
    EXPECT_EQ(PixelAt(button, {0, 20}), lit);
    ReleaseMouse(button, {20, 20});

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(PixelAt(button, iconCorner), grey);
}

TEST_F(ButtonTest, AShadedButtonDarkensToTheRightAtAnySizeAndCountsEveryClick) {
    QWidget window;
    window.resize(300, 50);
    CShadedButton button({}, "ok", &window);
    Show(window);
    // Two widths show that the shade stretches with the button instead of running on at a fixed
    // scale.
    for (const int width : {80, 240}) {
        button.resize(width, 26);
        EXPECT_NEAR(PixelAt(button, {0, 5}).red(), 244, 2);
        EXPECT_NEAR(PixelAt(button, {width - 1, 5}).red(), 160, 7);
    }
    const QColor normal = PixelAt(button, {200, 5});
    EXPECT_GT(normal.blue(), normal.red());
    MoveMouse(button, {5, 5});
    // Lighting mixes in 20 percent white: a red of 200 would become (5100 + 16000) / 100 = 211.
    EXPECT_EQ(PixelAt(button, {200, 5}).red(), (255 * 20 + normal.red() * 80) / 100);

    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    // Qt delivers the second press as a double-click event, which must count as a click too.
    DoubleClick(button);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, EachShadeKindHasItsBrightSide) {
    const QPoint left(2, 20), right(97, 20), top(50, 1), bottom(50, 38);
    const std::tuple<ShadeKind, QPoint, QPoint> cases[] = {
        {ShadeKind::Diagonal, top, right},      {ShadeKind::Vertical, top, bottom},
        {ShadeKind::VerticalBump, top, bottom}, {ShadeKind::HorizontalBump, left, right},
        {ShadeKind::SoftBump, left, bottom},    {ShadeKind::HardBump, left, right},
        {ShadeKind::Metal, left, right}};
    CShadedButton button({}, "ok");
    button.setFixedSize(100, 40);
    for (const auto& [kind, bright, dark] : cases) {
        button.SetShadeStyle({.kind = kind, .granularity = 0});
        // The margin of 10 keeps a flat fill or a rounding difference from passing as a shade.
        EXPECT_GT(PixelAt(button, bright).red(), PixelAt(button, dark).red() + 10) << int(kind);
    }
}

TEST_F(ButtonTest, ARoundedButtonIsOutlinedOnlyWhileLit) {
    CRoundedButton button({}, "compute");
    button.resize(60, 30);
    button.SetRounded(true);
    button.move(200, 200);
    Show(button);
    EXPECT_EQ(PixelAt(button, {30, 0}), FaceColor());
    MoveMouse(button, {5, 5});
    EXPECT_EQ(PixelAt(button, {30, 0}), QColor(Qt::black));
    // The corner lies outside the rounded outline, so a black pixel here would mean a square one.
    EXPECT_NE(PixelAt(button, {0, 0}), QColor(Qt::black));
}

}  // namespace

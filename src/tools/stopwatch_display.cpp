/*
 * Sets the label's look once, with a font stretched to digits about 10 pixels wide.
 */
#include "tools/stopwatch_display.h"

#include "controls/painting.h"

namespace {
constexpr int kGlyphHeight = 20;
constexpr int kDigitWidth = 10;
constexpr int kMargin = 10;

QFont DisplayFont(QFont font) {
    font.setFamilies(QStringList("黑体") + font.families());
    font.setPixelSize(kGlyphHeight);
    // Measured after the pixel size is set: a zero 8 pixels wide gives 100 * 10 / 8, a stretch of
    // 125 percent.
    font.setStretch(qRound(100 * kDigitWidth / QFontMetricsF(font).horizontalAdvance('0')));
    return font;
}
}  // namespace

CStopwatchDisplay::CStopwatchDisplay() {
    setObjectName("timeDisplay");
    setFont(DisplayFont(font()));
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(kMargin);
    SetBackground(*this, Qt::white);
}

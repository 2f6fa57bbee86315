#pragma once

#include <QLabel>

/// The stopwatch's reading: large black text centred in a white box with a black outline.
class CStopwatchDisplay : public QLabel {
public:
    CStopwatchDisplay();
};

#include "controls/scroll_dialog.h"

#include <QScrollBar>

#include "controls/painting.h"
#include "window/look.h"

CScrollDialog::CScrollDialog(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(NoFrame);
    setWidgetResizable(true);
    setWidget(new QWidget);
    SetBackground(Content(), g_brWhite);
}

void CScrollDialog::ScrollToTop() {
    verticalScrollBar()->triggerAction(QScrollBar::SliderToMinimum);
}

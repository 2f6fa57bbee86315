/*
 * Puts one chart, without margins, into the scrolling content and copies it by its own rectangle
 * rather than the pane's.
 */
#include "acquisition/state_relation_dialog.h"

#include <QVBoxLayout>

#include "window/clipboard.h"

CStateRelationDlg::CStateRelationDlg() : m_chart(new CMyAxisPicBox(&Content())) {
    setObjectName("stateRelationPage");
    auto* layout = new QVBoxLayout(&Content());
    layout->setContentsMargins({});
    layout->addWidget(m_chart);
}

void CStateRelationDlg::CopyChartToClipboard() {
    CopyWindowRectToClipboard(*m_chart, m_chart->rect());
}

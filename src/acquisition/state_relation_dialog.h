#pragma once

#include "acquisition/axis_pic_box.h"
#include "controls/scroll_dialog.h"

/// The page of the lower pane: the chart, which scrolls when the pane is too small for it.
class CStateRelationDlg : public CScrollDialog {
public:
    CStateRelationDlg();

    void ShowTrackRecord(const CTrackRecord& record) { m_chart->SetTrackData(record); }
    void ClearChart() { m_chart->ClearData(); }
    /// The whole chart, with whatever is scrolled out of view.
    void CopyChartToClipboard();

private:
    CMyAxisPicBox* m_chart;
};

#pragma once

#include <string>
#include <vector>

#include <QMainWindow>

#include "controls/page_tabs.h"

/// Stands for the main window, so that a page can be tested alone: it is shown with that page
/// current and enabled, and with stand-ins behind the other tabs that record what they are sent.
///
///     TestFrame frame(kDataPage, NewPage<CDataManagement>);
class TestFrame : public QMainWindow {
public:
    /// Without a factory all four pages are stand-ins.
    explicit TestFrame(PageIndex index = kDesignPage, ViewFactory factory = {},
                       QSize size = {1366, 700});
    ~TestFrame() override;

    template <class Page>
    Page& PageAt(PageIndex index) const {
        return dynamic_cast<Page&>(*TabAt(index)->GetSafeWnd());
    }

    /// What a stand-in got since the last call, as "WM_TRACKS_CHANGED" or, with the message's
    /// value, "WM_DESIGN_CHANGED 实验1".
    std::vector<std::string> TakeMessages(PageIndex index);

    /// What the main window itself was sent.
    std::vector<int> progress;
    std::vector<int> clickedTabs;

private:
    static TFrameworkTab* TabAt(PageIndex index);

    std::vector<std::string> m_messages[kDataPage + 1];
};

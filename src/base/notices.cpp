/*
 * Sends each notice through `ShowNotice` to the installed presenter, or prints its text to
 * standard error without one. The helpers differ in the kind they fill in, and only `AskYesNo`
 * passes the answer on.
 */
#include "base/notices.h"

#include <cstdio>
#include <utility>

namespace {
NoticePresenter* s_presenter = nullptr;
}

// The presenter is not owned, so replace it before destroying it.
NoticePresenter* InstallNoticePresenter(NoticePresenter* presenter) {
    return std::exchange(s_presenter, presenter);
}

bool ShowNotice(const Notice& notice) {
    if (s_presenter) return s_presenter->Present(notice);
    std::fprintf(stderr, "%s\n", notice.text.c_str());
    return false;
}

void ShowMessage(std::string text, std::string title) {
    ShowNotice({NoticeKind::Plain, std::move(text), std::move(title)});
}

void ShowInformation(std::string text, std::string title) {
    ShowNotice({NoticeKind::Information, std::move(text), std::move(title)});
}

void ShowWarning(std::string text, std::string title) {
    ShowNotice({NoticeKind::Warning, std::move(text), std::move(title)});
}

bool AskYesNo(std::string text, std::string title) {
    return ShowNotice({NoticeKind::Question, std::move(text), std::move(title)});
}

#pragma once

#include <string>

enum class NoticeKind { Plain, Information, Warning, Question };

/// What a message box says. An empty title stands for the application's name.
struct Notice {
    NoticeKind kind = NoticeKind::Plain;
    std::string text;
    std::string title;

    bool operator==(const Notice&) const = default;
};

/// Shows notices: the application as message boxes, a test by recording and answering them.
class NoticePresenter {
public:
    virtual ~NoticePresenter() = default;

    /// Returns once the user has dismissed the notice; true when a question was answered Yes.
    virtual bool Present(const Notice& notice) = 0;
};

/// Puts a presenter in place and returns the one that it replaces.
/// Without a presenter, notices go to standard error and every question is answered No.
NoticePresenter* InstallNoticePresenter(NoticePresenter* presenter);

bool ShowNotice(const Notice& notice);

/// A box without an icon.
void ShowMessage(std::string text, std::string title = {});
void ShowInformation(std::string text, std::string title = {});
void ShowWarning(std::string text, std::string title = {});
bool AskYesNo(std::string text, std::string title = {});

#pragma once

#include "base/notices.h"

/// Shows every notice as a modal message box while it lives.
class MessageBoxes : public NoticePresenter {
public:
    MessageBoxes() : m_previous(InstallNoticePresenter(this)) {}
    ~MessageBoxes() override { InstallNoticePresenter(m_previous); }
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    bool Present(const Notice& notice) override;

private:
    NoticePresenter* m_previous;
};

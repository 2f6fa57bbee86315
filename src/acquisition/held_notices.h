#pragma once

#include <vector>

#include "base/notices.h"

class QObject;

/// Keeps back every notice raised while it lives, and shows them when it goes: outside the current
/// tick, if there is one. Work that must not wait for the user runs under it, and asks no question.
class HeldNotices : public NoticePresenter {
public:
    /// The notices are dropped if `context` is destroyed before they are shown.
    explicit HeldNotices(QObject* context)
        : m_context(context), m_previous(InstallNoticePresenter(this)) {}
    ~HeldNotices() override;
    HeldNotices(const HeldNotices&) = delete;
    HeldNotices& operator=(const HeldNotices&) = delete;

    bool Present(const Notice& notice) override;

private:
    QObject* m_context;
    NoticePresenter* m_previous;
    std::vector<Notice> m_held;
};

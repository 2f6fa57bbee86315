/*
 * Collects notices instead of showing them, and on destruction hands them to a task that shows
 * them through the restored presenter.
 */
#include "acquisition/held_notices.h"

#include <utility>

#include "window/timer.h"

HeldNotices::~HeldNotices() {
    InstallNoticePresenter(m_previous);
    if (m_held.empty()) return;
    // The list is moved into the task because this object may be gone when it runs.
    RunAfterTick(m_context, [held = std::move(m_held)] {
        for (const Notice& notice : held) ShowNotice(notice);
    });
}

bool HeldNotices::Present(const Notice& notice) {
    m_held.push_back(notice);
    return false;
}

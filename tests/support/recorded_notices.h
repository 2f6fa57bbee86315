#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "base/notices.h"

/// Stands for the person at the screen while it lives: keeps every notice and answers questions.
class RecordedNotices : public NoticePresenter {
public:
    RecordedNotices() : m_previous(InstallNoticePresenter(this)) {}
    ~RecordedNotices() override { InstallNoticePresenter(m_previous); }
    RecordedNotices(const RecordedNotices&) = delete;
    RecordedNotices& operator=(const RecordedNotices&) = delete;

    /// The answers to the next questions, in order. Any further question is answered Yes.
    void Answer(std::initializer_list<bool> answers) { m_answers = answers; }

    /// The notices shown since the last `Take` or `TakeTexts`.
    std::vector<Notice> Take();
    std::vector<std::string> TakeTexts();

    bool Present(const Notice& notice) override;

    /// Runs while a box is up, for what happens before the person answers.
    std::function<void(const Notice&)> whileShown;

private:
    NoticePresenter* m_previous;
    std::vector<Notice> m_shown;
    std::deque<bool> m_answers;
};

void PrintTo(const Notice& notice, std::ostream* out);

/*
 * Records notices in the order shown and replies from a queue; taking them empties the record.
 */
#include "support/recorded_notices.h"

#include <utility>

std::vector<Notice> RecordedNotices::Take() {
    return std::exchange(m_shown, {});
}

std::vector<std::string> RecordedNotices::TakeTexts() {
    std::vector<std::string> texts;
    for (const Notice& notice : Take()) texts.push_back(notice.text);
    return texts;
}

bool RecordedNotices::Present(const Notice& notice) {
    m_shown.push_back(notice);
    // The notice is already recorded here, and the hook can still queue the answer to this very
    // question.
    if (whileShown) whileShown(notice);
    // Other kinds of notice leave the queued answers untouched.
    if (notice.kind != NoticeKind::Question || m_answers.empty()) return true;
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void PrintTo(const Notice& notice, std::ostream* out) {
    *out << '[' << notice.title << "] " << notice.text << " (kind " << static_cast<int>(notice.kind)
         << ')';
}

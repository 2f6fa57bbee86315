/*
 * Keeps the last notes of a run and writes them to stderr when a crash signal arrives. A signal
 * handler is given no object, so it finds the journal through s_current, which holds one journal
 * at a time. Notes are formatted when they are made, which leaves the handler only to print them.
 */
#include "journal.h"

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "base/encoding.h"
#include "base/text.h"

// The sanitizers would otherwise end the process without a signal.
extern "C" const char* __asan_default_options() {
    return "abort_on_error=1";
}
extern "C" const char* __ubsan_default_options() {
    return "abort_on_error=1:print_stacktrace=1";
}

namespace {

constexpr std::size_t kKeptNotes = 60;
constexpr std::size_t kMostNoteBytes = 160;

#ifdef __SANITIZE_ADDRESS__
// The sanitizer reports the others itself, and then aborts.
constexpr int kCrashSignals[] = {SIGABRT};
#else
constexpr int kCrashSignals[] = {SIGABRT, SIGSEGV, SIGFPE};
#endif

const Journal* s_current = nullptr;

}  // namespace

Journal::Journal(unsigned seed) : m_heading(Format("WALK_SEED=%u, the last steps:\n", seed)) {
    // Set before the handlers go in, as they use it unchecked.
    s_current = this;
    for (const int signal : kCrashSignals) std::signal(signal, &PrintAndDie);
}

Journal::~Journal() {
    // A later signal would otherwise print from a destroyed journal.
    for (const int signal : kCrashSignals) std::signal(signal, SIG_DFL);
}

void Journal::Note(int step, int depth, const std::string& text) {
    std::string line(CutUtf8(text, kMostNoteBytes));
    // Compared as unsigned, or the bytes of Chinese text could count as negative and be replaced
    // too.
    std::ranges::replace_if(
        line, [](unsigned char c) { return c < ' '; }, '~');
    // The empty string is padded to 2 * depth, so depth 3 indents by six spaces.
    m_notes.push_back(Format("%7d %*s%s\n", step, 2 * depth, "", line.c_str()));
    if (m_notes.size() > kKeptNotes) m_notes.pop_front();
}

std::string Journal::Text() const {
    std::string text = m_heading;
    for (const std::string& note : m_notes) text += note;
    return text;
}

// The heap may be damaged, so nothing is allocated.
void Journal::PrintAndDie(int signal) {
    std::fputs(s_current->m_heading.c_str(), stderr);
    for (const std::string& note : s_current->m_notes) std::fputs(note.c_str(), stderr);
    // With the default action back, raising the signal ends the process by it instead of entering
    // here again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

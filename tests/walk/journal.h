#pragma once

#include <deque>
#include <string>

/// The last things that happened in a walk. While it lives, a crash prints them too.
class Journal {
public:
    explicit Journal(unsigned seed);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    /// `depth` counts the steps that are under way, as one is whose dialog is up.
    void Note(int step, int depth, const std::string& text);
    /// The seed and the last notes.
    std::string Text() const;

private:
    static void PrintAndDie(int signal);

    std::string m_heading;
    std::deque<std::string> m_notes;
};
